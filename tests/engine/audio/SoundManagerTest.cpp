// The sound manager's voice rules, run on the silent backend: which voice a new effect
// takes, when it is dropped, the on-screen test, mixer groups and variant choice.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Drives SoundManager through PlayRandomSound and reads the outcome from the silent backend's
// records and from the state of the pooled voices. SetUp swaps the game's library for a few
// constant clips: "Long" lasts 30 s and keeps voices busy, while the others last 0.1 s and are
// over after one frame of 0.2 s. A fixed ScreenView stands in for the camera. The library, the
// device and the screen provider are shared by the whole process, so TearDown puts them back,
// after the world that uses them has been destroyed.
std::unique_ptr<AudioClip> Clip(const std::string& name, double seconds) {
  // At 1000 samples a second, 0.1 s is 100 samples and 30 s is 30000.
  return std::make_unique<AudioClip>(name, 1000, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 1000));
}

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioDevice::Instance().Reset();
    silent = AudioDevice::Instance().silent();
    std::vector<std::unique_ptr<AudioClip>> clips;
    clips.push_back(Clip("Clang_1", 0.1));
    clips.push_back(Clip("Clang_2", 0.1));
    clips.push_back(Clip("Clang_3", 0.1));
    clips.push_back(Clip("Beep", 0.1));
    clips.push_back(Clip("Long_1", 30));
    // Done before Init, so that the manager starts out with these clips.
    ClipLibrary::Global().ReplaceSounds(std::move(clips));
    // The lambda holds the fixture's this pointer, so TearDown has to remove the provider before
    // the fixture is destroyed.
    SoundManager::SetScreenProvider([this] { return view; });
    world = std::make_unique<World>();
    SoundManager::Init();
    ASSERT_NE(SoundManager::instance, nullptr);
  }
  void TearDown() override {
    world.reset();
    SoundManager::SetScreenProvider(nullptr);
    ClipLibrary::Global().ReloadSounds();
    AudioDevice::Instance().Reset();
  }
  // The pool index of the voice that a backend channel belongs to.
  int VoiceOf(int channel) const {
    for (int i = 0; i < SoundManager::NUM_AUDIO_SOURCES; ++i)
      if (SoundManager::instance->audioSources[i]->voice().channel() == channel) return i;
    // No pool index equals -1, so a channel outside the pool fails the caller's comparison.
    return -1;
  }
  // Starts one 30 s clip for each entry. On an idle pool the voices are taken in order, so
  // priorities[i] ends up on voice i, and a list shorter than the pool leaves the later voices
  // idle. The position {0, 0} is off screen, which does not matter because the on-screen test is
  // switched off.
  void FillPool(const std::vector<int>& priorities) {
    for (int p : priorities) SoundManager::PlayRandomSound("Long", {0, 0}, 1, false, p);
  }

  // The camera's position and the visible width. Its z of -10 is the depth that played voices are
  // expected to take.
  SoundManager::ScreenView view{{10, -3, -10}, 8};
  SilentAudioBackend* silent = nullptr;
  std::unique_ptr<World> world;
};

TEST_F(SoundManagerTest, ManagerIsMadeOnceWithTwentyIdleChildVoicesAndSurvivesSceneLoads) {
  SceneRegistry scenes;
  TemplateRegistry templates;
  scenes.Register("Other", [](World&) {});
  world->UseRegistries(scenes, templates);
  // SetUp has already called Init, so this call must leave the existing manager in place.
  SoundManager::Init();
  SceneObject* manager = world->FindByName("SoundManager");
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->childCount(), SoundManager::NUM_AUDIO_SOURCES);
  for (auto* child : manager->children()) {
    EXPECT_EQ(child->name(), "AudioSource");
    auto* source = child->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->voice().dopplerLevel(), 0);
  }
  // A second manager object removes itself and leaves the first in place.
  SoundManager* first = SoundManager::instance;
  world->CreateObject("Another").AddComponent<SoundManager>();
  // The lookup below comes after a frame, which gives the second manager's removal time to take
  // effect.
  world->Frame(1.0 / 60);
  EXPECT_EQ(SoundManager::instance, first);
  EXPECT_EQ(world->FindByName("Another"), nullptr);

  // The scene "Other" builds nothing, so a manager that is still there must have been carried over
  // from before the load.
  world->LoadScene("Other");
  world->Frame(1.0 / 60);
  EXPECT_EQ(SoundManager::instance, first);
  EXPECT_TRUE(SoundManager::hasLoaded);
}

TEST_F(SoundManagerTest, PlayingBeforeAnyInitCreatesTheManager) {
  // Destroying the first world takes its manager along and clears hasInit. The new world gets no
  // Init call, so the play below has to make the manager itself.
  world.reset();
  world = std::make_unique<World>();
  EXPECT_FALSE(SoundManager::hasInit);
  SoundManager::PlayRandomSound("Beep", {10, 0});
  EXPECT_NE(SoundManager::instance, nullptr);
  ASSERT_EQ(silent->records().size(), 1u);
  EXPECT_EQ(silent->records()[0].clip, "Beep");
}

TEST_F(SoundManagerTest, LibraryKeysAreNamesUpToTheFirstUnderscore) {
  EXPECT_EQ(SoundManager::SoundKey("Rage_1"), "Rage");
  EXPECT_EQ(SoundManager::SoundKey("Rage"), "Rage");
  EXPECT_EQ(SoundManager::SoundKey("UnitBuild-Cancel_2"), "UnitBuild-Cancel");
  // The cut is at the first underscore, not the last, so names such as "A_B_3" and "A_C_1" would
  // share the key "A".
  EXPECT_EQ(SoundManager::SoundKey("A_B_3"), "A");
  const auto& sounds = SoundManager::instance->sounds;
  ASSERT_EQ(sounds.count("Clang"), 1u);
  ASSERT_EQ(sounds.at("Clang").size(), 3u);
  EXPECT_EQ(sounds.at("Clang")[0]->name, "Clang_1");
  EXPECT_EQ(sounds.at("Clang")[2]->name, "Clang_3");
  EXPECT_EQ(sounds.count("Beep"), 1u);
}

TEST_F(SoundManagerTest, EachPlayPicksOneOfTheKeysVariantsAndEveryVariantComesUp) {
  // A fixed seed makes the choices repeatable. Over 200 even picks among three variants, missing
  // one has a chance of about (2/3)^200, so a missing name points to the choice itself.
  Random::Engine().Seed(7);
  std::set<std::string> heard;
  for (int i = 0; i < 200; ++i) {
    SoundManager::PlayRandomSound("Clang", {10, 0}, 1, false, 0);
    heard.insert(silent->records().back().clip);
    world->Frame(0.2);  // every clip has ended
  }
  EXPECT_EQ(heard, (std::set<std::string>{"Clang_1", "Clang_2", "Clang_3"}));
}

TEST_F(SoundManagerTest, UnknownNamePlaysNothingAndIsReportedOnce) {
  // Earlier log lines are dropped, so the count below covers these two plays.
  Log::Clear();
  SoundManager::PlayRandomSound("NoSuchSoundForTheTest", {10, 0});
  SoundManager::PlayRandomSound("NoSuchSoundForTheTest", {10, 0});
  EXPECT_TRUE(silent->records().empty());
  int lines = 0;
  for (const auto& l : Log::Lines())
    if (l.find("NoSuchSoundForTheTest") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

TEST_F(SoundManagerTest, FirstIdleVoiceIsTakenBeforeAnyIsStolen) {
  // Voices 0 to 4 are busy with priority 200, and a sound of priority 0 could steal any of them.
  // That it takes the stopped voice 2 and then the unused voice 5 shows that idle voices come
  // first.
  FillPool({200, 200, 200, 200, 200});
  SoundManager::instance->audioSources[2]->Stop();
  SoundManager::PlayRandomSound("Beep", {10, 0}, 1, false, 0);
  EXPECT_EQ(VoiceOf(silent->records().back().channel), 2);
  SoundManager::PlayRandomSound("Beep", {10, 0}, 1, false, 0);
  EXPECT_EQ(VoiceOf(silent->records().back().channel), 5);
}

// A smaller number means a more important sound. The search stops at the first voice that may be
// stolen, not at the least important one: a sound of priority 100 takes voice 3 with 128 although
// voice 7 holds 255.
TEST_F(SoundManagerTest, FullPoolStealsTheFirstVoiceWithALargerPriorityNumber) {
  std::vector<int> priorities(20, 50);
  priorities[3] = 128;
  priorities[7] = 255;
  FillPool(priorities);
  SoundManager::PlayRandomSound("Beep", {10, 0}, 1, false, 100);
  EXPECT_EQ(VoiceOf(silent->records().back().channel), 3);
  EXPECT_EQ(SoundManager::instance->audioSources[3]->voice().priority(), 100);
  EXPECT_EQ(silent->ClipOn(silent->records().back().channel)->name, "Beep");
  // Voice 3 now holds 100: the next 100 takes voice 7, the one after that finds nothing.
  SoundManager::PlayRandomSound("Beep", {10, 0}, 1, false, 100);
  EXPECT_EQ(VoiceOf(silent->records().back().channel), 7);
  size_t before = silent->records().size();
  SoundManager::PlayRandomSound("Beep", {10, 0}, 1, false, 100);
  // An unchanged record count means the sound was dropped without reaching the backend.
  EXPECT_EQ(silent->records().size(), before);
  for (auto* s : SoundManager::instance->audioSources) EXPECT_TRUE(s->isPlaying());
}

// The voice's number must be strictly larger for a steal, so 100 does not displace 100. A sound of
// priority 99 passes over voice 0, which holds 0, and takes voice 1.
TEST_F(SoundManagerTest, FullPoolOfEqualOrMoreImportantSoundsDropsTheNewOne) {
  std::vector<int> priorities(20, 100);
  priorities[0] = 0;
  FillPool(priorities);
  size_t before = silent->records().size();
  SoundManager::PlayRandomSound("Beep", {10, 0}, 1, false, 100);
  SoundManager::PlayRandomSound("Beep", {10, 0}, 1, false, 255);
  EXPECT_EQ(silent->records().size(), before);
  // A more important sound still gets in.
  SoundManager::PlayRandomSound("Beep", {10, 0}, 1, false, 99);
  EXPECT_EQ(silent->records().size(), before + 1);
  EXPECT_EQ(VoiceOf(silent->records().back().channel), 1);
}

TEST_F(SoundManagerTest, FinishedVoicesAreIdleAgain) {
  FillPool(std::vector<int>(20, 0));
  // Voices 0 to 18 are freed and then refilled with short clips, while voice 19 keeps its 30 s
  // clip.
  for (int i = 0; i < 19; ++i) SoundManager::instance->audioSources[i]->Stop();
  for (int i = 0; i < 19; ++i) SoundManager::PlayRandomSound("Clang", {10, 0}, 1, false, 0);
  world->Frame(0.2);  // the 0.1 s clips end on real time
  size_t before = silent->records().size();
  // Every voice was started with priority 0, so a sound of priority 256 cannot steal one. It gets
  // in only if a finished voice counts as idle.
  SoundManager::PlayRandomSound("Beep", {10, 0}, 1, false, 256);
  ASSERT_EQ(silent->records().size(), before + 1);
  EXPECT_EQ(VoiceOf(silent->records().back().channel), 0);
}

TEST_F(SoundManagerTest, MixerGroupValuesZeroToFourRouteToTheirGroupAndOthersToNone) {
  struct Case { int group; const char* expected; } cases[] = {
      {SoundManager::UI, "UI"},       {SoundManager::DEFAULT, "Default"}, {SoundManager::DUCK1, "Duck1"},
      {SoundManager::DUCK2, "Duck2"}, {SoundManager::DUCK3, "Duck3"},     {7, ""},
      {-1, ""},                       {5, ""}};
  // No frame runs between the cases, but eight sounds fit in a pool of twenty, so none is dropped.
  // The values -1 and 5 lie just outside the valid range, and a sound with such a group still
  // plays, with an empty group name.
  for (const auto& c : cases) {
    SoundManager::PlayRandomSound("Beep", {10, 0}, 1, false, 128, c.group);
    EXPECT_EQ(silent->records().back().group, c.expected) << "group " << c.group;
    EXPECT_EQ(SoundManager::instance->GetMixerGroup(c.group) == nullptr, std::string(c.expected).empty());
  }
}

TEST_F(SoundManagerTest, OnlyIfOnScreenCountsBothEdgesOfTheCameraWidthAsOnScreen) {
  // Camera x 10, screen width 8: the visible strip is [6, 14].
  struct Case { float x; bool onlyIfOnScreen; bool plays; } cases[] = {
      {10, true, true},   {6, true, true},     {14, true, true},  {5.99f, true, false},
      {14.01f, true, false}, {-50, true, false}, {-50, false, true}, {100, false, true}};
  for (const auto& c : cases) {
    size_t before = silent->records().size();
    SoundManager::PlayRandomSound("Beep", {c.x, -3}, 1, c.onlyIfOnScreen, 128);
    EXPECT_EQ(silent->records().size() > before, c.plays) << "x " << c.x;
    // Voice 0 is freed again, so each case starts with an idle pool and a missing record can only
    // come from the on-screen test.
    SoundManager::instance->audioSources[0]->Stop();
  }
}

TEST_F(SoundManagerTest, VoiceTakesTheSoundsXYTheCamerasDepthItsPriorityAndItsVolume) {
  SoundManager::PlayRandomSound("Beep", {12.5f, -4.0f}, 0.25f, false, 42, SoundManager::DUCK2);
  const auto& r = silent->records().back();
  EXPECT_EQ(r.position, Vec3(12.5f, -4.0f, -10.0f));
  EXPECT_EQ(r.priority, 42);
  EXPECT_FLOAT_EQ(r.volume, 0.25f);
  // The gain equals the volume, so the DUCK2 group takes nothing off in the mixer's state after a
  // reset.
  EXPECT_FLOAT_EQ(r.gain, 0.25f);
  EXPECT_FALSE(r.loop);
  EXPECT_EQ(SoundManager::instance->audioSources[0]->object().position(), Vec3(12.5f, -4.0f, -10.0f));
}

TEST_F(SoundManagerTest, ReplacedLibraryIsPickedUpAndNoVoiceKeepsAFreedClip) {
  SoundManager::PlayRandomSound("Long", {10, 0});
  AudioSource* busy = SoundManager::instance->audioSources[0];
  ASSERT_TRUE(busy->isPlaying());
  std::vector<std::unique_ptr<AudioClip>> clips;
  clips.push_back(Clip("Chime_1", 0.1));
  // Replacing the library frees the old clips. The voice must therefore have let go of its clip by
  // the time this call returns, and the checks below run before any frame or further play.
  ClipLibrary::Global().ReplaceSounds(std::move(clips));
  EXPECT_FALSE(busy->isPlaying());
  EXPECT_EQ(busy->clip(), nullptr);
  // "Long" is no longer in the library, so this play adds no record.
  SoundManager::PlayRandomSound("Long", {10, 0});
  SoundManager::PlayRandomSound("Chime", {10, 0});
  EXPECT_EQ(silent->records().back().clip, "Chime_1");
  EXPECT_EQ(SoundManager::instance->sounds.count("Long"), 0u);
}

TEST_F(SoundManagerTest, VolumeModifiersAboveOnePlayAtFullVolume) {
  // The x of 10 is the centre of the view, so the on-screen test passes and the volume of 6 is
  // what gets cut to 1.
  SoundManager::PlayRandomSound("Beep", {10, 0}, 6, true, 1);
  EXPECT_FLOAT_EQ(silent->records().back().volume, 1.0f);
}

TEST_F(SoundManagerTest, DefaultsAreFullVolumeAnywherePriority128InTheDefaultGroup) {
  // At x = -1000 the sound is far outside the view, so a record appears only if the on-screen test
  // is off by default.
  SoundManager::PlayRandomSound("Beep", {-1000, 0});
  const auto& r = silent->records().back();
  EXPECT_FLOAT_EQ(r.volume, 1.0f);
  EXPECT_EQ(r.priority, 128);
  EXPECT_EQ(r.group, "Default");
}

}  // namespace
