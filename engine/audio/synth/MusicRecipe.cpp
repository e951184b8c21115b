/*
 * Turns a music recipe file into a MusicRecipe whose names have been resolved and whose numbers
 * have been range-checked. LoadMusicRecipe reads instruments, then patterns, then sections, then
 * the arrangement, because each stage looks up names from the one before. ReadPattern turns note
 * text into timed events, using NoteFrequency for pitches. The sequencer relies on these checks
 * when it looks names up and repeats patterns.
 */
#include "engine/audio/synth/MusicRecipe.h"

#include <cmath>
#include <sstream>

#include "engine/audio/synth/RecipeFields.h"

namespace engine {
namespace {

// One character per drum, and case matters. Sequencer::DrumLayers needs a case for each letter
// here, or the token loads but plays nothing.
const std::string DRUM_TOKENS = "kshotTrb";

// A doubled or leading separator yields an empty part, which ReadPattern rejects as an unknown
// note or drum; a trailing one adds no part.
std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, by)) parts.push_back(part);
  return parts;
}

// Needs music.instruments filled already, since the instrument's type decides whether tokens are
// read as drums or pitches. "D4 - - . E4" becomes D4 at step 0 with length 3 and E4 at step 4, in
// a pattern of 5 steps.
PatternDef ReadPattern(const std::string& name, ContentReader r, const MusicRecipe& music) {
  PatternDef p;
  p.name = name;
  p.instrument = r.RequireString("instrument");
  auto it = music.instruments.find(p.instrument);
  if (it == music.instruments.end()) r.Fail("instrument", "names no instrument \"" + p.instrument + "\"");
  bool drums = it->second.type == InstrumentType::DRUMS;
  std::istringstream in(r.RequireString("notes"));
  std::string token;
  int step = 0;
  // The note that "-" would lengthen; null at the start and after a rest. It points into p.events,
  // so it must be set again after every push_back, which may move the events.
  NoteEvent* last = nullptr;
  while (in >> token) {
    if (token == "|") continue;
    if (token == "-") {
      if (!last) r.Fail("notes", "\"-\" at step " + std::to_string(step) + " holds no note");
      ++last->length;
      ++step;
      continue;
    }
    if (token == ".") { last = nullptr; ++step; continue; }
    NoteEvent e;
    e.step = step;
    // The mark is removed before the chord is split, so "D3+A3!" accents both notes.
    if (token.back() == '!') { e.velocity = 1.3f; token.pop_back(); }
    else if (token.back() == '?') { e.velocity = 0.6f; token.pop_back(); }
    for (const auto& part : Split(token, '+')) {
      if (drums) {
        if (part.size() != 1 || DRUM_TOKENS.find(part[0]) == std::string::npos)
          r.Fail("notes", "unknown drum \"" + part + "\" at step " + std::to_string(step) + " (k s h o t T r b)");
        e.drums.push_back(part[0]);
      } else {
        float f = 0;
        if (!NoteFrequency(part, f)) r.Fail("notes", "unknown note \"" + part + "\" at step " + std::to_string(step));
        e.frequencies.push_back(f);
      }
    }
    p.events.push_back(e);
    last = &p.events.back();
    ++step;
  }
  // Rests and holds count too, so trailing "." tokens lengthen the repeat. Zero is refused because
  // the sequencer advances its repeat loop by this number and would never end.
  p.steps = step;
  if (p.steps == 0) r.Fail("notes", "needs at least one step");
  r.Finish();
  return p;
}

// An absent field keeps the default from InstrumentDef. The fields are read for every type, so one
// that the chosen type does not use is still accepted and range-checked.
InstrumentDef ReadInstrument(ContentReader r) {
  InstrumentDef d;
  std::string t = r.RequireString("type");
  if (t == "pluck") d.type = InstrumentType::PLUCK;
  else if (t == "flute") d.type = InstrumentType::FLUTE;
  else if (t == "bass") d.type = InstrumentType::BASS;
  else if (t == "pad") d.type = InstrumentType::PAD;
  else if (t == "drums") d.type = InstrumentType::DRUMS;
  else r.Fail("type", "is \"" + t + "\", which is none of: pluck, flute, bass, pad, drums");
  d.gain = FloatIn(r, "gain", d.gain, 0, 4);
  d.damping = FloatIn(r, "damping", d.damping, 0.9f, 1.0f);
  d.brightness = FloatIn(r, "brightness", d.brightness, 0, 1);
  d.cutoff = FloatIn(r, "cutoff", d.cutoff, 50, 15000);
  d.attack = FloatIn(r, "attack", d.attack, 0.001f, 4);
  d.release = FloatIn(r, "release", d.release, 0.005f, 4);
  d.detune = FloatIn(r, "detune", d.detune, 0, 0.05f);
  d.ring = FloatIn(r, "ring", d.ring, 0, 4);
  d.vibrato = FloatIn(r, "vibrato", d.vibrato, 0, 0.05f);
  r.Finish();
  return d;
}

}  // namespace

bool NoteFrequency(const std::string& note, float& frequency) {
  if (note.size() < 2) return false;
  static const int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  char letter = note[0];
  if (letter < 'A' || letter > 'G') return false;
  int semitone = SEMITONES[letter - 'A'];
  size_t i = 1;
  // The semitone may leave 0 to 11 here, which the sum below absorbs: Cb4 becomes 59, the same as
  // B3.
  if (note[i] == '#') { ++semitone; ++i; }
  else if (note[i] == 'b') { --semitone; ++i; }
  if (i >= note.size()) return false;
  int octave = 0;
  bool negative = false;
  if (note[i] == '-') { negative = true; ++i; }
  if (i >= note.size()) return false;
  for (; i < note.size(); ++i) {
    if (note[i] < '0' || note[i] > '9') return false;
    octave = octave * 10 + (note[i] - '0');
    if (octave > 99) return false;  // far past hearing, and more digits would overflow
  }
  if (negative) octave = -octave;
  int midi = (octave + 1) * 12 + semitone;
  frequency = static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
  return true;
}

// A section counts each time it is listed: A of 16 steps and B of 32, arranged A B A, give 64.
// Unknown names add nothing.
int MusicRecipe::TotalSteps() const {
  int total = 0;
  for (const auto& s : arrangement) {
    auto it = sections.find(s);
    if (it != sections.end()) total += it->second.steps;
  }
  return total;
}

MusicRecipe LoadMusicRecipe(const std::string& file) {
  ContentFile content = ContentFile::Load(file);
  ContentReader r = content.Reader();
  MusicRecipe m;
  m.file = content.name();
  m.name = r.RequireString("name");
  r.Ignore("comment");
  m.tempo = FloatIn(r, "tempo", m.tempo, 20, 300);
  m.stepsPerBeat = IntIn(r, "stepsPerBeat", m.stepsPerBeat, 1, 16);
  m.peak = FloatIn(r, "peak", m.peak, 0.05f, 1);
  m.swing = FloatIn(r, "swing", 0, 0, 0.5f);
  ContentReader instruments = r.Object("instruments");
  for (const auto& name : instruments.Keys()) m.instruments[name] = ReadInstrument(instruments.Member(name));
  if (m.instruments.empty()) r.Fail("instruments", "needs at least one instrument");
  ContentReader patterns = r.Object("patterns");
  for (const auto& name : patterns.Keys()) m.patterns[name] = ReadPattern(name, patterns.Member(name), m);
  ContentReader sections = r.Object("sections");
  for (const auto& name : sections.Keys()) {
    ContentReader def = sections.Member(name);
    SectionDef s;
    s.name = name;
    for (const ContentReader& p : def.RequireArray("patterns")) s.patterns.push_back(p.AsString());
    for (const auto& p : s.patterns) {
      auto it = m.patterns.find(p);
      if (it == m.patterns.end()) def.Fail("patterns", "names no pattern \"" + p + "\"");
      // The longest pattern sets the length: with patterns of 16 and 32 steps the section has 32
      // and the shorter one plays twice.
      s.steps = std::max(s.steps, it->second.steps);
    }
    // Loaded patterns have at least one step, so zero here means the list was empty.
    if (s.steps == 0) def.Fail("patterns", "needs at least one pattern");
    def.Finish();
    m.sections[name] = s;
  }
  for (const ContentReader& a : r.RequireArray("arrangement")) m.arrangement.push_back(a.AsString());
  if (m.arrangement.empty()) r.Fail("arrangement", "needs at least one section");
  // RenderFloat fetches sections with at(), which throws on a missing name, so a bad name is
  // reported here with its field.
  for (const auto& s : m.arrangement)
    if (!m.sections.count(s)) r.Fail("arrangement", "names no section \"" + s + "\"");
  r.Finish();
  return m;
}

}  // namespace engine
