// The two sound switches: their store keys and values, surviving a restart, and the mixer
// snapshot each pair names.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "game/progress/SoundSettingsData.h"

using namespace veloria;

namespace {

// Checks the two sound switches from the stored integer through the loaded state to the name of
// the mixer snapshot and the resulting group volumes. The fixture gives every test an empty
// in-memory store and resets both the settings' static state and the shared audio device. Settings
// are read from the store once and then kept, so a test that plants a value must do so before the
// first read or reset the static state afterwards. Restart does this for a new run by copying the
// two switches into a new store.
class SoundSettingsDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<engine::MemoryStore>();
    store = owned.get();
    engine::Store::SetInstance(std::move(owned));
    SoundSettingsData::ResetStaticState();
    // The audio device is shared by all tests in the process, so a snapshot applied in one would
    // otherwise still be set in the next.
    engine::AudioDevice::Instance().Reset();
  }
  void TearDown() override {
    SoundSettingsData::ResetStaticState();
    engine::AudioDevice::Instance().Reset();
  }
  // A restart: the saved values stay, what was loaded is forgotten.
  void Restart() {
    auto fresh = std::make_unique<engine::MemoryStore>();
    // Only the two switches are copied, and as integers, so a value of another type under these
    // keys would not come through a restart unchanged.
    for (const auto& [key, value] : store->saved())
      if (key == SoundSettingsData::MUSIC_KEY || key == SoundSettingsData::EFFECTS_KEY)
        fresh->SetInt(key, store->GetInt(key));
    fresh->Save();
    // The pointer has to be taken before the move below empties fresh.
    store = fresh.get();
    engine::Store::SetInstance(std::move(fresh));
    SoundSettingsData::ResetStaticState();
  }
  engine::MemoryStore* store = nullptr;
};

TEST_F(SoundSettingsDataTest, FreshInstallHasBothSwitchesOnAndMusicWithEffects) {
  EXPECT_TRUE(SoundSettingsData::IsMusicEnabled());
  EXPECT_TRUE(SoundSettingsData::IsSoundEnabled());
  EXPECT_EQ(SoundSettingsData::GetAudioMixerSnapshotName(), "MusicWithEffects");
  EXPECT_FALSE(store->HasKey("isMusicEnabled"));  // reading writes nothing
}

TEST_F(SoundSettingsDataTest, EachPairOfSwitchesNamesItsSnapshot) {
  struct Case { bool music, effects; const char* snapshot; } cases[] = {
      {true, true, "MusicWithEffects"}, {true, false, "MusicWithNoEffects"},
      {false, true, "EffectsWithNoMusic"}, {false, false, "NoMusicNoEffects"}};
  // Each round sets both switches, so nothing depends on the round before it. The check after
  // Restart can only pass if both values were saved.
  for (const auto& c : cases) {
    SoundSettingsData::SetMusicEnabled(c.music);
    SoundSettingsData::SetEffectsEnabled(c.effects);
    EXPECT_EQ(SoundSettingsData::GetAudioMixerSnapshotName(), c.snapshot);
    Restart();
    EXPECT_EQ(SoundSettingsData::GetAudioMixerSnapshotName(), c.snapshot) << "after a restart";
  }
}

TEST_F(SoundSettingsDataTest, ASwitchIsStoredAsOneOrZeroUnderItsKeyAndSavedAtOnce) {
  SoundSettingsData::SetMusicEnabled(false);
  ASSERT_EQ(store->saved().count("isMusicEnabled"), 1u);
  // No pending changes means that the setter saved by itself; the test never calls Save.
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_EQ(store->GetInt("isMusicEnabled", -1), 0);
  // On a fresh install the first change also writes the other switch with its default of 1. The
  // fallback of -1 tells a missing key apart from a stored 0.
  EXPECT_EQ(store->GetInt("isEffectsEnabled", -1), 1);
  SoundSettingsData::SetEffectsEnabled(false);
  SoundSettingsData::SetMusicEnabled(true);
  EXPECT_EQ(store->GetInt("isMusicEnabled", -1), 1);
  EXPECT_EQ(store->GetInt("isEffectsEnabled", -1), 0);
}

TEST_F(SoundSettingsDataTest, AnyStoredValueButOneReadsAsOff) {
  struct Case { int stored; bool on; } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& c : cases) {
    store->SetInt("isMusicEnabled", c.stored);
    store->SetInt("isEffectsEnabled", c.stored);
    store->Save();
    // Without this reset the values loaded in the first round would be kept, and the later stored
    // numbers would never be read.
    SoundSettingsData::ResetStaticState();
    EXPECT_EQ(SoundSettingsData::IsMusicEnabled(), c.on) << c.stored;
    EXPECT_EQ(SoundSettingsData::IsSoundEnabled(), c.on) << c.stored;
  }
}

// Values we never write are said clearly; a text is no switch and reads as the default.
TEST_F(SoundSettingsDataTest, StoredValuesOtherThanZeroOrOneAreReportedOnce) {
  // Values of another type fall back to the default, which is on, while integers other than 1 read
  // as off. The float row is on for the first reason, not because 1.0 equals 1. The lambdas
  // capture nothing, so they fit the plain function pointer.
  struct Case { const char* name; void (*put)(engine::Store&); bool on; const char* words; };
  const Case cases[] = {
      {"text", [](engine::Store& s) { s.SetString("isMusicEnabled", "abc"); }, true, "not an integer"},
      {"two", [](engine::Store& s) { s.SetInt("isMusicEnabled", 2); }, false, "= 2 is neither 0 nor 1"},
      {"minus one", [](engine::Store& s) { s.SetInt("isMusicEnabled", -1); }, false, "= -1 is neither 0 nor 1"},
      {"float", [](engine::Store& s) { s.SetFloat("isMusicEnabled", 1.0f); }, true, "not an integer"},
  };
  for (const Case& c : cases) {
    c.put(*store);
    store->Save();
    SoundSettingsData::ResetStaticState();
    // Clearing just before the first read means that only lines from this load are counted. The
    // snapshot call further down uses the loaded values and must not report a second time.
    engine::Log::Clear();
    EXPECT_EQ(SoundSettingsData::IsMusicEnabled(), c.on) << c.name;
    EXPECT_EQ(SoundSettingsData::GetAudioMixerSnapshotName(), c.on ? "MusicWithEffects" : "EffectsWithNoMusic");
    int lines = 0;
    for (const auto& line : engine::Log::Lines())
      if (line.find("isMusicEnabled") != std::string::npos && line.find(c.words) != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1) << c.name;
  }
}

TEST_F(SoundSettingsDataTest, AToggleWritesOnlyTheKeyThatChanged) {
  // This text is no valid switch value, so any rewrite of the key while music is changed would
  // show up as a lost text.
  store->SetString("isEffectsEnabled", "written by someone else");
  store->Save();
  SoundSettingsData::SetMusicEnabled(false);
  EXPECT_EQ(store->saved().at("isEffectsEnabled").textValue, "written by someone else");
  EXPECT_EQ(store->GetInt("isMusicEnabled", -1), 0);
  // Setting the switch itself does replace the text with an integer.
  SoundSettingsData::SetEffectsEnabled(false);
  EXPECT_EQ(store->GetInt("isEffectsEnabled", -1), 0);
  EXPECT_EQ(store->GetInt("isMusicEnabled", -1), 0);
}

TEST_F(SoundSettingsDataTest, LoadsOncePerRun) {
  EXPECT_TRUE(SoundSettingsData::IsMusicEnabled());
  // The store is changed behind the settings' back, and as no reset follows, the value loaded
  // first still counts.
  store->SetInt("isMusicEnabled", 0);
  store->Save();
  EXPECT_TRUE(SoundSettingsData::IsMusicEnabled());
}

// Changing one switch before either was read keeps the other switch as the player left it.
TEST_F(SoundSettingsDataTest, ChangingOneSwitchFirstThingKeepsTheOtherAsStored) {
  store->SetInt("isEffectsEnabled", 0);
  store->Save();
  // The setter has to load before it writes; otherwise the default of on could replace the stored
  // 0 for effects.
  SoundSettingsData::SetMusicEnabled(false);
  EXPECT_EQ(store->GetInt("isEffectsEnabled", -1), 0);
  EXPECT_EQ(SoundSettingsData::GetAudioMixerSnapshotName(), "NoMusicNoEffects");
}

TEST_F(SoundSettingsDataTest, ApplyMovesTheMixerToTheSwitchesSnapshot) {
  SoundSettingsData::SetEffectsEnabled(false);
  // A duration of 0 switches at once, so the volumes can be checked without advancing the device.
  SoundSettingsData::ApplyToMixer(0);
  auto& mixer = engine::AudioDevice::Instance().mixer();
  EXPECT_EQ(mixer.currentSnapshot(), "MusicWithNoEffects");
  EXPECT_FLOAT_EQ(mixer.Group(engine::AudioMixer::EFFECTS).volume(), 0.0f);
  EXPECT_FLOAT_EQ(mixer.Group(engine::AudioMixer::MUSIC).volume(), 1.0f);
  SoundSettingsData::SetEffectsEnabled(true);
  // The default duration gives a gradual change, and the volume is checked only after an update of
  // 0.5, which must be enough to complete it.
  SoundSettingsData::ApplyToMixer();
  EXPECT_TRUE(mixer.isTransitioning());
  engine::AudioDevice::Instance().Update(0.5);
  EXPECT_FLOAT_EQ(mixer.Group(engine::AudioMixer::EFFECTS).volume(), 1.0f);
}

}  // namespace
