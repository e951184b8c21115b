// The real sound library made from content/sounds: every name the game plays is there, and
// each sound measures like what it is named (length, loudness, brightness), also after a
// round trip through a WAV file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/audio/ClipFeatures.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundManager.h"
#include "engine/audio/SoundTool.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/synth/Synthesiser.h"

using namespace engine;

namespace {

class SoundLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ClipLibrary::Global().SetContentDirectory(VELORIA_CONTENT_DIR); }
  static std::map<std::string, std::vector<const AudioClip*>> Keys() {
    std::map<std::string, std::vector<const AudioClip*>> keys;
    for (const AudioClip* c : ClipLibrary::Global().Sounds()) keys[SoundManager::SoundKey(c->name)].push_back(c);
    return keys;
  }
  static const SoundRecipe& Recipe(const std::string& name) {
    for (const auto& r : ClipLibrary::Global().soundRecipes())
      if (r.name == name) return r;
    throw std::runtime_error("no recipe " + name);
  }
};

// Start-up does not wait for the effects: every clip is named at once (so a random choice among
// a sound's variants is the same before and after), then filled in by the thread exactly as
// rendering it in place would.
TEST_F(SoundLibraryTest, EffectsRenderInTheBackgroundWithEveryNameThereFromTheStart) {
  ClipLibrary& library = ClipLibrary::Global();
  library.ReloadSounds();
  const std::vector<const AudioClip*> early = library.SoundsRendering();
  ASSERT_FALSE(early.empty());
  const std::vector<const AudioClip*>& done = library.Sounds();
  EXPECT_EQ(done, early);
  Synthesiser synth;
  size_t next = 0;
  for (const SoundRecipe& recipe : library.soundRecipes())
    for (int i = 1; i <= recipe.variants; ++i, ++next) {
      ASSERT_LT(next, done.size());
      const AudioClip& clip = *done[next];
      ASSERT_TRUE(clip.isLoaded()) << clip.name;
      EXPECT_EQ(clip.name, recipe.name + "_" + std::to_string(i));
      if (next % 17 == 0) {  // a sample of them, against rendering in place
        EXPECT_EQ(clip.samples, synth.Render(recipe, i)->samples) << clip.name;
      }
    }
  EXPECT_EQ(next, done.size());
  EXPECT_GT(library.soundStats().audioSeconds, 0);
}

TEST_F(SoundLibraryTest, EveryRecipeLoadsWithoutError) {
  ClipLibrary::Global().Sounds();
  EXPECT_TRUE(ClipLibrary::Global().errors().empty()) << ClipLibrary::Global().errors().front();
  EXPECT_GE(ClipLibrary::Global().soundStats().recipes, 60);
}

TEST_F(SoundLibraryTest, EveryNameTheGamePlaysIsInTheLibrary) {
  const char* names[] = {
      // battle core and units
      "ScrollOpen", "Error", "Spawn", "Death", "Pain", "ImpactGeneric", "StrikeGeneric", "BlockGeneric",
      "UnitSelected", "ImpactFlesh", "ImpactStone", "StrikeShield", "GiantThump", "FootstepGrass", "FootstepGiant",
      "FootstepBossGiant", "CashGold", "PickAxe", "StatueDestroy", "BarricadeDestroy", "DrawBow", "ShootBow",
      "ArrowImpact", "ImpactShield", "SummonMinion", "SpawnMinion", "Stun", "RotlingsWalking",
      // battle interface and items
      "UnitCreate", "UnitBuild-Cancel", "SpellActivate", "Rage", "HoplanMadness", "MinerGoldRush", "StatueTurret",
      "ArrowVolley", "GoldenHoplan", "SummonElite",
      // levels
      "GiantStatueBreak", "GiantStatueBreak2", "EndExplosion", "EndSequence1", "EndSequence2", "EndSequence3",
      "EndSequence4", "GiantBossLaugh", "GiantBossDeath", "RotlingsRiseDirt", "Thunder",
      // menus
      "Eliminate", "ArmoryUpgrade", "ArmoryUpgradeMax", "GemsCreate", "GemsDestroy", "GemDestroy",
      // sources owned by objects and the interface
      "ButtonClick", "ArmoryClick", "MapMarch", "MapFlag", "BeamLoop", "BeamEnd"};
  auto keys = Keys();
  for (const char* n : names) {
    ASSERT_EQ(keys.count(n), 1u) << n;
    const auto& clips = keys.at(n);
    // Variants are named key_1, key_2, ... in order.
    for (size_t i = 0; i < clips.size(); ++i) EXPECT_EQ(clips[i]->name, std::string(n) + "_" + std::to_string(i + 1));
  }
}

TEST_F(SoundLibraryTest, VariantsDifferButEachIsTheSameOnEveryRender) {
  const SoundRecipe& r = Recipe("StrikeGeneric");
  ASSERT_GE(r.variants, 2);
  Synthesiser synth;
  auto a = synth.Render(r, 1), again = synth.Render(r, 1), b = synth.Render(r, 2);
  EXPECT_EQ(a->samples, again->samples);
  EXPECT_NE(a->samples, b->samples);
  EXPECT_EQ(ClipLibrary::Global().FindSound("StrikeGeneric_1")->samples, a->samples);
}

// Length within the recipe's time variation, peak at the recipe's level within its gain
// variation, RMS and brightness in the range that makes the sound what it is named.
TEST_F(SoundLibraryTest, SoundsMeasureLikeWhatTheyAreNamedAfterAWavRoundTrip) {
  struct Case { const char* name; double rmsMin, rmsMax, centroidMin, centroidMax; } cases[] = {
      {"StrikeGeneric", 0.08, 0.3, 900, 3000},    // swish and clang: mid-bright
      {"CashGold", 0.06, 0.3, 2500, 6000},        // coins: bright
      {"FootstepGrass", 0.04, 0.2, 1200, 4000},   // a soft crunch
      {"GiantThump", 0.12, 0.45, 30, 200},        // a thump: low
      {"FootstepGiant", 0.08, 0.4, 30, 200},
      {"Thunder", 0.05, 0.4, 50, 600},            // rumble: low
      {"Death", 0.07, 0.3, 250, 1200},            // a groan: low vowel
      {"Pain", 0.07, 0.3, 300, 1200},
      {"GemsDestroy", 0.04, 0.3, 3500, 9000},     // glassy sparkle: very bright
      {"Error", 0.15, 0.5, 100, 600},             // a low buzz: dense and loud for its length
  };
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "veloria-audio-wav";
  std::filesystem::create_directories(dir);
  for (const auto& c : cases) {
    const SoundRecipe& r = Recipe(c.name);
    for (int v = 1; v <= r.variants; ++v) {
      std::string clipName = std::string(c.name) + "_" + std::to_string(v);
      std::string path = (dir / (clipName + ".wav")).string();
      ASSERT_TRUE(WriteClipWav(clipName, path));
      WavData wav;
      ASSERT_TRUE(ReadWav(path, wav));
      EXPECT_EQ(wav.channels, 1);
      ClipFeatures f = MeasureSamples(wav.samples, wav.sampleRate);
      double nominal = r.NominalDuration();
      EXPECT_NEAR(f.duration, nominal, nominal * r.variation.time + 0.01) << clipName;
      EXPECT_NEAR(f.peak, r.peak, r.peak * r.variation.gain + 0.01) << clipName;
      EXPECT_GE(f.rms, c.rmsMin) << clipName;
      EXPECT_LE(f.rms, c.rmsMax) << clipName;
      EXPECT_GE(f.centroid, c.centroidMin) << clipName;
      EXPECT_LE(f.centroid, c.centroidMax) << clipName;
    }
  }
}

TEST_F(SoundLibraryTest, BrightnessOrdersHeavyThingsBelowSmallMetalOnes) {
  auto centroid = [](const char* clip) { return MeasureClip(*ClipLibrary::Global().FindSound(clip)).centroid; };
  EXPECT_LT(centroid("GiantThump_1"), centroid("ImpactGeneric_1"));
  EXPECT_LT(centroid("ImpactGeneric_1"), centroid("StrikeGeneric_1"));
  EXPECT_LT(centroid("StrikeGeneric_1"), centroid("CashGold_1"));
  EXPECT_LT(centroid("FootstepBossGiant_1"), centroid("FootstepGrass_1"));
}

TEST_F(SoundLibraryTest, EveryClipIsAudibleUnclippedAndEndsInSilence) {
  for (const AudioClip* c : ClipLibrary::Global().Sounds()) {
    ClipFeatures f = MeasureClip(*c);
    EXPECT_GT(f.rms, 0.02) << c->name;
    EXPECT_LE(f.peak, 0.99) << c->name;
    EXPECT_EQ(c->samples.back(), 0) << c->name;  // no click when the voice stops
  }
}

TEST_F(SoundLibraryTest, ListingGroupsVariantsUnderTheirKey) {
  auto listing = ListSounds();
  auto it = std::find_if(listing.begin(), listing.end(), [](const SoundListing& s) { return s.key == "CashGold"; });
  ASSERT_NE(it, listing.end());
  EXPECT_EQ(it->clips.front(), "CashGold_1");
  EXPECT_EQ(static_cast<int>(it->clips.size()), Recipe("CashGold").variants);
}

}  // namespace
