// Sound and music recipes are checked when they load: a typo in a field name or a value
// out of range is an error that names the file and the field, never a silent default.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/synth/MusicRecipe.h"
#include "engine/core/ContentFile.h"
#include "engine/audio/synth/SoundRecipe.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes small JSON recipes to temporary files, loads them, and checks either the values that come
// back or the text of the ContentError. The two error tests are tables: each row pairs a recipe
// with a fragment of the expected message, and a loop passes it through WriteTemp, the loader and
// ErrorOf. A row passes when the message holds both the file's path and the fragment. The last
// test needs no file and calls NoteFrequency directly.
std::string WriteTemp(const std::string& name, const std::string& text) {
  fs::path dir = fs::temp_directory_path() / "veloria-audio-recipes";
  // An existing directory is no error, so every call can ask for it.
  fs::create_directories(dir);
  fs::path file = dir / name;
  // Replaces what an earlier run left under the same name, and closes the stream at the end of the
  // statement, before the caller loads the file.
  std::ofstream(file) << text;
  return file.string();
}

// Gives the message of a ContentError, or an empty string when the load succeeds. The empty string
// contains no path, so a bad recipe that loads quietly fails the callers' checks. An exception of
// another type is not caught here and fails the test.
std::string ErrorOf(const std::function<void()>& load) {
  try {
    load();
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

// A valid layer for rows whose mistake lies elsewhere. Placed first, it also pushes the faulty
// layer to index 1, which shows that the message counts layers and does not just name the first.
const char* GOOD_LAYER = R"({"source": "noise", "colour": "pink", "duration": 0.1})";

// Field paths count from zero: a misspelt field in the first filter of the second layer is
// reported as /layers/1/filters/0/frequncy.
TEST(RecipeValidationTest, SoundRecipeErrorsNameTheFileAndTheField) {
  struct Case { std::string json; std::string expected; } cases[] = {
      {R"({"name": "Thud", "volum": 1, "layers": [)" + std::string(GOOD_LAYER) + "]}", "unknown field /volum"},
      {R"({"name": "Thud", "layers": [{"source": "noise", "duration": 0.1, "gian": 2}]})", "unknown field /layers/0/gian"},
      {R"({"name": "Thud", "layers": [)" + std::string(GOOD_LAYER) +
           R"(, {"source": "noise", "duration": 0.1, "filters": [{"type": "lowpass", "frequncy": 300}]}]})",
       "unknown field /layers/1/filters/0/frequncy"},
      {R"({"name": "Thud", "layers": [{"source": "noise", "duration": 0.1, "filters": [{"type": "notch"}]}]})",
       "/layers/0/filters/0/type is \"notch\", which is none of"},
      {R"({"name": "Thud_2", "layers": [)" + std::string(GOOD_LAYER) + "]}", "/name must be a non-empty name"},
      {R"({"name": "Thud"})", "/layers needs at least one layer"},
      {R"({"name": "Thud", "layers": [{"source": "noise", "duration": 0.1, "envelope": {"type": "exp", "sustain": 0.5}}]})",
       "/layers/0/envelope/sustain belongs to an adsr envelope only"},
      {R"({"name": "Thud", "layers": [{"source": "oscillator", "waveform": "sine", "frequency": 30000}]})",
       "/layers/0/frequency must lie in"},
      {R"({"name": "Thud", "layers": [{"source": "noise", "frequency": 300}]})", "/layers/0/frequency belongs to a pitched source"},
      {R"({"name": "Thud", "variants": 2.5, "layers": [)" + std::string(GOOD_LAYER) + "]}", "/variants"},
      {R"({"name": "Thud", "layers": [{"source": "partials", "frequency": 300}]})", "/layers/0/partials needs at least one partial"},
      {R"({"name": "Thud", "layers": [)", "malformed JSON"},
  };
  int i = 0;
  for (const auto& c : cases) {
    // The counter gives each row its own file, Bad0.json, Bad1.json and so on, so the path in a
    // failure message points to the row.
    std::string file = WriteTemp("Bad" + std::to_string(i++) + ".json", c.json);
    std::string error = ErrorOf([&] { LoadSoundRecipe(file); });
    EXPECT_NE(error.find(file + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in: " << error;
  }
}

TEST(RecipeValidationTest, AGoodSoundRecipeKeepsItsValues) {
  std::string file = WriteTemp("Good.json", R"({
    "name": "Clink", "variants": 2, "duration": 0.4, "peak": 0.5,
    "variation": {"pitch": 0.1, "time": 0, "gain": 0},
    "layers": [{"source": "partials", "frequency": 2000, "partials": [{"ratio": 1.5, "gain": 0.5, "decay": 0.1}],
                "offset": 0.05, "duration": 0.3, "repeat": {"count": 3, "interval": 0.02}}]})");
  SoundRecipe r = LoadSoundRecipe(file);
  EXPECT_EQ(r.name, "Clink");
  EXPECT_EQ(r.variants, 2);
  EXPECT_FLOAT_EQ(r.peak, 0.5f);
  // Stops the test here if the count is wrong, because the next lines index the first layer.
  ASSERT_EQ(r.layers.size(), 1u);
  EXPECT_EQ(r.layers[0].source, SourceType::PARTIALS);
  EXPECT_FLOAT_EQ(r.layers[0].partials[0].ratio, 1.5f);
  EXPECT_EQ(r.layers[0].repeat.count, 3);
  // The value comes from the recipe's own duration. The layer's offset and duration add up to 0.05
  // + 0.3 = 0.35, so the check tells the two apart.
  EXPECT_FLOAT_EQ(r.NominalDuration(), 0.4f);
}

// Besides spelling, these rows check references by name: pattern to instrument, section to
// pattern, arrangement to section. Steps count from zero, so in "C4 H4" the unknown note is at
// step 1. In "- C4" the dash at step 0 has no earlier note to hold.
TEST(RecipeValidationTest, MusicRecipeErrorsNameTheFileAndTheField) {
  // Left open on purpose: each row that uses it adds the remaining fields and the closing brace.
  // It defines lute alone, which is what makes "harp" an unknown instrument.
  const std::string head = R"({"name": "Tune", "tempo": 120, "instruments": {"lute": {"type": "pluck"}}, )";
  struct Case { std::string json; std::string expected; } cases[] = {
      {head + R"("patterns": {"p": {"instrument": "lute", "notes": "C4 H4"}}, "sections": {"s": {"patterns": ["p"]}}, "arrangement": ["s"]})",
       "/patterns/p/notes unknown note \"H4\" at step 1"},
      {head + R"("patterns": {"p": {"instrument": "harp", "notes": "C4"}}, "sections": {"s": {"patterns": ["p"]}}, "arrangement": ["s"]})",
       "/patterns/p/instrument names no instrument \"harp\""},
      {head + R"("patterns": {"p": {"instrument": "lute", "notes": "C4"}}, "sections": {"s": {"patterns": ["q"]}}, "arrangement": ["s"]})",
       "/sections/s/patterns names no pattern \"q\""},
      {head + R"("patterns": {"p": {"instrument": "lute", "notes": "C4"}}, "sections": {"s": {"patterns": ["p"]}}, "arrangement": ["t"]})",
       "/arrangement names no section \"t\""},
      {R"({"name": "Tune", "instruments": {"lute": {"type": "pluck", "bright": 1}}})", "unknown field /instruments/lute/bright"},
      {head + R"("patterns": {"p": {"instrument": "lute", "notes": "- C4"}}, "sections": {"s": {"patterns": ["p"]}}, "arrangement": ["s"]})",
       "/patterns/p/notes \"-\" at step 0 holds no note"},
  };
  int i = 0;
  for (const auto& c : cases) {
    // The BadTune prefix keeps these files apart from the sound recipes' Bad files in the same
    // directory.
    std::string file = WriteTemp("BadTune" + std::to_string(i++) + ".json", c.json);
    std::string error = ErrorOf([&] { LoadMusicRecipe(file); });
    EXPECT_NE(error.find(file + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in: " << error;
  }
}

TEST(RecipeValidationTest, NoteNamesMapToEqualTemperamentFromA440) {
  // Each semitone is a factor of 2^(1/12) away from A4. C4 lies nine semitones below it: 440 *
  // 2^(-9/12) = 261.626. C#4 and Db4 are two spellings of one pitch and must give the same
  // frequency.
  struct Case { const char* note; float hz; } cases[] = {
      {"A4", 440.0f}, {"A3", 220.0f}, {"C4", 261.626f}, {"C#4", 277.183f}, {"Db4", 277.183f}, {"Bb2", 116.541f}, {"E2", 82.407f}};
  for (const auto& c : cases) {
    float f = 0;
    ASSERT_TRUE(NoteFrequency(c.note, f)) << c.note;
    EXPECT_NEAR(f, c.hz, 0.01f) << c.note;
  }
  // The calls below are judged by their return value alone, so f is never read. They cover a
  // letter that is no note, a missing octave with and without a sharp, and octaves that are too
  // large.
  float f;
  EXPECT_FALSE(NoteFrequency("H4", f));
  EXPECT_FALSE(NoteFrequency("C", f));
  EXPECT_FALSE(NoteFrequency("C#", f));
  EXPECT_FALSE(NoteFrequency("C100", f));
  EXPECT_FALSE(NoteFrequency("A3333333333", f));  // an octave no integer holds
}

}  // namespace
