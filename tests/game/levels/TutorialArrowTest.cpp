// The arrow of the lessons and the stance tips on the battle's real HUD: it is aimed from its
// origin at the target and stops short of it, it goes by itself once nothing keeps pointing,
// and the attack and defend tips point it at their buttons through the game's own hooks.
#include <cmath>

#include "engine/ui/Toggle.h"
#include "game/controls/Hud.h"
#include "game/levels/tutorial/LessonHud.h"
#include "game/levels/tutorial/TutorialArrow.h"
#include "game/services/GameHooks.h"
#include "tests/game/levels/LessonWorld.h"

namespace veloria::testing {
namespace {

class TutorialArrowTest : public LessonWorld {
 protected:
  TutorialArrow& Arrow() { return *TutorialArrow::instance; }
  GameHooks gameHooks;  // the game's own hooks, outliving the battle's world
};

TEST_F(TutorialArrowTest, IsAimedFromItsOriginAndStopsShortOfTheTarget) {
  Start("Level3", true);
  ASSERT_NE(TutorialArrow::instance, nullptr);
  EXPECT_FALSE(Arrow().IsShown());
  Arrow().hasOrigin = true;
  Arrow().originPosition = {1, 1, 0};
  Arrow().PointAt({4, 5, 0}, 2, 0.1f);  // from the origin: (3, 4), five long
  EXPECT_TRUE(Arrow().IsShown());
  EXPECT_NEAR(Arrow().rotation(), std::atan2(4.0, 3.0) * 180 / 3.14159265358979, 1e-3);
  const float d = 2 * TutorialArrow::DISTANCE_SCALE;
  EXPECT_NEAR(Arrow().position().x, 4 - 0.6f * d, 1e-4);
  EXPECT_NEAR(Arrow().position().y, 5 - 0.8f * d, 1e-4);
}

TEST_F(TutorialArrowTest, GoesByItselfOnceNothingKeepsPointing) {
  Start("Level3", true);
  Run(0.1);
  Arrow().PointAt({3, 0, 0}, 1, 0.1f);
  Run(0.05);
  EXPECT_TRUE(Arrow().IsShown());
  Run(0.1);
  EXPECT_FALSE(Arrow().IsShown());
  // Kept pointing every frame, it stays.
  player = [this] { Arrow().PointAt({3, 0, 0}, 1, 0.1f); };
  Run(1);
  EXPECT_TRUE(Arrow().IsShown());
}

TEST_F(TutorialArrowTest, TheStanceTipsPointItAtTheirButtons) {
  Start("Level3", true);
  BattleHooks::Set(&gameHooks);
  Run(0.1);
  Hud& hud = *Hud::instance;
  struct Case {
    const char* tip;
    void (Level::*show)();
    engine::Toggle* button;
  };
  const Case cases[] = {{"tip_attack", &Level::ShowAttackTip, hud.attackButton},
                        {"tip_defend", &Level::ShowDefendTip, hud.defendButton}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    (Level::instance->*c.show)();
    EXPECT_EQ(Level::instance->currentMessage, c.tip);
    ASSERT_TRUE(Arrow().IsShown());
    engine::Vec3 button;
    ASSERT_TRUE(lesson::CentreOf(&c.button->object(), button));
    // The tip lies on the way to the button, short of it by the scaled distance.
    const float dx = button.x - Arrow().position().x, dy = button.y - Arrow().position().y;
    EXPECT_NEAR(std::hypot(dx, dy), 1.5f * TutorialArrow::DISTANCE_SCALE, 1e-3);
    // The tip's time to live is a second; the tip's own message goes after four.
    Run(1.2);
    EXPECT_FALSE(Arrow().IsShown());
    Run(3);
    Level::instance->currentMessage.clear();
  }
}

}  // namespace
}  // namespace veloria::testing
