// Mixer groups are volume buses: a voice's loudness is its volume times its bus levels, and
// the four snapshots move the music and effects buses over 0.5 s of real time.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Plays a single test clip through SoundManager and reads back the gain that reaches the silent
// backend. Tests set bus levels or switch snapshots on the device's mixer, then compare the gain
// of the last started sound with the product of its volume and its bus levels. World frames drive
// the glides and carry later level changes to voices already playing.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioDevice::Instance().Reset();
    silent = AudioDevice::Instance().silent();
    std::vector<std::unique_ptr<AudioClip>> clips;
    // With one variant of Hum in the library, the random pick has a single possible result. The
    // clip lasts 60 s, so it is still playing when the gain is read.
    clips.push_back(std::make_unique<AudioClip>("Hum_1", 1000, std::vector<int16_t>(60000, 500)));
    ClipLibrary::Global().ReplaceSounds(std::move(clips));
    world = std::make_unique<World>();
    SoundManager::Init();
  }
  void TearDown() override {
    world.reset();
    // The clip library is global, so the real sounds are loaded again for whatever test comes
    // next.
    ClipLibrary::Global().ReloadSounds();
    AudioDevice::Instance().Reset();
  }
  void RunRealSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product such as 0.3 * 60 that lands just under
    // 18 still gives 18 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world->Frame(1.0 / 60);
  }
  // Needs at least one sound started beforehand, as it reads the last record.
  float GainOfLast() const { return silent->Gain(silent->records().back().channel); }
  AudioMixer& mixer() { return AudioDevice::Instance().mixer(); }

  SilentAudioBackend* silent = nullptr;
  std::unique_ptr<World> world;
};

TEST_F(MixerTest, FourSnapshotsSetTheMusicAndEffectsBuses) {
  struct Case { const char* snapshot; float music, effects; } cases[] = {
      {"MusicWithEffects", 1, 1}, {"MusicWithNoEffects", 1, 0}, {"EffectsWithNoMusic", 0, 1}, {"NoMusicNoEffects", 0, 0}};
  for (const auto& c : cases) {
    // A transition time of 0 applies at once, with no frame needed before the levels are read.
    ASSERT_TRUE(mixer().TransitionToSnapshot(c.snapshot, 0));
    EXPECT_EQ(mixer().currentSnapshot(), c.snapshot);
    EXPECT_FLOAT_EQ(mixer().Group(AudioMixer::MUSIC).EffectiveVolume(), c.music) << c.snapshot;
    for (const char* g : {AudioMixer::UI, AudioMixer::DEFAULT, AudioMixer::DUCK1, AudioMixer::DUCK2, AudioMixer::DUCK3})
      EXPECT_FLOAT_EQ(mixer().Group(g).EffectiveVolume(), c.effects) << c.snapshot << " " << g;
  }
  // An unknown snapshot is refused and the last valid one stays current.
  EXPECT_FALSE(mixer().TransitionToSnapshot("Loud", 0));
  EXPECT_EQ(mixer().currentSnapshot(), "NoMusicNoEffects");
}

TEST_F(MixerTest, SnapshotGlidesOverHalfASecondOfRealTimeWhileTheGameIsPaused) {
  SoundManager::PlayRandomSound("Hum", {0, 0}, 0.5f, false, 128, SoundManager::DUCK2);
  EXPECT_FLOAT_EQ(GainOfLast(), 0.5f);
  world->clock().SetTimeScale(0);  // the pause menu stops the game clock
  mixer().TransitionToSnapshot("MusicWithNoEffects", 0.5f);
  RunRealSeconds(0.25);
  // Halfway through the glide the effects bus is at about 0.5, so the voice is at 0.5 * 0.5 =
  // 0.25. One frame moves the gain by about 0.017, and the tolerance allows for slightly under two
  // frames.
  EXPECT_NEAR(GainOfLast(), 0.25f, 0.03f);
  // Brings the total to 0.55 s, just past the end of the 0.5 s glide.
  RunRealSeconds(0.3);
  EXPECT_FLOAT_EQ(GainOfLast(), 0.0f);
  EXPECT_FALSE(mixer().isTransitioning());
  mixer().TransitionToSnapshot("MusicWithEffects", 0.5f);
  RunRealSeconds(0.6);
  EXPECT_FLOAT_EQ(GainOfLast(), 0.5f);
}

TEST_F(MixerTest, AnEffectWithNoGroupIgnoresTheEffectsSwitch) {
  mixer().TransitionToSnapshot("NoMusicNoEffects", 0);
  // Group 7 is tied to no bus, so the gain stays at the plain volume of 0.8 although the effects
  // level is 0.
  SoundManager::PlayRandomSound("Hum", {0, 0}, 0.8f, false, 128, 7);
  EXPECT_FLOAT_EQ(GainOfLast(), 0.8f);
  SoundManager::PlayRandomSound("Hum", {0, 0}, 0.8f, false, 128, SoundManager::UI);
  EXPECT_FLOAT_EQ(GainOfLast(), 0.0f);
}

TEST_F(MixerTest, BusLevelsMultiplyDownTheTree) {
  mixer().Group(AudioMixer::MASTER).SetVolume(0.5f);
  mixer().Group(AudioMixer::DUCK1).SetVolume(0.5f);
  SoundManager::PlayRandomSound("Hum", {0, 0}, 0.8f, false, 128, SoundManager::DUCK1);
  // 0.8 for the sound, times 0.5 for its own bus, times 0.5 for the master above it, gives 0.2.
  EXPECT_FLOAT_EQ(GainOfLast(), 0.2f);
  // A level changed by hand reaches the playing voice by the next frame.
  mixer().Group(AudioMixer::DUCK1).SetVolume(1.0f);
  world->Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(GainOfLast(), 0.4f);
}

}  // namespace
