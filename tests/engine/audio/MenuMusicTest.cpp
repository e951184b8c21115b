// The menu music: one track carried across the menu scenes without restarting, gone with
// the first scene that is not a menu.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MenuMusic.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Runs small scenes against the silent audio backend and checks which music object survives a
// scene change. Three menu scenes each create their own Music object, Shop with a different clip,
// while Level creates none. Load switches scene and advances two frames, after which the tests
// look at MenuMusic::instance, the world's objects and the backend's record of started clips.
class MenuMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioDevice::Instance().Reset();
    silent = AudioDevice::Instance().silent();
    // 60000 samples at a rate of 1000 last 60 s, far longer than the few frames a test runs, so a
    // track that falls silent was stopped and did not run out.
    theme = std::make_unique<AudioClip>("MenuTheme", 1000, std::vector<int16_t>(60000, 100));
    other = std::make_unique<AudioClip>("ShopTheme", 1000, std::vector<int16_t>(60000, 100));
    // Each menu scene has its own music object, as a designer places it.
    for (const char* scene : {"MainMenu", "Armory", "Shop"})
      scenes.Register(scene, [this, scene](World& w) { AddMusic(w, std::string(scene) == "Shop" ? *other : *theme); });
    scenes.Register("Level", [](World&) {});
    world = std::make_unique<World>();
    world->UseRegistries(scenes, templates);
  }
  void TearDown() override {
    // The world goes first, so its audio sources are gone before the device they play on is reset.
    world.reset();
    AudioDevice::Instance().Reset();
  }
  // The source is given the clip's address, so the clip has to outlive the world; the fixture owns
  // both clips.
  static void AddMusic(World& w, const AudioClip& clip) {
    SceneObject& o = w.CreateObject("Music");
    AudioSource& source = o.AddComponent<AudioSource>(ChannelKind::MUSIC);
    source.SetClip(&clip);
    source.voice().SetLoop(true);
    source.playOnAwake = true;
    o.AddComponent<MenuMusic>();
  }
  void Load(const char* scene) {
    world->LoadScene(scene);
    world->Frame(1.0 / 60);
    world->Frame(1.0 / 60);
  }
  // Counts each start ever recorded, including those of copies that have since been removed.
  int Starts(const char* clip) const {
    int n = 0;
    for (const auto& r : silent->records()) n += r.clip == clip;
    return n;
  }

  SceneRegistry scenes;
  TemplateRegistry templates;
  std::unique_ptr<AudioClip> theme, other;
  SilentAudioBackend* silent = nullptr;
  std::unique_ptr<World> world;
};

TEST_F(MenuMusicTest, TheSameTrackCarriesOnAcrossMenuScenesWithoutRestarting) {
  Load("MainMenu");
  MenuMusic* first = MenuMusic::instance;
  ASSERT_NE(first, nullptr);
  Load("Armory");
  // Comparing addresses proves that the very same object lived through the scene change, not
  // merely that some menu music exists.
  EXPECT_EQ(MenuMusic::instance, first);
  EXPECT_EQ(Starts("MenuTheme"), 2);  // the armory's own copy started, then removed itself
  int musicObjects = 0;
  for (auto* root : world->roots()) musicObjects += root->name() == "Music";
  EXPECT_EQ(musicObjects, 1);
  EXPECT_TRUE(first->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(MenuMusicTest, ADifferentTrackTakesOverAndTheOldOneStops) {
  Load("MainMenu");
  Load("Shop");
  ASSERT_NE(MenuMusic::instance, nullptr);
  EXPECT_EQ(MenuMusic::instance->GetComponent<AudioSource>()->clip()->name, "ShopTheme");
  std::vector<std::string> playing;
  // Looks at the voices of the whole device, so an old track still sounding behind the new one
  // would show up in the list.
  for (auto* v : AudioDevice::Instance().voices())
    if (v->IsPlaying()) playing.push_back(v->clip()->name);
  EXPECT_EQ(playing, std::vector<std::string>{"ShopTheme"});
}

TEST_F(MenuMusicTest, LeavesWithTheFirstSceneThatIsNotAMenu) {
  Load("MainMenu");
  ASSERT_NE(MenuMusic::instance, nullptr);
  Load("Level");
  EXPECT_EQ(MenuMusic::instance, nullptr);
  EXPECT_EQ(world->FindByName("Music"), nullptr);
}

TEST_F(MenuMusicTest, RemoveCurrentStopsItAtOnce) {
  Load("MainMenu");
  AudioSource* source = MenuMusic::instance->GetComponent<AudioSource>();
  // No frame runs between this call and the checks, so both the silence and the cleared instance
  // must take effect within the call.
  MenuMusic::RemoveCurrent();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(MenuMusic::instance, nullptr);
}

}  // namespace
