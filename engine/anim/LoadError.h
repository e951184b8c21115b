// How the skeleton and palette loaders report a bad content file: the file, the field path
// ("animations.Attack1.bones.rightarm1.rotate[2]") and what is wrong, in one line.
#pragma once

#include <stdexcept>
#include <string>

namespace engine::animload {

// Thrown inside a loader and turned into the loader's error text at its top.
struct LoadError : std::runtime_error {
  LoadError(const std::string& field, const std::string& reason)
      : std::runtime_error(field + ": " + reason) {}
};

inline std::string Join(const std::string& path, const std::string& name) {
  return path.empty() ? name : path + "." + name;
}
inline std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

}  // namespace engine::animload
