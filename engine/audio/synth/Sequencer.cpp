/*
 * Renders a recipe by walking the arrangement's sections, their patterns and each pattern's events
 * on a shared step grid. NoteLayers and DrumLayers describe each note or hit as a stack of
 * synthesiser layers, and RenderFloat has the Synthesiser mix these into one buffer. That buffer
 * is longer than the loop, so ringing notes have room before they are folded back onto the start.
 * Scaling to the recipe's peak comes last, and Render then converts the result to 16-bit samples.
 */
#include "engine/audio/synth/Sequencer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Synthesiser.h"

namespace engine {
namespace {

// This and the helpers below set only the fields they are given; the rest keep their struct's
// defaults.
LayerDef Osc(dsp::Waveform w, float f, float seconds, float gain) {
  LayerDef l;
  l.source = SourceType::OSCILLATOR;
  l.waveform = w;
  l.frequency = f;
  l.duration = seconds;
  l.gain = gain;
  return l;
}

LayerDef Noise(NoiseColour c, float seconds, float gain) {
  LayerDef l;
  l.source = SourceType::NOISE;
  l.colour = c;
  l.duration = seconds;
  l.gain = gain;
  return l;
}

EnvelopeDef Adsr(float a, float d, float s, float r) {
  EnvelopeDef e;
  e.kind = EnvelopeDef::ADSR;
  e.attack = a; e.decay = d; e.sustain = s; e.release = r;
  return e;
}

EnvelopeDef Exp(float a, float d) {
  EnvelopeDef e;
  e.kind = EnvelopeDef::EXPONENTIAL;
  e.attack = a; e.decay = d;
  return e;
}

FilterDef Filter(dsp::FilterType t, float f, float q = 0.707f, float sweepTo = 0) {
  FilterDef d;
  d.type = t; d.frequency = f; d.q = q; d.sweepTo = sweepTo;
  return d;
}

}  // namespace

std::vector<LayerDef> Sequencer::NoteLayers(const InstrumentDef& in, float f, float seconds, float velocity) {
  std::vector<LayerDef> layers;
  float g = in.gain * velocity;
  switch (in.type) {
    case InstrumentType::PLUCK: {
      // A course of two strings a few cents apart, like a lute's doubled strings.
      float length = seconds + in.ring;
      // The second string is 0.35% sharp, about 6 cents: 440 Hz against 441.5 Hz, which beats
      // slowly about 1.5 times a second.
      for (int s = 0; s < 2; ++s) {
        LayerDef l;
        l.source = SourceType::PLUCK;
        l.frequency = f * (s == 0 ? 1.0f : 1.0035f);
        l.pluckDamping = in.damping;
        l.pluckBrightness = in.brightness;
        l.duration = length;
        l.gain = g * (s == 0 ? 1.0f : 0.55f);
        // Sustain at 1 leaves the fading to the string's own damping. The release is at most half
        // the length, so a 0.1 s note releases over 0.05 s.
        l.envelope = Adsr(0.001f, length, 1.0f, std::min(0.12f, length * 0.5f));
        l.filters.push_back(Filter(dsp::FilterType::LOWPASS, 1500 + 4500 * in.brightness));
        l.filters.push_back(Filter(dsp::FilterType::HIGHPASS, 70));
        layers.push_back(l);
      }
      break;
    }
    case InstrumentType::FLUTE: {
      float length = seconds + in.release;
      LayerDef tone = Osc(dsp::Waveform::SINE, f, length, g);
      tone.vibratoRate = 5.2f;
      tone.vibratoDepth = in.vibrato;
      tone.envelope = Adsr(std::max(in.attack, 0.04f), 0.15f, 0.85f, in.release);
      // Copied after the vibrato and envelope are set, so the octave above wavers and fades
      // together with the tone.
      LayerDef edge = tone;
      edge.waveform = dsp::Waveform::TRIANGLE;
      edge.frequency = f * 2;
      edge.gain = g * 0.12f;
      LayerDef breath = Noise(NoiseColour::WHITE, length, g * 0.06f);
      breath.envelope = tone.envelope;
      breath.filters.push_back(Filter(dsp::FilterType::BANDPASS, f * 2, 3));
      layers = {tone, edge, breath};
      break;
    }
    case InstrumentType::BASS: {
      float length = seconds + in.release;
      LayerDef body = Osc(dsp::Waveform::SAW, f, length, g * 0.7f);
      body.envelope = Adsr(0.004f, 0.25f, 0.6f, in.release);
      // The filter opens at 2.2 times the cutoff and sweeps down to it, 2640 to 1200 Hz by
      // default, for a bright start to the note.
      body.filters.push_back(Filter(dsp::FilterType::LOWPASS, in.cutoff * 2.2f, 1.1f, in.cutoff));
      LayerDef sub = Osc(dsp::Waveform::SINE, f, length, g * 0.6f);
      sub.envelope = body.envelope;
      layers = {body, sub};
      break;
    }
    case InstrumentType::PAD: {
      float length = seconds + in.release;
      // Three saws at about a third of the gain each. With the default detune of 0.006, 440 Hz is
      // joined by 437.4 and 442.6 Hz.
      for (float d : {-in.detune, 0.0f, in.detune}) {
        LayerDef v = Osc(dsp::Waveform::SAW, f * (1 + d), length, g * 0.33f);
        v.envelope = Adsr(in.attack, 0.4f, 0.8f, in.release);
        // Each voice wavers at its own rate, 0.18, 0.3 and 0.42 Hz by default, so the three drift
        // against each other.
        v.vibratoRate = 0.3f + d * 20;
        v.vibratoDepth = in.vibrato * 0.5f;
        v.filters.push_back(Filter(dsp::FilterType::LOWPASS, in.cutoff, 0.8f));
        layers.push_back(v);
      }
      break;
    }
    // Drum kits have no pitch; RenderFloat sends their hits to DrumLayers.
    case InstrumentType::DRUMS:
      break;
  }
  return layers;
}

// Lengths are fixed per drum, so holding a hit with "-" does not make it ring longer. Of the
// instrument's settings only the gain counts, already multiplied into v by the caller. An unknown
// letter gives no layers.
std::vector<LayerDef> Sequencer::DrumLayers(char drum, float v) {
  std::vector<LayerDef> layers;
  switch (drum) {
    case 'k': {  // kick: a falling sine thump with a click
      LayerDef body = Osc(dsp::Waveform::SINE, 140, 0.35f, 1.0f * v);
      body.sweepTo = 45; body.sweepTime = 0.09f;
      body.envelope = Exp(0.001f, 0.16f);
      LayerDef click = Noise(NoiseColour::WHITE, 0.02f, 0.3f * v);
      click.envelope = Exp(0.0005f, 0.004f);
      click.filters.push_back(Filter(dsp::FilterType::LOWPASS, 3000));
      layers = {body, click};
      break;
    }
    case 's': {  // snare: a short tone and a burst of band-passed noise
      LayerDef tone = Osc(dsp::Waveform::TRIANGLE, 190, 0.12f, 0.45f * v);
      tone.sweepTo = 160;
      tone.envelope = Exp(0.001f, 0.05f);
      LayerDef rattle = Noise(NoiseColour::WHITE, 0.22f, 0.7f * v);
      rattle.envelope = Exp(0.001f, 0.07f);
      rattle.filters.push_back(Filter(dsp::FilterType::BANDPASS, 2500, 0.7f));
      layers = {tone, rattle};
      break;
    }
    case 'h':
    case 'o': {  // hats: high-passed noise, closed short, open long
      LayerDef hat = Noise(NoiseColour::WHITE, drum == 'h' ? 0.06f : 0.3f, 0.3f * v);
      hat.envelope = Exp(0.0005f, drum == 'h' ? 0.018f : 0.11f);
      hat.filters.push_back(Filter(dsp::FilterType::HIGHPASS, 7000));
      layers = {hat};
      break;
    }
    case 't':
    case 'T': {  // toms
      float f = drum == 't' ? 110.0f : 170.0f;
      LayerDef tom = Osc(dsp::Waveform::SINE, f, 0.4f, 0.8f * v);
      // Both toms fall to 60% of their pitch: 110 to 66 Hz and 170 to 102 Hz.
      tom.sweepTo = f * 0.6f;
      tom.envelope = Exp(0.001f, 0.15f);
      LayerDef skin = Noise(NoiseColour::PINK, 0.05f, 0.2f * v);
      skin.envelope = Exp(0.001f, 0.015f);
      layers = {tom, skin};
      break;
    }
    case 'r': {  // tambourine: jingles of high partials over a noise shake
      LayerDef shake = Noise(NoiseColour::WHITE, 0.15f, 0.25f * v);
      shake.envelope = Exp(0.002f, 0.05f);
      shake.filters.push_back(Filter(dsp::FilterType::BANDPASS, 6500, 1.2f));
      LayerDef jingle;
      jingle.source = SourceType::PARTIALS;
      jingle.frequency = 4200;
      jingle.partials = {{1, 0.5f, 0.05f}, {1.37f, 0.4f, 0.04f}, {1.93f, 0.3f, 0.03f}};
      jingle.duration = 0.15f;
      jingle.gain = 0.15f * v;
      jingle.envelope = Exp(0.001f, 1.0f);
      layers = {shake, jingle};
      break;
    }
    case 'b': {  // frame drum: a deep soft boom
      LayerDef boom = Osc(dsp::Waveform::SINE, 95, 0.6f, 0.9f * v);
      boom.sweepTo = 62; boom.sweepTime = 0.15f;
      boom.envelope = Exp(0.003f, 0.25f);
      LayerDef skin = Noise(NoiseColour::BROWN, 0.12f, 0.5f * v);
      skin.envelope = Exp(0.002f, 0.04f);
      skin.filters.push_back(Filter(dsp::FilterType::LOWPASS, 600));
      layers = {boom, skin};
      break;
    }
    default:
      break;
  }
  return layers;
}

// Needs a recipe whose names resolve, as LoadMusicRecipe ensures, because the at() lookups throw
// otherwise.
std::vector<float> Sequencer::RenderFloat(const MusicRecipe& music) const {
  Synthesiser synth(SAMPLE_RATE);
  const double step = music.StepSeconds();
  // Rounded once for the whole track, so section lengths add no rounding error. At tempo 100 with
  // 4 steps a beat a step is 0.15 s, and 64 steps make 423360 samples.
  const size_t loop = static_cast<size_t>(std::lround(music.LoopSeconds() * SAMPLE_RATE));
  // Four seconds of room for ringing. A loop shorter than that gets the tail wrapped round it more
  // than once by the modulo in the fold.
  const size_t tail = static_cast<size_t>(4.0 * SAMPLE_RATE);
  std::vector<float> out(loop + tail, 0.0f);
  // One generator serves timing, velocity and the layers, so an extra draw or a new order of notes
  // changes what later notes receive.
  dsp::NoiseSource random(Synthesiser::Seed(music.name, 0));

  double sectionStart = 0;
  for (const auto& sectionName : music.arrangement) {
    const SectionDef& section = music.sections.at(sectionName);
    for (const auto& patternName : section.patterns) {
      const PatternDef& pattern = music.patterns.at(patternName);
      const InstrumentDef& instrument = music.instruments.at(pattern.instrument);
      // A 16-step pattern in a 40-step section starts at 0, 16 and 32; the check on at drops the
      // notes of the last pass from step 40 on.
      for (int repeatStart = 0; repeatStart < section.steps; repeatStart += pattern.steps) {
        // A cancelled render returns the buffer unfolded and unscaled, with the tail still
        // attached.
        if (cancel && cancel->load(std::memory_order_relaxed)) return out;
        for (const auto& e : pattern.events) {
          int at = repeatStart + e.step;
          if (at >= section.steps) continue;
          double start = sectionStart + at * step;
          // Odd steps are counted from the section's start. A swing of 0.5 with 0.15 s steps
          // delays them by 0.075 s.
          if (music.swing > 0 && at % 2 == 1) start += music.swing * step;
          // A touch of human timing and touch, drawn from the track's own seed.
          start += random.Range(-0.004f, 0.004f);
          float velocity = e.velocity * random.Range(0.92f, 1.05f);
          float seconds = static_cast<float>(e.length * step);
          if (instrument.type == InstrumentType::DRUMS) {
            // The timing shift can put the first note up to 4 ms before the track begins, so the
            // start is held at zero.
            for (char d : e.drums)
              for (const auto& layer : DrumLayers(d, velocity * instrument.gain))
                synth.RenderLayer(layer, 1, 1, random, out, std::max(0.0, start));
          } else {
            for (float f : e.frequencies)
              for (const auto& layer : NoteLayers(instrument, f, seconds, velocity))
                synth.RenderLayer(layer, 1, 1, random, out, std::max(0.0, start));
          }
        }
      }
    }
    // Advances by the written grid, so swing and timing shifts never accumulate.
    sectionStart += section.steps * step;
  }
  // Fold what rings past the end onto the start: the loop point is seamless.
  for (size_t i = 0; i < tail && loop + i < out.size(); ++i) out[i % std::max<size_t>(loop, 1)] += out[loop + i];
  // The tail can go only after the fold has read it.
  out.resize(loop);
  // Measured after the fold, which raises levels where tails overlap the start. A peak of 2.8 with
  // a target of 0.7 scales by 0.25; a silent track is left alone to avoid dividing by zero.
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  if (peak > 0)
    for (auto& s : out) s *= music.peak / peak;
  return out;
}

std::vector<int16_t> Sequencer::Render(const MusicRecipe& music) const { return Synthesiser::ToPcm(RenderFloat(music)); }

}  // namespace engine
