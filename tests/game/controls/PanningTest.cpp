// The desktop ways to look along the battlefield: a drag on the field, the wheel, the arrow
// keys; none of them while a soldier is steered (the camera follows it) or behind the scroll.
#include "tests/game/controls/ControlsTestWorld.h"

#include "game/controls/DesktopControls.h"

using namespace veloria;
using namespace veloria::testing;

namespace {
class PanningTest : public ControlsWorld {};
constexpr float MID = (Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2;
}  // namespace

TEST_F(PanningTest, DragWheelAndArrowKeysMoveTheViewWithinItsBounds) {
  StartBattle("Level3");
  const float start = game->CameraX();
  ASSERT_FLOAT_EQ(start, game->cameraBounds.MinX());
  // Drag the field to the left by two world units: the view moves two units to the right.
  const engine::Vec2 a = ScreenOfWorld({start + 2, MID + 2, 0});
  const engine::Vec2 b = ScreenOfWorld({start, MID + 2, 0});
  TouchDown(1, a);
  Frame();
  TouchMove(1, b);
  Frame();
  TouchUp(1, b);
  Frame();
  EXPECT_NEAR(game->CameraX(), start + 2, 1e-3);
  Next([] { engine::Input::InjectMouseWheel(2); });
  Frame();
  EXPECT_NEAR(game->CameraX(), start + 2 + 2 * DesktopControls::WHEEL_STEP, 1e-3);
  const float before = game->CameraX();
  Key("Left", true);
  Frames(30);
  Key("Left", false);
  Frame();
  EXPECT_LT(game->CameraX(), before);
  // Never past the left end.
  Key("Left", true);
  Frames(300);
  EXPECT_FLOAT_EQ(game->CameraX(), game->cameraBounds.MinX());
}

TEST_F(PanningTest, NoPanWhileASoldierIsSteeredOrBehindTheScroll) {
  StartBattle("Level3", false);
  const float start = game->CameraX();
  Next([] { engine::Input::InjectMouseWheel(3); });
  Frame();
  EXPECT_FLOAT_EQ(game->CameraX(), start) << "behind the scroll";
  game->hud->startOfGameScroll->Close();
  Frame();
  Unit* soldier = Soldier(Unit::BLADEKIN, game->CameraX(), MID);
  ui->SetUnitSelected(soldier);
  Frames(60);
  const float followed = game->CameraX();
  Next([] { engine::Input::InjectMouseWheel(3); });
  Frame();
  EXPECT_NEAR(game->CameraX(), followed, 0.05) << "the camera stays with the soldier";
}
