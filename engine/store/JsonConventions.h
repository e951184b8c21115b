// How every stored record reads and writes JSON: objects keep their field order, numbers are
// read back as floating point and truncated for integer fields, enumerations go by name,
// floats are written without float-to-double noise, and bad text falls back to defaults.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine::json {

using Json = nlohmann::ordered_json;

// The object in `text`, or nullopt with the log line "<what>: malformed JSON, using defaults:
// <reason>" when the text is not JSON or not an object. Never throws.
std::optional<Json> ParseObject(std::string_view text, std::string_view what);

// Field reads: a missing field answers the default; a field of the wrong type answers the
// default and logs a warning. `obj` that is not an object counts as empty.
// Any number is taken as floating point and truncated toward zero (3.9 -> 3, -2.7 -> -2),
// clamped to the int range.
int ReadInt(const Json& obj, std::string_view field, int defaultValue);
float ReadFloat(const Json& obj, std::string_view field, float defaultValue);
double ReadDouble(const Json& obj, std::string_view field, double defaultValue);
bool ReadBool(const Json& obj, std::string_view field, bool defaultValue);
std::string ReadString(const Json& obj, std::string_view field, const std::string& defaultValue);
// A 64-bit integer kept as a decimal text ("lastTournamentFinishTime"); a number is accepted.
int64_t ReadDecimalInt64(const Json& obj, std::string_view field, int64_t defaultValue);
std::string DecimalInt64(int64_t value);

// The double nearest to the shortest decimal that reads back as `value`, so that the writer
// prints 0.1f as 0.1 and not 0.10000000149011612. Store floats in JSON through this.
double FloatForJson(float value);
// The same for a number that is already a double computed in float precision.
inline Json FloatValue(float value) { return Json(FloatForJson(value)); }

// The names of an enumeration's values, as they are stored ("BLADEKIN_RAGE").
template <typename T>
class EnumNames {
 public:
  EnumNames(std::string_view typeName, std::initializer_list<std::pair<T, std::string_view>> names)
      : typeName_(typeName) {
    for (const auto& [value, name] : names) names_.emplace_back(value, std::string(name));
  }

  std::optional<T> FromName(std::string_view name) const {
    for (const auto& [value, n] : names_)
      if (n == name) return value;
    return std::nullopt;
  }
  // The stored name; empty for a value that has none.
  const std::string& Name(T value) const {
    static const std::string NONE;
    for (const auto& [v, n] : names_)
      if (v == value) return n;
    return NONE;
  }
  const std::string& typeName() const { return typeName_; }
  const std::vector<std::pair<T, std::string>>& entries() const { return names_; }

 private:
  std::string typeName_;
  std::vector<std::pair<T, std::string>> names_;
};

// Logs "<type>: unknown name \"<name>\"<context>, using the default" and is used by the reads below.
void LogUnknownEnumName(const std::string& typeName, std::string_view name, std::string_view context);

// An enumeration stored by name: unknown name or wrong type -> default and a log line.
template <typename T>
T ReadEnum(const Json& obj, std::string_view field, const EnumNames<T>& names, T defaultValue) {
  std::string name = ReadString(obj, field, "");
  if (name.empty()) return defaultValue;
  if (auto value = names.FromName(name)) return *value;
  LogUnknownEnumName(names.typeName(), name, std::string(" in field \"") + std::string(field) + "\"");
  return defaultValue;
}

// A name used as a key or an array element: unknown -> nullopt and a log line.
template <typename T>
std::optional<T> EnumFromName(std::string_view name, const EnumNames<T>& names) {
  if (auto value = names.FromName(name)) return value;
  LogUnknownEnumName(names.typeName(), name, "");
  return std::nullopt;
}

}  // namespace engine::json
