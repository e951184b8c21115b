/*
 * Turns a recipe file into a SoundRecipe whose numbers have passed range checks. LoadSoundRecipe
 * reads the top-level fields and hands each entry of "layers" to ReadLayer, which calls
 * ReadEnvelope and ReadFilterType for its nested objects. The numeric reads give FloatIn or IntIn
 * a default, a lowest and a highest value, and the renderer relies on several of those limits to
 * keep its divisors above zero. Unknown words and misplaced fields go to Fail together with the
 * field's name. NominalDuration works on the finished recipe and tells the renderer how long a
 * clip to make.
 */
#include "engine/audio/synth/SoundRecipe.h"

#include <algorithm>

#include "engine/audio/synth/RecipeFields.h"

namespace engine {
namespace {

dsp::FilterType ReadFilterType(ContentReader& r) {
  std::string t = r.RequireString("type");
  if (t == "lowpass") return dsp::FilterType::LOWPASS;
  if (t == "highpass") return dsp::FilterType::HIGHPASS;
  if (t == "bandpass") return dsp::FilterType::BANDPASS;
  // Nothing is returned after this call, so the function relies on Fail not coming back. A new
  // filter type needs its own test above and a place in this message.
  r.Fail("type", "is \"" + t + "\", which is none of: lowpass, highpass, bandpass");
}

EnvelopeDef ReadEnvelope(ContentReader r) {
  EnvelopeDef e;
  std::string t = r.RequireString("type");
  if (t == "adsr") e.kind = EnvelopeDef::ADSR;
  else if (t == "exp") e.kind = EnvelopeDef::EXPONENTIAL;
  else r.Fail("type", "is \"" + t + "\", which is none of: adsr, exp");
  // An exponential envelope has no held level and no release, so either field is refused here
  // rather than read and left without effect. When both are present the message names "sustain".
  if (e.kind == EnvelopeDef::EXPONENTIAL && (r.Has("sustain") || r.Has("release")))
    r.Fail(r.Has("sustain") ? "sustain" : "release", "belongs to an adsr envelope only");
  e.attack = FloatIn(r, "attack", e.attack, 0, 10);
  // The envelope code divides by the decay, hence a lowest value above zero. Attack and release
  // may be 0 because their divisions are skipped in that case.
  e.decay = FloatIn(r, "decay", e.decay, 0.0005f, 20);
  e.sustain = FloatIn(r, "sustain", e.sustain, 0, 1);
  e.release = FloatIn(r, "release", e.release, 0, 10);
  r.Finish();
  return e;
}

LayerDef ReadLayer(ContentReader& r) {
  LayerDef l;
  std::string source = r.RequireString("source");
  if (source == "noise") l.source = SourceType::NOISE;
  else if (source == "oscillator") l.source = SourceType::OSCILLATOR;
  else if (source == "pluck") l.source = SourceType::PLUCK;
  else if (source == "partials") l.source = SourceType::PARTIALS;
  else r.Fail("source", "is \"" + source + "\", which is none of: noise, oscillator, pluck, partials");

  // Fields that belong to another kind of source are mistakes, not ignored extras.
  auto onlyFor = [&](const char* field, bool allowed, const char* owner) {
    // The test is on presence, not value, so a field is refused for the wrong source even when it
    // holds the default. That lets "damping", "brightness" and "partials" be read below without
    // asking for the source again.
    if (!allowed && r.Has(field)) r.Fail(field, std::string("belongs to ") + owner + " only");
  };
  onlyFor("frequency", l.source != SourceType::NOISE, "a pitched source (noise has no pitch)");
  onlyFor("colour", l.source == SourceType::NOISE, "a noise source");
  onlyFor("waveform", l.source == SourceType::OSCILLATOR, "an oscillator");
  onlyFor("damping", l.source == SourceType::PLUCK, "a pluck");
  onlyFor("brightness", l.source == SourceType::PLUCK, "a pluck");
  onlyFor("partials", l.source == SourceType::PARTIALS, "a partials source");

  if (l.source == SourceType::NOISE) {
    std::string c = r.String("colour", "white");
    if (c == "white") l.colour = NoiseColour::WHITE;
    else if (c == "pink") l.colour = NoiseColour::PINK;
    else if (c == "brown") l.colour = NoiseColour::BROWN;
    else r.Fail("colour", "is \"" + c + "\", which is none of: white, pink, brown");
  } else {
    // The lowest pitch of 10 stays above zero after the strongest variation and jitter: 10 × 0.5 ×
    // 0.1 is still 0.5 Hz. The renderer divides the sample rate by this pitch to size a pluck's
    // string.
    l.frequency = FloatIn(r, "frequency", l.frequency, 10, 20000);
  }
  if (l.source == SourceType::OSCILLATOR) {
    std::string w = r.RequireString("waveform");
    if (w == "sine") l.waveform = dsp::Waveform::SINE;
    else if (w == "square") l.waveform = dsp::Waveform::SQUARE;
    else if (w == "saw") l.waveform = dsp::Waveform::SAW;
    else if (w == "triangle") l.waveform = dsp::Waveform::TRIANGLE;
    else r.Fail("waveform", "is \"" + w + "\", which is none of: sine, square, saw, triangle");
  }
  l.sweepTo = FloatIn(r, "sweepTo", 0, 0, 20000);
  std::string curve = r.String("sweepCurve", "exp");
  if (curve == "exp") l.sweepExponential = true;
  else if (curve == "linear") l.sweepExponential = false;
  else r.Fail("sweepCurve", "is \"" + curve + "\", which is none of: exp, linear");
  l.sweepTime = FloatIn(r, "sweepTime", 0, 0, 30);
  l.duty = FloatIn(r, "duty", 0.5f, 0.05f, 0.95f);
  l.vibratoRate = FloatIn(r, "vibratoRate", 0, 0, 50);
  l.vibratoDepth = FloatIn(r, "vibratoDepth", 0, 0, 1);
  l.pluckDamping = FloatIn(r, "damping", l.pluckDamping, 0.5f, 1.0f);
  l.pluckBrightness = FloatIn(r, "brightness", l.pluckBrightness, 0, 1);
  for (ContentReader p : r.Array("partials")) {
    PartialDef d;
    // The ratio multiplies the layer's current pitch: at 440 Hz a ratio of 2.5 sounds at 1100 Hz.
    // The decay below must stay above zero because the renderer divides by it.
    d.ratio = FloatIn(p, "ratio", 1, 0.01f, 64);
    d.gain = FloatIn(p, "gain", 1, 0, 10);
    d.decay = FloatIn(p, "decay", 0.3f, 0.001f, 20);
    p.Finish();
    l.partials.push_back(d);
  }
  // A partials source is a sum over this list, so with no entries it would add nothing but its
  // click, if it has one.
  if (l.source == SourceType::PARTIALS && l.partials.empty()) r.Fail("partials", "needs at least one partial");
  l.offset = FloatIn(r, "offset", 0, 0, 60);
  l.duration = FloatIn(r, "duration", l.duration, 0.001f, 60);
  l.gain = FloatIn(r, "gain", 1, 0, 20);
  if (auto e = r.OptionalObject("envelope")) l.envelope = ReadEnvelope(*e);
  for (ContentReader f : r.Array("filters")) {
    FilterDef d;
    d.type = ReadFilterType(f);
    d.frequency = FloatIn(f, "frequency", d.frequency, 10, 20000);
    d.sweepTo = FloatIn(f, "sweepTo", 0, 0, 20000);
    d.q = FloatIn(f, "q", d.q, 0.1f, 50);
    d.lfoRate = FloatIn(f, "lfoRate", 0, 0, 50);
    // A depth of at most 0.95 keeps the wobbling cut-off above zero: 1000 Hz then swings between
    // 50 and 1950 Hz.
    d.lfoDepth = FloatIn(f, "lfoDepth", 0, 0, 0.95f);
    f.Finish();
    l.filters.push_back(d);
  }
  for (ContentReader f : r.Array("formants")) {
    FormantDef d;
    d.frequency = FloatIn(f, "frequency", d.frequency, 50, 10000);
    d.q = FloatIn(f, "q", d.q, 0.5f, 50);
    d.gain = FloatIn(f, "gain", d.gain, 0, 10);
    f.Finish();
    l.formants.push_back(d);
  }
  l.drive = FloatIn(r, "drive", 0, 0, 50);
  l.click = FloatIn(r, "click", 0, 0, 4);
  l.tremoloRate = FloatIn(r, "tremoloRate", 0, 0, 100);
  l.tremoloDepth = FloatIn(r, "tremoloDepth", 0, 0, 1);
  if (auto rep = r.OptionalObject("repeat")) {
    l.repeat.count = IntIn(*rep, "count", 1, 1, 200);
    l.repeat.interval = FloatIn(*rep, "interval", 0, 0, 10);
    l.repeat.jitter = FloatIn(*rep, "jitter", 0, 0, 10);
    // With 0.9 as the limit the pitch factor of a repeat stays at 0.1 or more, so the pitch cannot
    // reach zero. The gain jitter below may go to 1, which can silence a repeat.
    l.repeat.pitchJitter = FloatIn(*rep, "pitchJitter", 0, 0, 0.9f);
    l.repeat.gainJitter = FloatIn(*rep, "gainJitter", 0, 0, 1);
    rep->Finish();
  }
  r.Finish();
  return l;
}

}  // namespace

float SoundRecipe::NominalDuration() const {
  // A duration given in the recipe wins even if the layers run longer; RenderLayer then cuts them
  // at the end of the buffer.
  if (duration > 0) return duration;
  float end = 0;
  for (const auto& l : layers) {
    // Takes the latest possible start of the last repeat, with the jitter fully added. Offset 0.1,
    // interval 0.2, count 3 and jitter 0.05 give 0.1 + 0.4 + 0.05 = 0.55, and a layer of 0.3 s
    // then ends at 0.85 s.
    float last = l.offset + l.repeat.interval * static_cast<float>(l.repeat.count - 1) + l.repeat.jitter;
    end = std::max(end, last + l.duration);
  }
  return end;
}

SoundRecipe LoadSoundRecipe(const std::string& file) {
  ContentFile content = ContentFile::Load(file);
  ContentReader r = content.Reader();
  SoundRecipe s;
  s.file = content.name();
  s.name = r.RequireString("name");
  if (s.name.empty() || s.name.find('_') != std::string::npos)
    r.Fail("name", "must be a non-empty name without \"_\" (variants add \"_N\")");
  r.Ignore("comment");
  s.variants = IntIn(r, "variants", s.variants, 1, 16);
  s.duration = FloatIn(r, "duration", 0, 0, 60);
  s.peak = FloatIn(r, "peak", s.peak, 0.01f, 1.0f);
  if (auto v = r.OptionalObject("variation")) {
    // Limits of 0.5 keep each factor 1 ± x between 0.5 and 1.5, so varied pitches and durations
    // stay positive.
    s.variation.pitch = FloatIn(*v, "pitch", s.variation.pitch, 0, 0.5f);
    s.variation.time = FloatIn(*v, "time", s.variation.time, 0, 0.5f);
    s.variation.gain = FloatIn(*v, "gain", s.variation.gain, 0, 0.5f);
    v->Finish();
  }
  for (ContentReader l : r.Array("layers")) s.layers.push_back(ReadLayer(l));
  if (s.layers.empty()) r.Fail("layers", "needs at least one layer");
  r.Finish();
  return s;
}

}  // namespace engine
