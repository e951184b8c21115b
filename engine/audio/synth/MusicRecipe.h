// A music recipe: a looping track written as a small step sequencer — a tempo, a few
// instruments (plucked string, flute, bass, pad, drum kit), patterns of notes one token
// per step, and sections that stack patterns and play in the order of the arrangement.
//
// Tokens: a note "D4", "F#3", "Bb2"; a chord "D3+F#3+A3"; "-" holds the previous note one
// more step; "." is a rest; "|" is only a bar line for the reader. A trailing "!" accents a
// note, "?" plays it softly. Drum kit tokens: k kick, s snare, h closed hat, o open hat,
// t low tom, T high tom, r rim/tambourine, b frame drum boom ("k+h" plays both).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

enum class InstrumentType { PLUCK, FLUTE, BASS, PAD, DRUMS };

struct InstrumentDef {
  InstrumentType type = InstrumentType::PLUCK;
  float gain = 0.5f;
  float damping = 0.996f;    // pluck: longer ring nearer 1
  float brightness = 0.5f;   // pluck and pad
  float cutoff = 1200;       // bass and pad low-pass (Hz)
  float attack = 0.01f;
  float release = 0.15f;
  float detune = 0.006f;     // pad voices spread (fraction)
  float ring = 0.6f;         // pluck: seconds it rings past its written length
  float vibrato = 0.004f;    // flute and pad (fraction of pitch)
};

struct NoteEvent {
  int step = 0;        // from the pattern's start
  int length = 1;      // steps
  std::vector<float> frequencies;  // the chord (one entry for a single note)
  std::vector<char> drums;         // drum kit hits
  float velocity = 1;
};

struct PatternDef {
  std::string name;
  std::string instrument;
  int steps = 0;
  std::vector<NoteEvent> events;
};

struct SectionDef {
  std::string name;
  std::vector<std::string> patterns;
  int steps = 0;  // the longest pattern; shorter ones repeat to fill it
};

struct MusicRecipe {
  std::string name;
  std::string file;
  float tempo = 100;     // beats per minute
  int stepsPerBeat = 4;
  float peak = 0.7f;
  float swing = 0;       // 0…0.5: delays every second step by this fraction of a step
  std::map<std::string, InstrumentDef> instruments;
  std::map<std::string, PatternDef> patterns;
  std::map<std::string, SectionDef> sections;
  std::vector<std::string> arrangement;

  double StepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
  int TotalSteps() const;
  double LoopSeconds() const { return TotalSteps() * StepSeconds(); }
};

MusicRecipe LoadMusicRecipe(const std::string& file);
// "A4" → 440; "C#3", "Db3"; false for anything else.
bool NoteFrequency(const std::string& note, float& frequency);

}  // namespace engine
