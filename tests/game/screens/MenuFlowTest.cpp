// The main menu and the play menu in a world of their own: every button leads to its scene
// by name through the loading overlay, a scene this build lacks leaves the menu where it is
// with a word to the player, and the tournament waits for the tutorial.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/store/MemoryStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainMenu.h"
#include "game/screens/PlayMenu.h"
#include "game/services/GameServices.h"

using namespace veloria;

namespace {

// Presses the buttons of the real main menu and play menu and follows where they lead, with the
// game's own services and loading overlay in between. The scene registry belongs to the fixture:
// both menus are always in it, and Build adds an empty scene for any other screen a test wants to
// exist. Open then starts a new world on the same registry, so a scene once built stays known.
// Presses take effect over the frames that follow, so the tests play enough of them to outlast the
// overlay.
class MenuFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    engine::AudioDevice::Instance().UseSilent();
    engine::Localization::Load();
    engine::Input::Reset();
    engine::Screen::SetSize(1280, 720);
    scenes.Register(MainMenu::SCENE, MainMenu::Build);
    scenes.Register(PlayMenu::SCENE, PlayMenu::Build);
    LoadingScreen::RegisterTemplate(templates);
    Services::Set(&services);
  }
  // The world goes first, so its objects are torn down while the services are still set.
  void TearDown() override {
    world.reset();
    Services::Set(nullptr);
  }
  // Other screens stand in as empty scenes once "built".
  void Build(const std::string& scene) {
    scenes.Register(scene, [scene](engine::World& w) { w.CreateObject(scene + "Screen"); });
  }
  // Objects and buttons found before this call belong to the old world, so a test must look them
  // up again afterwards. The registries are handed over before LoadScene, which finds the scene by
  // name.
  void Open(const std::string& scene) {
    world = std::make_unique<engine::World>();
    world->UseRegistries(scenes, templates);
    world->LoadScene(scene);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Input::BeginFrame(1 / 60.0f);
      world->Frame(1 / 60.0);
    }
  }
  engine::Button& ButtonAt(const std::string& path) {
    engine::SceneObject* o = world->FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<engine::Button>();
  }
  // Returns the term and not the shown words, so the checks don't depend on the language. A
  // missing or hidden notice gives an empty string.
  std::string Notice() {
    engine::SceneObject* notice = world->FindPath("MainMenu/Notice");
    return notice && notice->activeSelf() ? notice->GetComponent<engine::Text>()->term() : "";
  }

  engine::SceneRegistry scenes;
  engine::TemplateRegistry templates;
  GameServices services;
  std::unique_ptr<engine::World> world;
};

struct Route {
  const char* button;
  const char* scene;
};
// Walked twice: once with none of these scenes registered and once with all of them.
const Route MAIN_MENU_ROUTES[] = {
    {"MainMenu/Buttons/PlayButton", "CampaignMenu"},    {"MainMenu/Buttons/StoreButton", "Shop"},
    {"MainMenu/Buttons/AchievementsButton", "Achievements"}, {"MainMenu/Row/EncylopediaButton", "GameGuide"},
    {"MainMenu/Row/CreditsButton", "Credits"},
};

}  // namespace

TEST_F(MenuFlowTest, AButtonForAScreenNotInThisBuildSaysSoAndTheMenuStays) {
  Open(MainMenu::SCENE);
  // The menu is not reopened between presses, so each one also shows that the failed request
  // before it blocks nothing.
  for (const Route& r : MAIN_MENU_ROUTES) {
    ButtonAt(r.button).Press();
    // 45 frames are 0.75 s, time enough for a load to finish if one had been possible.
    Frames(45);
    EXPECT_EQ(world->activeSceneName(), MainMenu::SCENE) << r.button;
    EXPECT_EQ(Notice(), "menu_not_ready") << r.button;
  }
}

TEST_F(MenuFlowTest, EachButtonLoadsItsSceneByNameBehindTheOverlay) {
  for (const Route& r : MAIN_MENU_ROUTES) Build(r.scene);
  for (const Route& r : MAIN_MENU_ROUTES) {
    Open(MainMenu::SCENE);
    ButtonAt(r.button).Press();
    // A single frame is too short for the overlay's minimum, so it must still be up; the 40 frames
    // after it, about 0.67 s, let the switch happen.
    Frames(1);
    EXPECT_TRUE(LoadingScreen::IsShown()) << r.button;
    Frames(40);
    EXPECT_EQ(world->activeSceneName(), r.scene) << r.button;
  }
  Open(MainMenu::SCENE);
  ButtonAt("MainMenu/Buttons/PlayMenuButton").Press();
  Frames(40);
  EXPECT_EQ(world->activeSceneName(), PlayMenu::SCENE);
}

TEST_F(MenuFlowTest, TwoButtonsPressedTogetherLoadOnlyTheFirst) {
  Build("CampaignMenu");
  Build("Credits");
  Open(MainMenu::SCENE);
  ButtonAt("MainMenu/Buttons/PlayButton").Press();
  // No frame passes between the two presses, so the second request comes while the first is still
  // pending.
  ButtonAt("MainMenu/Row/CreditsButton").Press();
  // 90 frames are 1.5 s. A second load that had only been queued would have replaced the scene by
  // then.
  Frames(90);
  EXPECT_EQ(world->activeSceneName(), "CampaignMenu");
}

TEST_F(MenuFlowTest, TheTournamentWaitsForTheTutorialAndSaysComingWhenItIsNotBuilt) {
  Open(MainMenu::SCENE);
  engine::Button& tournament = ButtonAt("MainMenu/Buttons/PlayTournamentButton");
  EXPECT_FALSE(tournament.interactable());
  EXPECT_EQ(world->FindPath("MainMenu/Buttons/PlayTournamentButton/Label")->GetComponent<engine::Text>()->term(),
            "menu_tournament_coming");

  Build("Tournament");
  // The menu is opened again because its button was set up while the tournament scene was still
  // unknown.
  Open(MainMenu::SCENE);
  engine::Button& open = ButtonAt("MainMenu/Buttons/PlayTournamentButton");
  // A built scene makes the button usable even before the tutorial; the press itself is what gets
  // refused.
  ASSERT_TRUE(open.interactable());
  open.Press();
  Frames(45);
  EXPECT_EQ(world->activeSceneName(), MainMenu::SCENE) << "not before the tutorial";
  EXPECT_EQ(Notice(), "menu_tournament_locked");
  // Written while the menu is open and without reopening it, so the tutorial is looked up at the
  // press.
  engine::Store::Instance().SetInt(MainMenu::TUTORIAL_SEEN_KEY, 1);
  ButtonAt("MainMenu/Buttons/PlayTournamentButton").Press();
  Frames(45);
  EXPECT_EQ(world->activeSceneName(), "Tournament");
}

TEST_F(MenuFlowTest, ThePlayMenuAsksFirstAndItsYesGoesStraightToTheTournament) {
  Build("Tournament");
  Open(PlayMenu::SCENE);
  engine::SceneObject* question = world->FindPath("PlayMenu/AreYouSureForTournament");
  ASSERT_NE(question, nullptr);
  EXPECT_FALSE(question->activeSelf());
  ButtonAt("PlayMenu/PlayTournamentButtonCard/PlayTournamentButton").Press();
  // Long enough for a load to show itself, which proves that the button only asked the question.
  Frames(45);
  EXPECT_TRUE(question->activeSelf());
  EXPECT_EQ(world->activeSceneName(), PlayMenu::SCENE);
  ButtonAt("PlayMenu/AreYouSureForTournament/Plate/Continue").Press();
  // Through the overlay the switch would take about thirty frames; here one is enough.
  Frames(1);
  EXPECT_EQ(world->activeSceneName(), "Tournament") << "no overlay on this way in";
}
