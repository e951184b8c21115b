// The two sound switches: their store keys and values, surviving a restart, and the mixer
// snapshot each pair names.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundManager.h"
#include "engine/store/MemoryStore.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/progress/SoundSettingsData.h"
#include "game/services/SoundBridge.h"

using namespace veloria;

namespace {

class SoundSettingsDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<engine::MemoryStore>();
    store = owned.get();
    engine::Store::SetInstance(std::move(owned));
    SoundSettingsData::ResetStaticState();
    engine::AudioDevice::Instance().Reset();
  }
  void TearDown() override {
    SoundSettingsData::ResetStaticState();
    engine::AudioDevice::Instance().Reset();
    // ConnectSounds installs the program's sink and screen view: leave neither to other tests.
    SoundHooks::SetSink(nullptr);
    engine::SoundManager::SetScreenProvider(nullptr);
  }
  // A restart: the saved values stay, what was loaded is forgotten.
  void Restart() {
    auto fresh = std::make_unique<engine::MemoryStore>();
    for (const auto& [key, value] : store->saved())
      if (key == SoundSettingsData::MUSIC_KEY || key == SoundSettingsData::EFFECTS_KEY)
        fresh->SetInt(key, store->GetInt(key));
    fresh->Save();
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
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_EQ(store->GetInt("isMusicEnabled", -1), 0);
  EXPECT_EQ(store->GetInt("isEffectsEnabled", -1), 1);
  SoundSettingsData::SetEffectsEnabled(false);
  SoundSettingsData::SetMusicEnabled(true);
  EXPECT_EQ(store->GetInt("isMusicEnabled", -1), 1);
  EXPECT_EQ(store->GetInt("isEffectsEnabled", -1), 0);
}

// The program's start-up sound wiring puts the mixer where the stored switches say, at once:
// music switched off in the last run stays silent from the first frame of the next.
TEST_F(SoundSettingsDataTest, SwitchesTurnedOffStayOffAtTheMixerAfterARestart) {
  struct Case { bool music, effects; } cases[] = {{false, true}, {true, false}, {false, false}, {true, true}};
  for (const auto& c : cases) {
    SoundSettingsData::SetMusicEnabled(c.music);
    SoundSettingsData::SetEffectsEnabled(c.effects);
    Restart();
    engine::AudioDevice::Instance().Reset();  // a new process: every bus at full level
    ConnectSounds();
    const engine::AudioMixer& mixer = engine::AudioDevice::Instance().mixer();
    EXPECT_EQ(mixer.currentSnapshot(), SoundSettingsData::GetAudioMixerSnapshotName());
    EXPECT_EQ(mixer.Group(engine::AudioMixer::MUSIC).EffectiveVolume() > 0, c.music) << c.music << c.effects;
    EXPECT_EQ(mixer.Group(engine::AudioMixer::DEFAULT).EffectiveVolume() > 0, c.effects) << c.music << c.effects;
    EXPECT_FALSE(mixer.isTransitioning());
  }
}

TEST_F(SoundSettingsDataTest, AnyStoredValueButOneReadsAsOff) {
  struct Case { int stored; bool on; } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& c : cases) {
    store->SetInt("isMusicEnabled", c.stored);
    store->SetInt("isEffectsEnabled", c.stored);
    store->Save();
    SoundSettingsData::ResetStaticState();
    EXPECT_EQ(SoundSettingsData::IsMusicEnabled(), c.on) << c.stored;
    EXPECT_EQ(SoundSettingsData::IsSoundEnabled(), c.on) << c.stored;
  }
}

TEST_F(SoundSettingsDataTest, LoadsOncePerRun) {
  EXPECT_TRUE(SoundSettingsData::IsMusicEnabled());
  store->SetInt("isMusicEnabled", 0);
  store->Save();
  EXPECT_TRUE(SoundSettingsData::IsMusicEnabled());
}

// Changing one switch before either was read keeps the other switch as the player left it.
TEST_F(SoundSettingsDataTest, ChangingOneSwitchFirstThingKeepsTheOtherAsStored) {
  store->SetInt("isEffectsEnabled", 0);
  store->Save();
  SoundSettingsData::SetMusicEnabled(false);
  EXPECT_EQ(store->GetInt("isEffectsEnabled", -1), 0);
  EXPECT_EQ(SoundSettingsData::GetAudioMixerSnapshotName(), "NoMusicNoEffects");
}

TEST_F(SoundSettingsDataTest, ApplyMovesTheMixerToTheSwitchesSnapshot) {
  SoundSettingsData::SetEffectsEnabled(false);
  SoundSettingsData::ApplyToMixer(0);
  auto& mixer = engine::AudioDevice::Instance().mixer();
  EXPECT_EQ(mixer.currentSnapshot(), "MusicWithNoEffects");
  EXPECT_FLOAT_EQ(mixer.Group(engine::AudioMixer::EFFECTS).volume(), 0.0f);
  EXPECT_FLOAT_EQ(mixer.Group(engine::AudioMixer::MUSIC).volume(), 1.0f);
  SoundSettingsData::SetEffectsEnabled(true);
  SoundSettingsData::ApplyToMixer();
  EXPECT_TRUE(mixer.isTransitioning());
  engine::AudioDevice::Instance().Update(0.5);
  EXPECT_FLOAT_EQ(mixer.Group(engine::AudioMixer::EFFECTS).volume(), 1.0f);
}

}  // namespace
