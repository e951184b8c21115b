// The loading overlay that every scene change of the game goes through (Services' LoadLevel):
// it shows for at least its minimum, drops a second request, keeps the clock running while it
// loads, outlives the screen that asked, and can be held by a screen until it lets go.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "game/battle/hooks/Services.h"
#include "game/screens/LoadingScreen.h"
#include "game/services/GameServices.h"

using namespace veloria;

namespace {

class LoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Input::Reset();
    engine::Screen::SetSize(1280, 720);
    for (const char* name : {"A", "B", "C"})
      scenes.Register(name, [name](engine::World& w) { w.CreateObject(std::string("In") + name); });
    LoadingScreen::RegisterTemplate(templates);
    world = std::make_unique<engine::World>();
    world->UseRegistries(scenes, templates);
    Services::Set(&services);
    world->LoadScene("A");
    Frames(1);
    engine::Log::Clear();
  }
  void TearDown() override {
    world.reset();
    Services::Set(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Input::BeginFrame(1 / 60.0f);
      world->Frame(1 / 60.0);
    }
  }
  // Frames until the scene is `name`; the number of frames it took (-1: not within `limit`).
  int FramesUntil(const std::string& name, int limit = 300) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (world->activeSceneName() == name) return i;
    }
    return -1;
  }
  static void Load(const std::string& name) { Services::Get().LoadLevel(name, false, 0.5f); }

  engine::SceneRegistry scenes;
  engine::TemplateRegistry templates;
  GameServices services;
  std::unique_ptr<engine::World> world;
};

}  // namespace

TEST_F(LoadingScreenTest, AQuickLoadStillShowsTheOverlayForHalfASecond) {
  Load("B");
  EXPECT_TRUE(LoadingScreen::IsShown()) << "shown even though the caller asked for no picture";
  EXPECT_EQ(LoadingScreen::previousLevel, "A");
  const int frames = FramesUntil("B");
  // Thirty frames of 1/60 s are the half second; the switch comes within a frame or two of it.
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 33);
  Frames(1);
  EXPECT_FALSE(LoadingScreen::IsShown()) << "it goes once the new scene is in";
  EXPECT_NE(world->FindByName("LoadingScreen"), nullptr) << "the overlay is kept across scenes";
}

TEST_F(LoadingScreenTest, TwoRequestsAtOnceLoadOnlyTheFirst) {
  Load("B");
  Load("C");
  EXPECT_GT(FramesUntil("B"), 0);
  Frames(60);
  EXPECT_EQ(world->activeSceneName(), "B");
  // Once it is done the next request is heard again.
  Load("C");
  EXPECT_GT(FramesUntil("C"), 0);
}

TEST_F(LoadingScreenTest, AnUnknownSceneIsLoggedAndTheScreenStays) {
  Load("Nowhere");
  Frames(60);
  EXPECT_EQ(world->activeSceneName(), "A");
  EXPECT_TRUE(engine::Log::Contains("no scene named \"Nowhere\""));
  EXPECT_FALSE(LoadingScreen::IsShown());
  Load("B");
  EXPECT_GT(FramesUntil("B"), 0) << "a failed request blocks no later one";
}

TEST_F(LoadingScreenTest, TheClockRunsWhileItLoadsAndAfter) {
  // The battle stops its clock before it asks for the next screen.
  world->clock().SetTimeScale(0);
  Load("B");
  Frames(5);
  EXPECT_EQ(world->clock().timeScale(), 1);
  world->clock().SetTimeScale(0);  // a screen behind stops it again: the overlay wins
  ASSERT_GT(FramesUntil("B"), 0);
  Frames(1);
  EXPECT_EQ(world->clock().timeScale(), 1);
}

TEST_F(LoadingScreenTest, TheLoadFinishesWhenTheScreenThatAskedHidesOrGoes) {
  engine::SceneObject& screen = *world->FindByName("InA");
  Load("B");
  screen.SetActive(false);
  Frames(2);
  world->Destroy(screen);
  EXPECT_GT(FramesUntil("B"), 0);
  Load("C");
  EXPECT_GT(FramesUntil("C"), 0) << "later loads are not stalled either";
}

TEST_F(LoadingScreenTest, AScreenCanHoldTheOverlayUntilItIsReady) {
  LoadingScreen::ShowLoadingScreen();
  Frames(120);
  EXPECT_TRUE(LoadingScreen::IsShown());
  LoadingScreen::HideLoadingScreen();
  EXPECT_FALSE(LoadingScreen::IsShown());
  // A load takes the overlay back from a holder.
  LoadingScreen::ShowLoadingScreen();
  Load("B");
  ASSERT_GT(FramesUntil("B"), 0);
  Frames(1);
  EXPECT_FALSE(LoadingScreen::IsShown());
}
