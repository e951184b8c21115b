#include "engine/store/StoreValue.h"

#include <limits>

namespace engine {

int ValueAsInt(const StoreValue* value, int defaultValue) {
  if (!value || value->type != StoreValue::Type::INT) return defaultValue;
  // Only our own SetInt writes integers, so this always fits; clamp against a foreign writer.
  if (value->intValue > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value->intValue < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value->intValue);
}

float ValueAsFloat(const StoreValue* value, float defaultValue) {
  if (!value || value->type != StoreValue::Type::FLOAT) return defaultValue;
  return static_cast<float>(value->floatValue);
}

std::string ValueAsString(const StoreValue* value, const std::string& defaultValue) {
  if (!value || value->type != StoreValue::Type::TEXT) return defaultValue;
  return value->textValue;
}

}  // namespace engine
