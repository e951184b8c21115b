#include "engine/core/Math.h"

#include <cfenv>

namespace engine {

int RoundHalfEven(double v) {
  double r = std::nearbyint(v);  // the default rounding mode rounds halves to even
  if (std::fegetround() != FE_TONEAREST) {
    double f = std::floor(v);
    double d = v - f;
    r = d < 0.5 ? f : (d > 0.5 ? f + 1 : (std::fmod(f, 2.0) == 0 ? f : f + 1));
  }
  return static_cast<int>(r);
}

}  // namespace engine
