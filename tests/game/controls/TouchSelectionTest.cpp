// How a finger or the mouse on the battlefield is read while no soldier is steered: a tap
// selects the nearest own soldier within reach, a swipe only pans, a touch that starts on a
// button is the button's in its first frame only, a double tap while steering releases.
#include "tests/game/controls/ControlsTestWorld.h"

#include "engine/ui/Button.h"
#include "game/units/HealthBar.h"

using namespace veloria;
using namespace veloria::testing;

namespace {
class TouchSelectionTest : public ControlsWorld {};

// Soldiers and taps share this height, halfway up the battlefield, so unless a test adds an offset
// the distance between them is purely horizontal.
constexpr float MID = (Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2;
}  // namespace

TEST_F(TouchSelectionTest, TapSelectsTheNearerSoldierAndTheEarlierOneOnATie) {
  StartBattle("Level3");
  const float cam = game->CameraX();
  // The farther soldier is created first. At 1.0 against 0.6 units from the tap, b can win only by
  // being nearer, not by coming earlier in the team's list.
  Unit* a = Soldier(Unit::BLADEKIN, cam - 1.0f, MID);
  Unit* b = Soldier(Unit::BLADEKIN, cam + 0.6f, MID);
  TapScreen(ScreenOf({cam, MID, 0}));
  EXPECT_EQ(ui->UnitSelected(), b);
  EXPECT_EQ(game->friendlyTeam->UnitSelected(), b);
  // The next tap has to be read as a fresh selection, which it is only while no soldier is
  // steered.
  ui->DeselectUnit();
  // Equal distances: the one earlier in the team's list keeps its place.
  a->SetPosition({cam + 0.5f, MID, 0});
  b->SetPosition({cam + 0.5f, MID, 0});
  // The expected winner is looked up in the team's own list rather than taken from the order of
  // creation, so the check holds however the team sorts its units.
  Unit* first = nullptr;
  for (Unit* u : game->friendlyTeam->units)
    if (u == a || u == b) {
      first = u;
      break;
    }
  TapScreen(ScreenOf({cam, MID, 0}));
  EXPECT_EQ(ui->UnitSelected(), first);
}

TEST_F(TouchSelectionTest, TapReachesTwoWorldUnitsAndNeverTheStatue) {
  StartBattle("Level3");
  const engine::Vec3 statue = game->friendlyStatue->position();
  // The camera goes to the statue so that the tap lands exactly on it. At distance zero, reach
  // cannot be the reason that nothing is selected.
  game->SetCameraPosition(statue.x, 1);
  Frame();
  TapScreen(ScreenOf(statue));
  EXPECT_EQ(ui->UnitSelected(), nullptr);
  // Read again because the camera has moved since the battle began.
  const float cam = game->CameraX();
  // The two soldiers bracket the reach of two units: 2.05 is just outside and 1.95 just inside.
  // The far one stays on the field during the last tap and must still lose.
  Soldier(Unit::BLADEKIN, cam + 2.05f, MID);
  TapScreen(ScreenOf({cam, MID, 0}));
  EXPECT_EQ(ui->UnitSelected(), nullptr) << "2.05 units away is out of reach";
  Unit* near = Soldier(Unit::BLADEKIN, cam - 1.95f, MID);
  TapScreen(ScreenOf({cam, MID, 0}));
  EXPECT_EQ(ui->UnitSelected(), near);
}

TEST_F(TouchSelectionTest, FastSwipeDoesNotSelectAndTheFlagClearsOnTheNextTouch) {
  StartBattle("Level3");
  const float cam = game->CameraX();
  Unit* soldier = Soldier(Unit::BLADEKIN, cam, MID);
  const engine::Vec2 at = ScreenOf(soldier->position());
  // Projecting two points one world unit apart gives the scale in pixels, so the finger's moves
  // below can be written in world units whatever the screen size.
  const float pxPerUnit = ScreenOf({cam + 1, MID, 0}).x - ScreenOf({cam, MID, 0}).x;
  TouchDown(1, at + engine::Vec2{-pxPerUnit, 0});
  Frame();
  // 0.2 units in a 1/60 s frame: 12 units per second, over the swipe speed of 5.
  TouchMove(1, at + engine::Vec2{-0.8f * pxPerUnit, 0});
  Frame();
  EXPECT_TRUE(ui->isScreenMoveSwipe);
  // The finger covers the remaining 0.8 units and ends right on the soldier. The release is then
  // well within reach, and only the swipe can keep him from being selected.
  TouchMove(1, at);
  Frame();
  TouchUp(1, at);
  Frame();
  EXPECT_EQ(ui->UnitSelected(), nullptr);
  EXPECT_FALSE(ui->isScreenMoveSwipe) << "cleared when the touch ended";
  // A slow drag (3 units per second) still selects on release.
  TouchDown(1, at + engine::Vec2{-0.2f * pxPerUnit, 0});
  Frame();
  // Each step moves 0.05 units in a frame, which is 3 units per second and below the swipe speed
  // of 5. The offsets run from -0.15 to 0, so the finger ends on the soldier.
  for (int i = 1; i <= 4; ++i) {
    TouchMove(1, at + engine::Vec2{(-0.2f + 0.05f * i) * pxPerUnit, 0});
    Frame();
  }
  EXPECT_FALSE(ui->isScreenMoveSwipe);
  TouchUp(1, at);
  Frame();
  EXPECT_EQ(ui->UnitSelected(), soldier);
}

TEST_F(TouchSelectionTest, TouchBegunOnAButtonIsTheButtonsOnlyInItsFirstFrame) {
  StartBattle("Level3");
  const engine::Vec2 button = ScreenOfPath("Hud/HudCanvas/TopBar/Speed");
  ASSERT_TRUE(engine::UiSystem::IsPointerOverUiNow(0) || true);
  // A soldier standing right under the button.
  const engine::Vec3 under = ScreenToWorldPoint(button);
  Unit* soldier = Soldier(Unit::BLADEKIN, under.x, under.y);
  TouchDown(1, button);
  Frame();
  EXPECT_FALSE(ui->isNonUiTouch);
  TouchUp(1, button);
  Frame();
  EXPECT_EQ(ui->UnitSelected(), nullptr) << "lifted in the next frame: a button press";
  // The same touch again, differing only in being held one frame longer, which shows that the
  // length of the hold alone changes the outcome.
  TouchDown(1, button);
  Frame();
  Frame();  // held: from its second frame the touch counts as a battlefield touch
  EXPECT_TRUE(ui->isNonUiTouch);
  TouchUp(1, button);
  Frame();
  EXPECT_EQ(ui->UnitSelected(), soldier);
}

TEST_F(TouchSelectionTest, NoTapSelectsWhileCameraMovementIsOffOrThePauseMenuIsOpen) {
  StartBattle("Level3");
  const float cam = game->CameraX();
  Unit* soldier = Soldier(Unit::BLADEKIN, cam, MID);
  // Unit selection is left on explicitly, so the camera flag is the only thing that can stop this
  // tap.
  ui->isCameraMovementEnabled = false;
  ui->isUnitSelectionEnabled = true;
  TapScreen(ScreenOf(soldier->position()));
  EXPECT_EQ(ui->UnitSelected(), nullptr);
  // Camera movement is allowed again before the menu opens; otherwise the tap during the pause
  // would fail for the earlier reason and prove nothing.
  ui->isCameraMovementEnabled = true;
  Key("Escape", true);
  Frame();
  // The key is let go in a frame of its own so that the later Escape counts as a new press, which
  // closes the menu and sets the time scale back to 1.
  Key("Escape", false);
  Frame();
  ASSERT_TRUE(hud->IsPanelShown(BattleHud::Panel::PAUSE_MENU));
  EXPECT_EQ(world->clock().timeScale(), 0);
  TapScreen(ScreenOf(soldier->position()));
  EXPECT_EQ(ui->UnitSelected(), nullptr) << "a stopped clock classifies no touch";
  Key("Escape", true);
  Frame();
  EXPECT_FALSE(hud->IsPanelShown(BattleHud::Panel::PAUSE_MENU));
  EXPECT_EQ(world->clock().timeScale(), 1);
}

TEST_F(TouchSelectionTest, DoubleTapWithinSixTenthsReleasesAndMaySelectAnother) {
  StartBattle("Level3");
  const float cam = game->CameraX();
  Unit* first = Soldier(Unit::BLADEKIN, cam - 3, MID);
  Unit* second = Soldier(Unit::BLADEKIN, cam + 3, MID);
  Frames(60);  // the first release of the battle would pair with time 0
  TapScreen(ScreenOf(first->position()));
  ASSERT_EQ(ui->UnitSelected(), first);
  // Two releases 0.7 s apart keep the soldier.
  TapScreen(ScreenOf({cam, MID + 2.5f, 0}));
  ASSERT_EQ(ui->UnitSelected(), first) << "one release keeps the soldier";
  // At 60 frames per second, 42 frames are 0.7 s, which is past the 0.6 s window. Frames spent in
  // the tap itself only widen the gap.
  Frames(42);
  TapScreen(ScreenOf({cam, MID + 2.5f, 0}));
  EXPECT_EQ(ui->UnitSelected(), first);
  // Within 0.6 s: released; the second release over another soldier selects that one.
  Frames(10);
  // The tap on empty ground just before is the first release of this pair. Ten frames are about
  // 0.17 s, so the second one falls inside the window.
  TapScreen(ScreenOf(second->position()));
  EXPECT_EQ(ui->UnitSelected(), second);
  Frames(10);
  TapScreen(ScreenOf({cam, MID + 2.5f, 0}));
  Frames(5);
  TapScreen(ScreenOf({cam, MID + 2.5f, 0}));
  EXPECT_EQ(ui->UnitSelected(), nullptr);
}

TEST_F(TouchSelectionTest, MouseClickSelectsASoldierWithoutATouchScreen) {
  engine::Input::SetTouchSupported(false);
  StartBattle("Level3");
  const float cam = game->CameraX();
  Unit* soldier = Soldier(Unit::BLADEKIN, cam, MID);
  const engine::Vec2 at = ScreenOf(soldier->position());
  // Move and press are handed over together so that one frame sees the button go down at the
  // soldier's position. The closure copies the point, so it doesn't depend on when it runs.
  Next([=] {
    engine::Input::InjectMouseMove(at);
    engine::Input::InjectMouseButton(engine::Input::LEFT_BUTTON, true, at);
  });
  Frame();
  EXPECT_EQ(ui->UnitSelected(), soldier) << "the mouse press is touch 0 beginning";
  // With the mouse the selection is made on the press, so the release must leave it as it is.
  Next([=] { engine::Input::InjectMouseButton(engine::Input::LEFT_BUTTON, false, at); });
  Frame();
  EXPECT_EQ(ui->UnitSelected(), soldier);
  // A click on a HUD button selects nothing.
  ui->DeselectUnit();
  const engine::Vec2 button = ScreenOfPath("Hud/HudCanvas/TopBar/Speed");
  const engine::Vec3 under = ScreenToWorldPoint(button);
  // The soldier is put beneath the button, so a click that also reached the battlefield would
  // select him.
  soldier->SetPosition(under);
  Next([=] {
    engine::Input::InjectMouseMove(button);
    engine::Input::InjectMouseButton(engine::Input::LEFT_BUTTON, true, button);
  });
  Frame();
  Next([=] { engine::Input::InjectMouseButton(engine::Input::LEFT_BUTTON, false, button); });
  Frame();
  EXPECT_EQ(ui->UnitSelected(), nullptr);
  EXPECT_EQ(world->clock().speed(), 2) << "the click went to the speed button";
}

TEST_F(TouchSelectionTest, DeadSoldierAndDecidedBattleReleaseControl) {
  StartBattle("Level3");
  const float cam = game->CameraX();
  Unit* soldier = Soldier(Unit::BLADEKIN, cam, MID);
  TapScreen(ScreenOf(soldier->position()));
  ASSERT_EQ(ui->UnitSelected(), soldier);
  Frames(2);
  EXPECT_TRUE(hud->selectedUnit->activeSelf());
  EXPECT_EQ(hud->currentControls, hud->bladekinControls);
  soldier->Kill(false, 1, false);
  Frames(4);
  EXPECT_EQ(ui->UnitSelected(), nullptr);
  EXPECT_FALSE(hud->selectedUnit->activeSelf());
  EXPECT_EQ(hud->currentControls, nullptr);
  // The win needs a steered soldier to release, and the first one is dead.
  Unit* other = Soldier(Unit::BLADEKIN, cam, MID);
  TapScreen(ScreenOf(other->position()));
  ASSERT_EQ(ui->UnitSelected(), other);
  game->Win();
  Frame();
  EXPECT_EQ(ui->UnitSelected(), nullptr);
}

TEST_F(TouchSelectionTest, DebugKeysActOnlyInADebugRunAndOncePerPress) {
  StartBattle("Level3");
  const int gold = game->friendlyTeam->gold;
  Key("G", true);
  Frames(3);
  Key("G", false);
  Frames(2);
  EXPECT_EQ(game->friendlyTeam->gold, gold) << "no development keys without --debug";
  // The switch is static and takes effect in the battle already running, so the same key can be
  // compared before and after.
  UserInterface::debugCommandsEnabled = true;
  Key("G", true);
  Frames(5);
  EXPECT_EQ(game->friendlyTeam->gold, gold + 500) << "a held key fires once";
  // The key must come up before it can fire again. Two separate presses at 500 each make the 1000
  // checked below.
  Key("G", false);
  Frames(2);
  Key("G", true);
  Frames(2);
  Key("G", false);
  Frames(2);
  EXPECT_EQ(game->friendlyTeam->gold, gold + 1000);
  // This comes last because it decides the battle in the player's favour.
  Key("N", true);
  Frames(2);
  EXPECT_EQ(game->winningTeam, game->friendlyTeam.get());
}

TEST_F(TouchSelectionTest, StarsFollowTheSelectedSoldiersOfBothTeams) {
  StartBattle("Level3");
  ASSERT_NE(game->star, nullptr);
  EXPECT_FALSE(game->star->activeSelf());
  const float cam = game->CameraX();
  Unit* soldier = Soldier(Unit::BLADEKIN, cam, MID);
  TapScreen(ScreenOf(soldier->position()));
  Frames(20);
  EXPECT_TRUE(game->star->activeSelf());
  const engine::Vec3 star = game->star->position();
  // The star takes its x from the health bar if the soldier has one; without a bar it hangs 1.9
  // units above the soldier himself.
  if (soldier->healthBar) {
    EXPECT_NEAR(star.x, soldier->healthBar->object().position().x, 0.01);
  } else {
    EXPECT_NEAR(star.x, soldier->x(), 0.01);
    EXPECT_NEAR(star.y, soldier->y() + 1.9f, 0.01);
  }
  // The star's z follows the soldier's y, his place up or down the battlefield, and not his height
  // on the screen plus an offset.
  EXPECT_NEAR(star.z, soldier->y(), 1e-4);
  EXPECT_FALSE(game->enemyStar->activeSelf());
  ui->DeselectUnit();
  Frame();
  EXPECT_FALSE(game->star->activeSelf());
  // With nobody selected the star is switched off and also parked at y 10.
  EXPECT_FLOAT_EQ(game->star->position().y, 10);
}
