/*
 * Measures a clip in two passes over its samples: one in time for length, loudness and attack, one
 * in frequency for the centroid. The second cuts the clip into overlapping frames and runs each
 * through the FFT. Empty input or a rate of zero or less returns all zeros.
 */
#include "engine/audio/ClipFeatures.h"

#include <cmath>
#include <complex>

namespace engine {
namespace {

// In-place radix-2 FFT.
void Fft(std::vector<std::complex<double>>& a) {
  // The length must be a power of two; the caller passes 2048.
  const size_t n = a.size();
  // Reorders the input by reversed index bits, with j as the mirror of i. For n = 8, index 1 (001)
  // swaps with 4 (100) and 3 with 6; i < j stops a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    double ang = -2 * 3.141592653589793 / static_cast<double>(len);
    std::complex<double> wl(std::cos(ang), std::sin(ang));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (size_t k = 0; k < len / 2; ++k) {
        auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}

}  // namespace

ClipFeatures MeasureSamples(const std::vector<int16_t>& samples, int sampleRate) {
  ClipFeatures f;
  if (samples.empty() || sampleRate <= 0) return f;
  f.duration = static_cast<double>(samples.size()) / sampleRate;
  double sum = 0;
  size_t peakAt = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    double s = samples[i] / 32768.0;
    sum += s * s;
    if (std::fabs(s) > f.peak) { f.peak = std::fabs(s); peakAt = i; }
  }
  f.rms = std::sqrt(sum / static_cast<double>(samples.size()));
  for (size_t i = 0; i <= peakAt; ++i)
    if (std::fabs(samples[i] / 32768.0) >= f.peak * 0.7079) { f.attackTime = static_cast<double>(i) / sampleRate; break; }

  // Centroid over Hann-windowed frames of 2048 samples, weighted by each frame's energy.
  const size_t N = 2048;
  double weighted = 0, total = 0;
  std::vector<std::complex<double>> frame(N);
  // Frames advance by half their length, so samples faded out at one window's edge count near the
  // middle of the next.
  for (size_t start = 0; start < samples.size(); start += N / 2) {
    for (size_t i = 0; i < N; ++i) {
      double w = 0.5 - 0.5 * std::cos(2 * 3.141592653589793 * static_cast<double>(i) / (N - 1));
      size_t k = start + i;
      frame[i] = k < samples.size() ? w * samples[k] / 32768.0 : 0.0;
    }
    Fft(frame);
    // Bin 0 is the constant offset, and the upper half mirrors the lower for real input. At 44100
    // Hz, bin 100 stands for about 2153 Hz.
    for (size_t b = 1; b < N / 2; ++b) {
      double power = std::norm(frame[b]);
      weighted += power * static_cast<double>(b) * sampleRate / N;
      total += power;
    }
  }
  f.centroid = total > 0 ? weighted / total : 0;
  return f;
}

ClipFeatures MeasureClip(const AudioClip& clip) { return MeasureSamples(clip.samples, clip.sampleRate); }

}  // namespace engine
