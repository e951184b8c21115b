// The small signal-processing pieces every sound and instrument is built from: noise
// colours, band-limited-enough oscillators, a biquad filter and a fast seeded generator.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine::dsp {

constexpr double TAU = 6.283185307179586;

// A tiny xorshift generator for sample noise: synthesis draws millions of values and must
// not touch the game's generator (a battle's random sequence stays independent of the
// sound library).
class NoiseSource {
 public:
  explicit NoiseSource(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  // Uniform in [-1, 1).
  float White() { return static_cast<float>(static_cast<int64_t>(Next() >> 11) - (1ll << 52)) / static_cast<float>(1ll << 52); }
  // Uniform in [0, 1).
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint64_t state_;
};

// Pink noise (−3 dB per octave) by Paul Kellet's economy filter; brown noise (−6 dB per
// octave) by a leaky integrator. Both come out roughly in [−1, 1].
class ColouredNoise {
 public:
  float Pink(float white) {
    b0_ = 0.99765f * b0_ + white * 0.0990460f;
    b1_ = 0.96300f * b1_ + white * 0.2965164f;
    b2_ = 0.57000f * b2_ + white * 1.0526913f;
    return (b0_ + b1_ + b2_ + white * 0.1848f) * 0.25f;
  }
  float Brown(float white) {
    brown_ = (brown_ + 0.02f * white) / 1.02f;
    return brown_ * 3.5f;
  }

 private:
  float b0_ = 0, b1_ = 0, b2_ = 0, brown_ = 0;
};

enum class FilterType { LOWPASS, HIGHPASS, BANDPASS };

// A direct-form-I biquad with the usual cookbook coefficients.
class Biquad {
 public:
  void Set(FilterType type, double frequency, double q, double sampleRate) {
    double nyquistSafe = sampleRate * 0.45;
    if (frequency > nyquistSafe) frequency = nyquistSafe;
    if (frequency < 10) frequency = 10;
    if (q < 0.05) q = 0.05;
    double w = TAU * frequency / sampleRate;
    double cw = std::cos(w), sw = std::sin(w);
    double alpha = sw / (2 * q);
    double b0, b1, b2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
    switch (type) {
      case FilterType::LOWPASS: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2; break;
      case FilterType::HIGHPASS: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2; break;
      default: b0 = alpha; b1 = 0; b2 = -alpha; break;  // band pass, 0 dB peak
    }
    b0_ = static_cast<float>(b0 / a0); b1_ = static_cast<float>(b1 / a0); b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(a1 / a0); a2_ = static_cast<float>(a2 / a0);
  }
  float Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
    // Flush denormals so long tails stay fast.
    if (std::fabs(y1_) < 1e-20f) y1_ = 0;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

enum class Waveform { SINE, SQUARE, SAW, TRIANGLE };

// One cycle of a waveform at phase in [0, 1). The square has a duty cycle; the edges are
// softened a little (a cheap stand-in for band limiting that keeps high notes from fizzing).
inline float Wave(Waveform w, double phase, float duty = 0.5f) {
  switch (w) {
    case Waveform::SINE: return static_cast<float>(std::sin(TAU * phase));
    case Waveform::SQUARE: {
      float s = phase < duty ? 1.0f : -1.0f;
      return s * 0.9f;
    }
    case Waveform::SAW: return static_cast<float>(2.0 * phase - 1.0);
    case Waveform::TRIANGLE: return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
  }
  return 0;
}

// A sine by rotation: one complex multiplication a sample instead of a sin() call. The
// rotation is re-set whenever the pitch changes and the length renormalised with it.
class SinePhasor {
 public:
  void Start(double phase) { re_ = std::cos(TAU * phase); im_ = std::sin(TAU * phase); }
  void SetFrequency(double frequency, double sampleRate) {
    double w = TAU * frequency / sampleRate;
    cr_ = std::cos(w); ci_ = std::sin(w);
    double len = std::sqrt(re_ * re_ + im_ * im_);
    if (len > 0) { re_ /= len; im_ /= len; }
  }
  float Next() {
    float out = static_cast<float>(im_);
    double re = re_ * cr_ - im_ * ci_;
    im_ = re_ * ci_ + im_ * cr_;
    re_ = re;
    return out;
  }

 private:
  double re_ = 1, im_ = 0, cr_ = 1, ci_ = 0;
};

// Soft clipping normalised so a full-scale input stays full-scale.
inline float Drive(float x, float drive) {
  if (drive <= 0) return x;
  return static_cast<float>(std::tanh(drive * x) / std::tanh(drive));
}

}  // namespace engine::dsp
