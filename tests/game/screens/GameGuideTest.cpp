// The guide screen: it opens on its first page alone, each page picked (by the arrows) shows
// alone and is a moment for the host's advert, the back button and Escape go straight to the
// main menu, and the credits open through the loading picture.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/screens/GameGuide.h"
#include "game/screens/InfoPages.h"
#include "tests/game/screens/CampaignScreensWorld.h"

namespace veloria::testing {
namespace {

struct GuideServices : ScreenServices {
  std::vector<std::string> calls;
  void AdCom() override { calls.push_back("AdCom"); }
  void AdHome() override { calls.push_back("AdHome"); }
  void LoadLevel(const std::string& name, bool loadingImage, float minimum) override {
    calls.push_back(name + (loadingImage ? " with picture" : " straight") + " " + std::to_string(minimum).substr(0, 3));
  }
};

class GameGuideTest : public CampaignScreensWorld {
 protected:
  void SetUp() override {
    CampaignScreensWorld::SetUp();
    Services::Set(&guideServices);
    GameGuide::Build(*world);
    Frame();
    Frame();
    guide = &Find<GameGuide>();
  }
  std::vector<engine::SceneObject*> Shown() {
    std::vector<engine::SceneObject*> shown;
    for (engine::SceneObject* p : guide->pages->pages) {
      EXPECT_EQ(p->tag(), GameGuide::PANEL_TAG);
      if (p->activeSelf()) shown.push_back(p);
    }
    return shown;
  }
  void Tap(const char* path) { world->FindPath(path)->GetComponent<engine::Button>()->Press(); }
  GuideServices guideServices;
  GameGuide* guide = nullptr;
};

}  // namespace

TEST_F(GameGuideTest, PagesShowOneAtATimeAndEachPickIsAnAdvertMoment) {
  ASSERT_EQ(Shown(), std::vector<engine::SceneObject*>{guide->defaultPanel});
  ASSERT_GT(guide->pages->pageCount(), 2);
  Tap("GameGuide/PageBar/NextPage");
  Tap("GameGuide/PageBar/NextPage");
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown().front(), guide->pages->pages[2]);
  EXPECT_EQ(guide->pages->currentPage, 2);
  Tap("GameGuide/PageBar/PreviousPage");
  EXPECT_EQ(Shown().front(), guide->pages->pages[1]);
  EXPECT_EQ(guideServices.calls, (std::vector<std::string>{"AdCom", "AdCom", "AdCom"}));
}

TEST_F(GameGuideTest, BackAndEscapeGoStraightToTheMenuAndTheCreditsThroughTheLoadingPicture) {
  Tap("GameGuide/BackButton");
  Press("Escape");
  Frame();
  Frame();
  Tap("GameGuide/CreditsButton");
  EXPECT_EQ(guideServices.calls, (std::vector<std::string>{"AdHome", "MainMenu straight 0.5", "AdHome",
                                                            "MainMenu straight 0.5", "Credits with picture 0.5"}));
}

}  // namespace veloria::testing
