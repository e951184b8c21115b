// The music: three looping tracks made by the sequencer, and the player that waits for a
// track to finish rendering, loops it, pauses, resumes and starts at an offset.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipFeatures.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/synth/Sequencer.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Runs the game's own tracks and one small test tune through the sequencer, and plays tracks with
// a MusicPlayer on the silent backend. ClipLibrary is global and is not reset between tests,
// whereas each test gets a reset AudioDevice and a new World. Rendering goes on apart from the
// caller, so a test that needs samples, a length or an immediate start asks for the track with
// Music and then calls WaitForMusic. Playback time moves forward through world->Frame, which lets
// the tests predict positions to within about a frame.
class MusicTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ClipLibrary::Global().SetContentDirectory(VELORIA_CONTENT_DIR); }
  void SetUp() override {
    AudioDevice::Instance().Reset();
    // Fetched after Reset, so that the pointer refers to the backend this test will play on.
    silent = AudioDevice::Instance().silent();
    world = std::make_unique<World>();
  }
  void TearDown() override {
    // The world goes first, so its players are destroyed while the device they play on still
    // stands.
    world.reset();
    AudioDevice::Instance().Reset();
  }
  MusicPlayer& Player() { return world->CreateObject("Music").AddComponent<MusicPlayer>(); }
  SilentAudioBackend* silent = nullptr;
  std::unique_ptr<World> world;
};

TEST_F(MusicTest, EveryTrackLoopsBetweenThirtyAndSixtySecondsAndLoopsSeamlessly) {
  ClipLibrary& library = ClipLibrary::Global();
  library.WaitForMusic();
  for (const char* name : {"MenuMusic", "BattleMusic", "NightMusic", "GiantBossMusic"}) {
    const AudioClip* track = library.Music(name);
    ASSERT_NE(track, nullptr) << name;
    library.WaitForMusic();
    ASSERT_TRUE(track->isLoaded());
    ClipFeatures f = MeasureClip(*track);
    EXPECT_GE(f.duration, 30.0) << name;
    EXPECT_LE(f.duration, 60.0) << name;
    EXPECT_GT(f.rms, 0.04) << name;
    EXPECT_LE(f.peak, 0.8) << name;
    // The jump from the last sample back to the first is no bigger than the track's usual
    // sample-to-sample step: no click at the loop point.
    const auto& s = track->samples;
    // This is the largest step between neighbouring samples. For samples 0, 5, 2 it is 5, and the
    // wrap from 2 back to 0 is a step of 2, which passes.
    double typical = 0;
    for (size_t i = 1; i < s.size(); ++i) typical = std::max(typical, std::fabs(double(s[i]) - s[i - 1]));
    EXPECT_LE(std::fabs(double(s.front()) - s.back()), typical) << name;
  }
  EXPECT_TRUE(library.errors().empty());
  // The night is darker than the menus.
  EXPECT_LT(MeasureClip(*library.Music("NightMusic")).centroid, MeasureClip(*library.Music("MenuMusic")).centroid);
}

TEST_F(MusicTest, NotesRingingPastTheLoopEndAreHeardAtItsStart) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "veloria-tail-tune.json";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before it is loaded. The single note sits on the last of eight steps.
  std::ofstream(file) << R"({"name": "Tail", "tempo": 120, "instruments": {"lute": {"type": "pluck", "ring": 1.5}},
    "patterns": {"p": {"instrument": "lute", "notes": ". . . . . . . C4"}},
    "sections": {"s": {"patterns": ["p"]}}, "arrangement": ["s"]})";
  MusicRecipe recipe = LoadMusicRecipe(file.string());
  std::vector<float> loop = Sequencer().RenderFloat(recipe);
  // Folding must not lengthen the loop: a buffer that grew to hold the tail would fail here.
  ASSERT_EQ(loop.size(), static_cast<size_t>(std::lround(recipe.LoopSeconds() * Sequencer::SAMPLE_RATE)));
  double early = 0;
  // Looking at the start alone keeps the C4 at the end of the loop from satisfying the check.
  for (size_t i = 0; i < 4410; ++i) early = std::max(early, double(std::fabs(loop[i])));
  EXPECT_GT(early, 0.05);  // the first step is a rest: what sounds is the folded tail
}

TEST_F(MusicTest, PlayerWaitsForTheTrackThenLoopsItOnTheMusicBus) {
  MusicPlayer& player = Player();
  ASSERT_TRUE(player.Play("MenuMusic"));
  EXPECT_TRUE(player.isPlaying());
  ClipLibrary::Global().WaitForMusic();
  // This step lets the player find the track rendered and start its voice.
  world->Frame(1.0 / 60);
  ASSERT_FALSE(silent->records().empty());
  const auto& r = silent->records().back();
  EXPECT_EQ(r.clip, "MenuMusic");
  EXPECT_TRUE(r.loop);
  EXPECT_EQ(r.group, "Music");
  EXPECT_TRUE(player.isLoaded());
  // Music mutes with the music switch only.
  AudioDevice::Instance().mixer().TransitionToSnapshot("EffectsWithNoMusic", 0);
  // No frame runs after the snapshot change, so the voice's gain is brought up to date by hand.
  player.voice().RefreshGain();
  EXPECT_FLOAT_EQ(silent->Gain(r.channel), 0.0f);
  AudioDevice::Instance().mixer().TransitionToSnapshot("MusicWithNoEffects", 0);
  player.voice().RefreshGain();
  EXPECT_FLOAT_EQ(silent->Gain(r.channel), 1.0f);
}

TEST_F(MusicTest, PauseHoldsThePositionAndResumeGoesOn) {
  ClipLibrary::Global().Music("BattleMusic");
  ClipLibrary::Global().WaitForMusic();
  MusicPlayer& player = Player();
  player.Play("BattleMusic", 12.5);
  EXPECT_NEAR(player.time(), 12.5, 1e-6);
  EXPECT_DOUBLE_EQ(silent->records().back().startTime, 12.5);
  // Thirty frames of 1/60 s are half a second: 12.5 + 0.5 = 13.0. The tolerance of 0.02 is
  // slightly more than one frame.
  for (int i = 0; i < 30; ++i) world->Frame(1.0 / 60);
  EXPECT_NEAR(player.time(), 13.0, 0.02);
  player.Pause();
  EXPECT_FALSE(player.isPlaying());
  // A clock that ran on during the pause would read 14.0 after this second.
  for (int i = 0; i < 60; ++i) world->Frame(1.0 / 60);
  EXPECT_NEAR(player.time(), 13.0, 0.02);
  player.Resume();
  for (int i = 0; i < 30; ++i) world->Frame(1.0 / 60);
  EXPECT_NEAR(player.time(), 13.5, 0.02);
  player.Stop();
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(MusicTest, LoopedTrackWrapsToItsStart) {
  const AudioClip* night = ClipLibrary::Global().Music("NightMusic");
  ClipLibrary::Global().WaitForMusic();
  MusicPlayer& player = Player();
  // Half a second from here is 0.25 s to the end and 0.25 s into the next round, so time() must
  // wrap instead of passing the length.
  player.Play("NightMusic", night->length() - 0.25);
  for (int i = 0; i < 30; ++i) world->Frame(1.0 / 60);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_NEAR(player.time(), 0.25, 0.02);
}

TEST_F(MusicTest, UnknownTrackIsSilent) {
  MusicPlayer& player = Player();
  EXPECT_FALSE(player.Play("NoSuchTrack"));
  EXPECT_FALSE(player.isPlaying());
  EXPECT_TRUE(silent->records().empty());
}

TEST_F(MusicTest, PlaybackOffsetStartsTheObjectsSourceThere) {
  ClipLibrary::Global().Music("MenuMusic");
  ClipLibrary::Global().WaitForMusic();
  SceneObject& o = world->CreateObject("Intro");
  MusicPlayer& player = o.AddComponent<MusicPlayer>();
  player.Play("MenuMusic");
  // Added after Play, so the offset has to move a player that was already started without one.
  o.AddComponent<AudioSourcePlaybackOffset>().offset = 4;
  world->Frame(1.0 / 60);
  EXPECT_NEAR(player.time(), 4.0, 0.05);
}

}  // namespace
