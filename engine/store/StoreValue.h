// One stored value: an integer, a float or a text, as the store keeps it per key. Shared by the
// in-memory and the SQLite store so that both answer a typed read the same way.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct StoreValue {
  // The numbers are written to the database's "type" column: append only.
  enum class Type { INT = 0, FLOAT = 1, TEXT = 2 };

  Type type = Type::INT;
  int64_t intValue = 0;
  double floatValue = 0;
  std::string textValue;

  static StoreValue Int(int64_t v) { StoreValue s; s.type = Type::INT; s.intValue = v; return s; }
  static StoreValue Float(double v) { StoreValue s; s.type = Type::FLOAT; s.floatValue = v; return s; }
  static StoreValue Text(std::string v) { StoreValue s; s.type = Type::TEXT; s.textValue = std::move(v); return s; }

  bool operator==(const StoreValue&) const = default;
};

// A read of the wrong type answers the default, as a key that holds a text has no integer.
int ValueAsInt(const StoreValue* value, int defaultValue);
float ValueAsFloat(const StoreValue* value, float defaultValue);
std::string ValueAsString(const StoreValue* value, const std::string& defaultValue);

}  // namespace engine
