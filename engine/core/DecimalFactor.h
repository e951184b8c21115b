// Designer factors (a price factor of 0.7, a threshold of 30 %) are decimals, but a float holds
// 0.7 as 0.69999998: the raw product floors one short (0.7 x 150 gives 104) or lands just over
// a threshold (0.3 x 6000 gives 1800.0001). Every price, threshold and cap taken from a float
// factor goes through these, so a decimal factor gives the decimal result.
#pragma once

#include <cmath>

namespace engine {

// `x` rounded to `digits` significant decimal digits.
inline double RoundToSignificant(double x, int digits) {
  if (x == 0 || !std::isfinite(x)) return x;
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 1 - digits;
  // Divide or multiply by an exact power of ten, so that a decimal result comes out as the
  // double nearest to it.
  if (exponent < 0) {
    const double scale = std::pow(10.0, -exponent);
    return std::round(x * scale) / scale;
  }
  const double unit = std::pow(10.0, exponent);
  return std::round(x / unit) * unit;
}

// factor x value as the decimals say. The factor is first taken back to the decimal the
// designer wrote (six significant digits: more than any factor has, fewer than a float holds),
// then the product is freed of the double's last-digit error, so 0.85 x 200 is exactly 170 and
// 0.3 x 6000 exactly 1800.
inline double DecimalProduct(double factor, double value) {
  return RoundToSignificant(RoundToSignificant(factor, 6) * value, 12);
}

// The whole part of factor x value: the price charged, the damage dealt.
inline int FloorProduct(double factor, double value) { return static_cast<int>(std::floor(DecimalProduct(factor, value))); }

// Whether `amount` lies strictly below `fraction` of `whole`: at exactly 30 % of 6000 (1800) it
// is not yet below.
inline bool IsBelowFraction(double amount, double fraction, double whole) {
  return amount < DecimalProduct(fraction, whole);
}

}  // namespace engine
