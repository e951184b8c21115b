/*
 * Renders recipes into 16-bit clips. For each variant, RenderFloat seeds one generator, draws the
 * pitch, time and level factors, lets RenderLayer add every layer to a shared buffer, then scales
 * the peak and fades the end; Render passes the result through ToPcm. RenderLayer places the
 * repeats in time and RenderInstance computes the samples of each. The random draws of a variant
 * come from that one generator in sequence, so adding, removing or reordering a draw changes what
 * is drawn after it.
 */
#include "engine/audio/synth/Synthesiser.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The times are passed apart from `e` because the caller has already scaled and limited them. An
// attack of 0 skips the first branch, so nothing is divided by zero. For ADSR with sustain 0.4 and
// decay 0.2, the level 0.1 s after the attack is 1 − 0.6 × 0.5 = 0.7. The release multiplies
// whatever level is current by the share of release time left, so it may overlap the decay.
float EnvelopeAt(const EnvelopeDef& e, double t, double attack, double decay, double release, double length) {
  double a;
  if (t < attack) {
    a = t / attack;
  } else if (e.kind == EnvelopeDef::EXPONENTIAL) {
    a = std::exp(-(t - attack) / decay);
  } else {
    double d = t - attack;
    a = d < decay ? 1.0 - (1.0 - e.sustain) * d / decay : e.sustain;
    if (release > 0 && t > length - release) a *= std::max(0.0, (length - t) / release);
  }
  return static_cast<float>(a);
}

// Holds the target once u passes 1. Halfway from 800 to 200 is 400 on the exponential path, which
// makes equal steps in pitch, and 500 on the linear one. The exponential path needs a positive
// `from`.
double Glide(double from, double to, double u, bool exponential) {
  if (to <= 0) return from;
  u = std::clamp(u, 0.0, 1.0);
  return exponential ? from * std::pow(to / from, u) : from + (to - from) * u;
}

}  // namespace

// Characters are hashed as unsigned char, so bytes above 127 give the same seed whether plain char
// is signed or not. The index is mixed in last to set the variants apart, and the result is never
// 0.
uint64_t Synthesiser::Seed(const std::string& name, int index) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : name) { h ^= c; h *= 1099511628211ull; }
  h ^= static_cast<uint64_t>(index) * 0x9E3779B97F4A7C15ull;
  return h ? h : 1;
}

void Synthesiser::RenderInstance(const LayerDef& l, float pitch, float timeFactor, float gain, dsp::NoiseSource& random,
                                 float* out, size_t length) const {
  const double sr = sampleRate_;
  // The length may already have been cut at the end of the buffer, so the release, the end fade
  // and a sweep without its own time all fit the shortened sound.
  const double dur = static_cast<double>(length) / sr;
  const double attack = std::min<double>(l.envelope.attack * timeFactor, dur);
  const double decay = std::max<double>(l.envelope.decay * timeFactor, 1e-4);
  const double release = l.envelope.release * timeFactor;
  const double sweepTime = l.sweepTime > 0 ? l.sweepTime * timeFactor : dur;
  const double f0 = l.frequency * pitch;
  const double f1 = l.sweepTo > 0 ? l.sweepTo * pitch : 0;

  std::vector<dsp::Biquad> filters(l.filters.size());
  std::vector<double> lfoPhase(l.filters.size());
  for (auto& p : lfoPhase) p = random.Unit();
  std::vector<dsp::Biquad> formants(l.formants.size());
  for (size_t i = 0; i < formants.size(); ++i)
    formants[i].Set(dsp::FilterType::BANDPASS, l.formants[i].frequency * pitch, l.formants[i].q, sr);
  dsp::ColouredNoise colour;
  double phase = random.Unit();
  std::vector<dsp::SinePhasor> partialPhasors(l.partials.size());
  dsp::SinePhasor sine;
  sine.Start(phase);
  const bool sineOscillator = l.source == SourceType::OSCILLATOR && l.waveform == dsp::Waveform::SINE;

  // Karplus–Strong string: a delay line of one period filled with (shaped) noise.
  std::vector<float> string;
  size_t stringIndex = 0;
  if (l.source == SourceType::PLUCK) {
    // 440 Hz at 44100 samples per second gives 100.2, so the string holds 100 samples; at least 2
    // are needed for the loss filter to have a neighbour. The size is fixed from f0, so sweep and
    // vibrato, which alter `freq`, do not reach a pluck.
    size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(sr / f0)));
    string.resize(period);
    float smooth = 0;
    for (auto& s : string) {
      float w = random.White();
      // A one-pole low-pass over the noise: brightness 1 makes the factor 1 and keeps the noise as
      // drawn, while 0 makes it 0.15 and gives a dull start.
      smooth += (w - smooth) * (0.15f + 0.85f * l.pluckBrightness);
      s = smooth;
    }
  }
  const float stringBlend = 0.5f * l.pluckBrightness;  // how much of the raw sample the loss filter keeps
  constexpr int COEFFICIENT_BLOCK = 32;  // swept filters are re-tuned this often
  constexpr int PITCH_BLOCK = 16;
  constexpr double LAYER_FADE = 0.008;
  const size_t clickLength = l.click > 0 ? static_cast<size_t>(0.003 * sr) : 0;
  const double tremoloDepth = l.tremoloDepth;

  // Pitch, cut-offs and decays change slowly next to the sample rate: they are updated
  // once per block, and exponential decays run as per-sample multiplications.
  std::vector<float> partialAmp(l.partials.size(), 1.0f), partialStep(l.partials.size(), 1.0f);
  // A decay of 0.3 s at 44100 Hz and time factor 1 is 13230 samples, so after 13230
  // multiplications by this step the partial has fallen to 1/e.
  for (size_t i = 0; i < l.partials.size(); ++i)
    partialStep[i] = static_cast<float>(std::exp(-1.0 / (l.partials[i].decay * timeFactor * sr)));
  const bool expEnvelope = l.envelope.kind == EnvelopeDef::EXPONENTIAL;
  const float expStep = static_cast<float>(std::exp(-1.0 / (decay * sr)));
  float expLevel = 1.0f;
  double freq = f0;
  for (size_t n = 0; n < length; ++n) {
    const double t = static_cast<double>(n) / sr;
    // Sample 0 falls in this block and in the pitch block below, so filters and phasors are tuned
    // before their first use.
    if (n % COEFFICIENT_BLOCK == 0) {
      for (size_t i = 0; i < filters.size(); ++i) {
        const FilterDef& f = l.filters[i];
        double fc = Glide(f.frequency * pitch, f.sweepTo > 0 ? f.sweepTo * pitch : 0, t / dur, true);
        if (f.lfoRate > 0) fc *= 1.0 + f.lfoDepth * std::sin(dsp::TAU * (f.lfoRate * t + lfoPhase[i]));
        filters[i].Set(f.type, fc, f.q, sr);
      }
    }
    if (n % PITCH_BLOCK == 0) {
      freq = Glide(f0, f1, t / sweepTime, l.sweepExponential);
      if (l.vibratoRate > 0) freq *= 1.0 + l.vibratoDepth * std::sin(dsp::TAU * l.vibratoRate * t);
      if (sineOscillator) sine.SetFrequency(freq, sr);
      for (size_t i = 0; i < partialPhasors.size(); ++i) partialPhasors[i].SetFrequency(freq * l.partials[i].ratio, sr);
    }

    float x = 0;
    switch (l.source) {
      case SourceType::NOISE: {
        float w = random.White();
        x = l.colour == NoiseColour::WHITE ? w : l.colour == NoiseColour::PINK ? colour.Pink(w) : colour.Brown(w);
        break;
      }
      case SourceType::OSCILLATOR:
        if (sineOscillator) {
          x = sine.Next();
        } else {
          x = dsp::Wave(l.waveform, phase, l.duty);
          phase += freq / sr;
          phase -= std::floor(phase);
        }
        break;
      case SourceType::PLUCK: {
        size_t next = stringIndex + 1 == string.size() ? 0 : stringIndex + 1;
        x = string[stringIndex];
        // Brightness 0 gives the plain average of two neighbours; brightness 1 gives 0.75 of this
        // sample plus 0.25 of the next, which loses less treble. The result replaces the sample,
        // so the loss builds up with each pass round the string.
        float filtered = stringBlend * x + (1 - stringBlend) * 0.5f * (x + string[next]);
        string[stringIndex] = l.pluckDamping * filtered;
        stringIndex = next;
        break;
      }
      case SourceType::PARTIALS:
        for (size_t i = 0; i < l.partials.size(); ++i) {
          const PartialDef& p = l.partials[i];
          x += p.gain * partialAmp[i] * partialPhasors[i].Next();
          partialAmp[i] *= partialStep[i];
        }
        break;
    }
    float a;
    // The running level must still be 1 on the first sample past the attack, so it is multiplied
    // only inside this branch.
    if (expEnvelope && t >= attack) {
      a = expLevel;
      expLevel *= expStep;
    } else {
      a = EnvelopeAt(l.envelope, t, attack, decay, release, dur);
    }
    // The factor moves between 1 − depth and 1, so tremolo only lowers the level: a depth of 0.5
    // swings from 0.5 to 1.
    if (tremoloDepth > 0) a *= static_cast<float>(1.0 - tremoloDepth * 0.5 * (1.0 + std::sin(dsp::TAU * l.tremoloRate * t)));
    // A short fade at the layer's end so a cut tail never clicks.
    double left = dur - t;
    if (left < LAYER_FADE) a *= static_cast<float>(left / LAYER_FADE);
    x *= a;
    if (n < clickLength) {
      float k = 1.0f - static_cast<float>(n) / static_cast<float>(clickLength);
      // Added after the envelope, so a slow attack does not mute the tick, but before the drive,
      // filters and formants, which still shape it. The ramp is squared and lasts 132 samples at
      // 44100 Hz.
      x += l.click * random.White() * k * k;
    }
    x = dsp::Drive(x, l.drive);
    for (auto& f : filters) x = f.Process(x);
    if (!formants.empty()) {
      float v = 0;
      for (size_t i = 0; i < formants.size(); ++i) v += l.formants[i].gain * formants[i].Process(x);
      x = v;
    }
    out[n] += gain * x;
  }
}

void Synthesiser::RenderLayer(const LayerDef& l, float pitchFactor, float timeFactor, dsp::NoiseSource& random,
                              std::vector<float>& out, double startSeconds) const {
  for (int r = 0; r < l.repeat.count; ++r) {
    // `startSeconds` is not scaled by the time factor. Offset 0.1, interval 0.2 and factor 1.1 put
    // the third repeat at 0.5 × 1.1 = 0.55 s after it.
    double start = startSeconds + (l.offset + l.repeat.interval * r) * timeFactor;
    if (l.repeat.jitter > 0) start += random.Range(-l.repeat.jitter, l.repeat.jitter) * timeFactor;
    // Jitter can pull an early start below zero, which could not be converted to size_t.
    start = std::max(0.0, start);
    float pitch = pitchFactor * (1 + (l.repeat.pitchJitter > 0 ? random.Range(-l.repeat.pitchJitter, l.repeat.pitchJitter) : 0.f));
    float gain = l.gain * (1 + (l.repeat.gainJitter > 0 ? random.Range(-l.repeat.gainJitter, l.repeat.gainJitter) : 0.f));
    size_t first = static_cast<size_t>(start * sampleRate_);
    if (first >= out.size()) continue;
    size_t length = static_cast<size_t>(l.duration * timeFactor * sampleRate_);
    length = std::min(length, out.size() - first);
    if (length == 0) continue;
    RenderInstance(l, pitch, timeFactor, gain, random, out.data() + first, length);
  }
}

std::vector<float> Synthesiser::RenderFloat(const SoundRecipe& recipe, int index) const {
  dsp::NoiseSource random(Seed(recipe.name, index));
  const VariationDef& v = recipe.variation;
  float pitch = 1 + random.Range(-v.pitch, v.pitch);
  float time = 1 + random.Range(-v.time, v.time);
  float level = 1 + random.Range(-v.gain, v.gain);
  size_t length = static_cast<size_t>(recipe.NominalDuration() * time * sampleRate_);
  std::vector<float> out(std::max<size_t>(length, 1), 0.0f);
  for (const auto& layer : recipe.layers) RenderLayer(layer, pitch, time, random, out, 0.0);

  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  // A silent buffer is left alone, since scaling would divide by zero. Otherwise a peak setting of
  // 0.8 with level 1.08 aims at 0.864, and a measured peak of 2.4 gives a scale of 0.36. The 0.98
  // cap keeps a raised level below full scale.
  if (peak > 0) {
    float scale = std::min(recipe.peak * level, 0.98f) / peak;
    for (auto& s : out) s *= scale;
  }
  // The clip's own end fades over 10 % of its length, at most 30 ms: a ringing tail that the
  // recipe cuts short dies away instead of stopping dead.
  size_t fade = std::min(out.size() / 10, static_cast<size_t>(0.03 * sampleRate_));
  // The last sample becomes 0 and the gain rises going backwards. A clip of 8820 samples fades
  // over 882; one under 10 samples has a fade of 0 and skips the loop, so there is no division by
  // zero.
  for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  return out;
}

std::unique_ptr<AudioClip> Synthesiser::Render(const SoundRecipe& recipe, int index) const {
  return std::make_unique<AudioClip>(recipe.name + "_" + std::to_string(index), sampleRate_,
                                     ToPcm(RenderFloat(recipe, index)));
}

std::vector<std::unique_ptr<AudioClip>> Synthesiser::RenderAll(const SoundRecipe& recipe) const {
  std::vector<std::unique_ptr<AudioClip>> clips;
  // Each Render call seeds its own generator, so a variant comes out the same alone or as part of
  // the set.
  for (int i = 1; i <= recipe.variants; ++i) clips.push_back(Render(recipe, i));
  return clips;
}

std::vector<int16_t> Synthesiser::ToPcm(const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // Clamping first keeps the product within int16_t. Scaling by 32767 is symmetric: −1 becomes
    // −32767, and 0.5 rounds to 16384.
    float s = std::clamp(samples[i], -1.0f, 1.0f);
    pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
  }
  return pcm;
}

}  // namespace engine
