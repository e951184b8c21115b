// Range-checked reads shared by the sound and music recipe loaders (on top of the content
// reader, which already names the file and the field and refuses unknown fields).
#pragma once

#include <sstream>
#include <string_view>

#include "engine/core/ContentFile.h"

namespace engine {

inline float FloatIn(ContentReader& r, std::string_view field, float defaultValue, float min, float max) {
  float v = r.Float(field, defaultValue);
  if (!(v >= min && v <= max)) {
    std::ostringstream s;
    s << "must lie in [" << min << ", " << max << "], found " << v;
    r.Fail(field, s.str());
  }
  return v;
}

inline int IntIn(ContentReader& r, std::string_view field, int defaultValue, int min, int max) {
  int v = r.Int(field, defaultValue);
  if (v < min || v > max) {
    std::ostringstream s;
    s << "must lie in [" << min << ", " << max << "], found " << v;
    r.Fail(field, s.str());
  }
  return v;
}

}  // namespace engine
