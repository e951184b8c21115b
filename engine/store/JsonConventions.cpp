/*
 * Turns JSON text and single fields into plain values, with a default for whatever does not fit.
 * ParseObject() yields the object, then the readers look a field up through Field() and check its
 * type before converting it. Problems end as a warning and a default, so callers get a usable
 * value without handling errors.
 */
#include "engine/store/JsonConventions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine::json {
namespace {

// A null value counts as a missing field, so it gives the default without a warning. The result
// points into `obj` and must not outlive it.
const Json* Field(const Json& obj, std::string_view field) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(std::string(field));
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

void LogWrongType(std::string_view field, const char* expected, const Json& value) {
  Log::Warning(std::string("JSON field \"") + std::string(field) + "\" is " + value.type_name() + ", not " +
               expected + "; using the default");
}

}  // namespace

std::optional<Json> ParseObject(std::string_view text, std::string_view what) {
  std::string reason;
  try {
    // Text such as [1,2] parses without an exception but is an array, so it needs the separate
    // object check; both failures share the warning below.
    Json parsed = Json::parse(text.begin(), text.end());
    if (parsed.is_object()) return parsed;
    reason = std::string("the text is a JSON ") + parsed.type_name() + ", not an object";
  } catch (const Json::exception& e) {
    reason = e.what();
  }
  Log::Warning(std::string(what) + ": malformed JSON, using defaults: " + reason);
  return std::nullopt;
}

double ReadDouble(const Json& obj, std::string_view field, double defaultValue) {
  const Json* value = Field(obj, field);
  if (!value) return defaultValue;
  if (!value->is_number()) {
    LogWrongType(field, "a number", *value);
    return defaultValue;
  }
  return value->get<double>();
}

int ReadInt(const Json& obj, std::string_view field, int defaultValue) {
  const Json* value = Field(obj, field);
  if (!value) return defaultValue;
  if (!value->is_number()) {
    LogWrongType(field, "a number", *value);
    return defaultValue;
  }
  // The stored records were read as floating point and cut to integers: keep that.
  double v = std::trunc(value->get<double>());
  // Casting a double outside the int range is undefined behaviour, so the limits are tested first:
  // 3e9 gives 2147483647.
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

float ReadFloat(const Json& obj, std::string_view field, float defaultValue) {
  // Widening the float default to double and narrowing it again is exact, so a missing field gives
  // it back unchanged.
  return static_cast<float>(ReadDouble(obj, field, defaultValue));
}

bool ReadBool(const Json& obj, std::string_view field, bool defaultValue) {
  const Json* value = Field(obj, field);
  if (!value) return defaultValue;
  if (!value->is_boolean()) {
    LogWrongType(field, "a boolean", *value);
    return defaultValue;
  }
  return value->get<bool>();
}

std::string ReadString(const Json& obj, std::string_view field, const std::string& defaultValue) {
  const Json* value = Field(obj, field);
  if (!value) return defaultValue;
  if (!value->is_string()) {
    LogWrongType(field, "a text", *value);
    return defaultValue;
  }
  return value->get<std::string>();
}

int64_t ReadDecimalInt64(const Json& obj, std::string_view field, int64_t defaultValue) {
  const Json* value = Field(obj, field);
  if (!value) return defaultValue;
  if (value->is_number_integer()) return value->get<int64_t>();
  if (value->is_string()) {
    const std::string& text = value->get_ref<const std::string&>();
    int64_t parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be consumed: "42" gives 42, while "42x", an empty text or a number
    // beyond 64 bits ends at the warning and the default.
    if (ec == std::errc() && end == text.data() + text.size()) return parsed;
  }
  Log::Warning(std::string("JSON field \"") + std::string(field) + "\" is not a decimal integer; using the default");
  return defaultValue;
}

std::string DecimalInt64(int64_t value) { return std::to_string(value); }

double FloatForJson(float value) {
  // Infinity and NaN have no JSON number; the library writes them as null, which Field() later
  // reads as missing.
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buffer[64];
  // to_chars does not terminate its output, so the zero is added by hand before strtod reads the
  // buffer.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest round trip
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

void LogUnknownEnumName(const std::string& typeName, std::string_view name, std::string_view context) {
  Log::Warning(typeName + ": unknown name \"" + std::string(name) + "\"" + std::string(context) +
               ", using the default");
}

}  // namespace engine::json
