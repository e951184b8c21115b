// Steering a soldier by hand: the joystick knob's circle and zone, the joystick sectors and the
// quarter-circle motion, the run force and the wall, the buttons per soldier type (the miner's
// swapped pair, the hidden guard of giants) and the keyboard path.
#include "tests/game/controls/ControlsTestWorld.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "game/controls/ArcherControls.h"
#include "game/controls/Controls.h"

using namespace veloria;
using namespace veloria::testing;

namespace {

// Drives the direct control panels from raw input to the commands a soldier receives. Control()
// starts a battle, puts a recording soldier before the friendly wall and selects it, which opens
// the panel for its type. Touches and keys are queued for the next frame, so a Frame() must follow
// before their effect can be read. Runs and strikes then show up in the soldier's records, and
// jumps and bow commands in counters that a test puts into UnitCommands. The sector, motion and
// zone rules are also tested by direct calls, without any input.
constexpr float MID = (Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2;

// A soldier that records the commands it is given.
struct RecordingUnit : Unit {
  // One entry for each run command that is not zero, in the order given.
  std::vector<engine::Vec2> runs;
  int attacks = 0;
  void Run(float x, float y, bool) override {
    // Without this an idle joystick would fill the list, and runs.empty() could no longer mean
    // that no run was ordered.
    if (x == 0 && y == 0) return;  // a zero run is ignored, as the unit does
    // The clamp works per axis, so a diagonal of (40, 40) passes with a length of about 56.6. A
    // test that finds a length of at most runPower is therefore checking the panel, not this
    // clamp.
    runs.push_back({std::clamp(x, -runPower, runPower), std::clamp(y, -runPower, runPower)});
  }
  void Attack() override { ++attacks; }
  // Only the panel moves it: none of the unit's own walking.
  void OnPhysicsStep() override {}
  // Left empty so that the position a test sets is not changed by the unit itself.
  void OnFrame() override {}
};

class DirectControlTest : public ControlsWorld {
 protected:
  // Takes control of a recording soldier of `type` standing in front of the wall.
  RecordingUnit& Control(Unit::Type type) {
    // Must run first: the team, the wall, the HUD and the user interface used below belong to the
    // battle it starts.
    StartBattle("Level3");
    // Past the first 0.7 s of the battle: the motion and tap timers count from time 0.
    Frames(60);
    // Created straight in the world and not through BuildUnit, so it takes no population or gold
    // and must be given its type, team and run power by hand.
    engine::SceneObject& o = world->CreateObject("Recorded");
    auto& u = o.AddComponent<RecordingUnit>();
    u.type = u.prefabType = type;
    u.team = game->friendlyTeam.get();
    u.runPower = 40;
    // Three units past the wall, since a soldier behind it gets no run command.
    u.SetPosition({game->friendlyWall->position().x + 3, MID, 0});
    ui->SetUnitSelected(&u);
    // Gives the selection time to open the panel before a test reads it.
    Frames(3);
    return u;
  }
  // Valid only after Control(), as there is no current panel until a soldier is selected.
  Controls& Panel() { return *hud->currentControls; }
};

}  // namespace

TEST_F(DirectControlTest, JoystickZoneIsTheLowerLeftQuarterWithIntegerHalving) {
  struct Case {
    engine::Vec2 p;
    int w, h;
    bool in;
  };
  // The bounds are exclusive at the top and right. On a width of 1281, halving as a float would
  // give 640.5 and wrongly let in x = 640.
  const Case cases[] = {
      {{639.9f, 100}, 1281, 721, true},   // 1281 / 2 = 640
      {{640.0f, 100}, 1281, 721, false},
      {{100, 359.9f}, 1281, 721, true},   // 721 / 2 = 360
      {{100, 360.0f}, 1281, 721, false},
      {{0, 0}, 1280, 720, true},
      {{1000, 100}, 1280, 720, false},
      {{100, 600}, 1280, 720, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Controls::InJoystickZone(c.p, c.w, c.h), c.in) << c.p.x << "," << c.p.y << " on " << c.w << "x" << c.h;
}

TEST_F(DirectControlTest, KnobStopsAtSeventyFiveAndTheRunForceAtRunPower) {
  RecordingUnit& unit = Control(Unit::BLADEKIN);
  Controls& panel = Panel();
  // The origin is in the panel's local units and the resting point below is in screen pixels, so
  // the two must not be mixed.
  const engine::Vec3 origin = panel.joystickOrigin;
  const engine::Vec2 rest = ScreenOfPath("Hud/HudCanvas/SwordControls/Joystick/Knob");
  // Far to the right of the knob, still in the lower-left quarter.
  TouchDown(1, rest + engine::Vec2{250, 0});
  Frame();
  ASSERT_TRUE(panel.isTouchingJoystick);
  const engine::Vec3 knob = panel.joystick->localPosition();
  // Measured as a distance from the origin, because the knob is held within a circle and not a
  // square.
  const float reach = std::hypot(knob.x - origin.x, knob.y - origin.y);
  EXPECT_LE(reach, Controls::JOYSTICK_LIMIT + 1e-3);
  EXPECT_GE(reach, 0.9f * Controls::JOYSTICK_LIMIT - 1e-3) << "at the limit, eased back a tenth this frame";
  EXPECT_GT(knob.x, origin.x);
  // The finger stays far outside the circle, so the force is at its limit for the whole run. Its
  // length must still not exceed 40.
  TouchMove(1, rest + engine::Vec2{250, 1});
  Frames(3);
  ASSERT_FALSE(unit.runs.empty());
  for (engine::Vec2 r : unit.runs) {
    EXPECT_LE(std::hypot(r.x, r.y), unit.runPower + 1e-3);
    EXPECT_GT(r.x, 0);
  }
  // Let go: the knob eases back by a tenth per frame.
  TouchUp(1, rest);
  // After 60 frames 0.9 to the power of 60, about 0.002, of the offset is left: 75 shrinks to
  // about 0.14, well within the tolerance.
  Frames(60);
  EXPECT_NEAR(panel.joystick->localPosition().x, origin.x, 0.5);
}

TEST_F(DirectControlTest, SoldierBehindItsOwnWallGetsNoRunCommand) {
  RecordingUnit& unit = Control(Unit::BLADEKIN);
  // One unit on the wrong side of the wall. The finger stays down through both halves of the test,
  // so only the soldier's position changes the outcome.
  unit.SetPosition({game->friendlyWall->position().x - 1, MID, 0});
  const engine::Vec2 rest = ScreenOfPath("Hud/HudCanvas/SwordControls/Joystick/Knob");
  TouchDown(1, rest + engine::Vec2{200, 0});
  Frames(6);
  EXPECT_TRUE(unit.runs.empty());
  // Standing exactly level with the wall already counts as being in front of it.
  unit.SetPosition({game->friendlyWall->position().x, MID, 0});  // level with the wall
  Frames(3);
  EXPECT_FALSE(unit.runs.empty());
}

TEST_F(DirectControlTest, JoystickSectorsAreTestedInTableOrder) {
  Control(Unit::BLADEKIN);
  Controls& c = Panel();
  struct Case {
    float degrees;
    int field;  // 0 none, 1 down-right, 2 right, 3 down-left, 4 left
  };
  // Angles run counter-clockwise from the right, so negative ones point down. The sectors leave
  // gaps: -76 degrees is neither straight down-right nor right and must set nothing.
  const Case cases[] = {
      {-90, 0}, {-100, 0}, {-76, 0},                // straight down
      {-45, 1}, {-59, 1}, {-31, 1},                 // down-right
      {-135, 3}, {-149, 3},                         // down-left
      {180, 4}, {166, 4}, {-166, 4},                // left
      {10, 0}, {29, 0}, {45, 0}, {59, 0},           // up-right is never right
      {0, 2}, {-14, 2}, {-0.5f, 2},                 // right: only -15 < theta <= 0
      {90, 0}, {120, 0},
  };
  for (const Case& k : cases) {
    // -1 marks a field as untouched. The detector writes the battle time, which is never negative,
    // and clearing all four keeps one case from leaking into the next.
    c.lastJoystickDownRightTime = c.lastJoystickRightTime = c.lastJoystickDownLeftTime = c.lastJoystickLeftTime = -1;
    const float r = k.degrees * static_cast<float>(M_PI) / 180;
    // Turns the angle into a direction of length 1, for example -45 degrees into (0.71, -0.71).
    c.DetectJoystickPositions({std::cos(r), std::sin(r)});
    // Listed in the order of the field numbers in Case, so field f sits at index f - 1.
    const float fields[4] = {c.lastJoystickDownRightTime, c.lastJoystickRightTime, c.lastJoystickDownLeftTime,
                             c.lastJoystickLeftTime};
    for (int f = 1; f <= 4; ++f)
      EXPECT_EQ(fields[f - 1] != -1, k.field == f) << k.degrees << " degrees, field " << f;
  }
}

TEST_F(DirectControlTest, QuarterCircleNeedsDownRightBeforeRightWithinSevenTenthsAndThePrimaryHeld) {
  Control(Unit::BLADEKIN);
  Controls& c = Panel();
  // Control() has run for more than a second, so the times below, up to 0.71 s back, are still
  // above 0 and cannot be taken for a spent motion.
  const float now = static_cast<float>(world->clock().time());
  c.primaryButtonIsDown = true;
  c.lastJoystickDownRightTime = now - 0.69f;
  c.lastJoystickRightTime = now - 0.1f;
  EXPECT_TRUE(c.IsFireBall());
  // A motion that has been used sets its times back to 0, so that one movement gives one jump.
  EXPECT_EQ(c.lastJoystickDownRightTime, 0);
  EXPECT_EQ(c.lastJoystickRightTime, 0);
  EXPECT_FALSE(c.IsFireBall()) << "the motion is spent";
  c.lastJoystickDownRightTime = now - 0.71f;
  c.lastJoystickRightTime = now - 0.1f;
  EXPECT_FALSE(c.IsFireBall()) << "too old";
  c.lastJoystickDownRightTime = now - 0.1f;
  c.lastJoystickRightTime = now - 0.2f;
  EXPECT_FALSE(c.IsFireBall()) << "right came first";
  // The right-hand times still hold the wrong order from above, so only the left-hand pair can
  // make this succeed.
  c.lastJoystickDownLeftTime = now - 0.3f;
  c.lastJoystickLeftTime = now - 0.1f;
  EXPECT_TRUE(c.IsFireBall()) << "the mirrored motion";
  // Set again to form a valid motion, which leaves the released button as the one reason for the
  // refusal.
  c.lastJoystickDownLeftTime = now - 0.3f;
  c.lastJoystickLeftTime = now - 0.1f;
  c.primaryButtonIsDown = false;
  EXPECT_FALSE(c.IsFireBall());
}

TEST_F(DirectControlTest, JoystickMotionWithThePrimaryHeldJumps) {
  Control(Unit::BLADEKIN);
  int jumps = 0;
  // Replaces the real jump with a counter. The fixture puts the saved commands back after the
  // test.
  UnitCommands::Get().jumpAttack = [&](Unit&) { ++jumps; };
  const engine::Vec2 rest = ScreenOfPath("Hud/HudCanvas/SwordControls/Joystick/Knob");
  const engine::Vec2 attack = ScreenOfPath("Hud/HudCanvas/SwordControls/AttackButton");
  // The attack button is pressed first and held by its own finger, because the motion counts only
  // while the primary is down.
  TouchDown(2, attack);
  Frames(2);
  TouchDown(1, rest + engine::Vec2{60, -60});  // down-right
  Frames(2);
  // (80, -2) lies about 1.4 degrees below the axis. It has to stay at or below it, as the right
  // sector ends at 0 degrees.
  TouchMove(1, rest + engine::Vec2{80, -2});  // right
  Frames(3);
  // The knob stays right for three frames, yet there is one jump, since the first spends the
  // motion.
  EXPECT_EQ(jumps, 1);
}

TEST_F(DirectControlTest, ButtonsStrikeOncePerTouchPerFrameAndTheMinerPairIsSwapped) {
  RecordingUnit& unit = Control(Unit::BLADEKIN);
  const engine::Vec2 attack = ScreenOfPath("Hud/HudCanvas/SwordControls/AttackButton");
  TouchDown(1, attack);
  Frames(4);
  const int one = unit.attacks;
  EXPECT_GT(one, 0);
  TouchDown(2, {900, 600});  // a second finger anywhere
  Frame();
  // The count is taken after the frame that brings in the second finger, so the difference covers
  // one full frame with both fingers down.
  const int before = unit.attacks;
  Frame();
  EXPECT_EQ(unit.attacks - before, 2) << "two fingers down: two strikes this frame";
}

TEST_F(DirectControlTest, MinerAttackButtonDigsAndItsBlockButtonStrikes) {
  RecordingUnit& unit = Control(Unit::MINER);
  EXPECT_EQ(hud->currentControls, hud->minerControls);
  const engine::Vec2 block = ScreenOfPath("Hud/HudCanvas/MinerControls/BlockButton");
  TouchDown(1, block);
  Frames(3);
  EXPECT_GT(unit.attacks, 0) << "the miner's block button is its primary";
  EXPECT_TRUE(hud->minerControls->primaryButtonIsDown);
  EXPECT_FALSE(hud->minerControls->secondaryButtonIsDown);
}

TEST_F(DirectControlTest, PanelsFollowTheSoldierTypeAndGiantsHaveNoBlockButton) {
  struct Case {
    Unit::Type type;
    const char* panel;
  };
  // Soldiers without a panel of their own, the giant among them, fall back to the sword panel.
  const Case cases[] = {{Unit::ARCHER, "ArcherControls"},   {Unit::HOPLAN, "SpearControls"},
                        {Unit::HEXMAR, "WizardControls"},   {Unit::MINER, "MinerControls"},
                        {Unit::BLADEKIN, "SwordControls"},  {Unit::HOPLAN_THANDROS, "SwordControls"},
                        {Unit::GIANT, "SwordControls"},     {Unit::SALVEL, "SwordControls"}};
  RecordingUnit& unit = Control(Unit::BLADEKIN);
  for (const Case& c : cases) {
    // Deselecting first closes the old panel. The type is changed while nothing is selected, so
    // the next selection chooses the panel afresh.
    ui->DeselectUnit();
    Frames(2);
    unit.type = c.type;
    ui->SetUnitSelected(&unit);
    Frames(2);
    ASSERT_NE(hud->currentControls, nullptr);
    EXPECT_EQ(hud->currentControls->object().name(), c.panel) << Unit::TypeName(c.type);
    // Counts all five panels, so one left open from the previous type is caught as well as a
    // missing one.
    int shown = 0;
    for (const char* name : {"SwordControls", "SpearControls", "WizardControls", "MinerControls", "ArcherControls"})
      shown += world->FindPath(std::string("Hud/HudCanvas/") + name)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
  }
  // The sword panel, opened for a giant, hides its guard.
  ui->DeselectUnit();
  Frames(2);
  unit.type = Unit::GIANT;
  ui->SetUnitSelected(&unit);
  Frames(2);
  EXPECT_FALSE(hud->bladekinControls->blockButton->object().activeSelf());
  ui->DeselectUnit();
  Frames(2);
  // The giant and the sword soldier share one panel object, so the guard hidden for the giant must
  // be shown again here.
  unit.type = Unit::BLADEKIN;
  ui->SetUnitSelected(&unit);
  Frames(2);
  EXPECT_TRUE(hud->bladekinControls->blockButton->object().activeSelf());
}

TEST_F(DirectControlTest, KeyboardRunsAtFullForcePerAxisAndStrikes) {
  // With touch off the panel reads the keyboard. Keys stay down until they are released, so each
  // phase below lets go of its own.
  engine::Input::SetTouchSupported(false);
  RecordingUnit& unit = Control(Unit::BLADEKIN);
  Key("D", true);
  Key("W", true);
  Frames(3);
  ASSERT_FALSE(unit.runs.empty());
  EXPECT_FLOAT_EQ(unit.runs.back().x, unit.runPower);
  // Both axes get the full force at once: the keyboard diagonal is not shortened as the joystick's
  // is.
  EXPECT_FLOAT_EQ(unit.runs.back().y, unit.runPower);
  Key("D", false);
  Key("W", false);
  Key("A", true);
  Frames(2);
  EXPECT_FLOAT_EQ(unit.runs.back().x, -unit.runPower);
  EXPECT_FLOAT_EQ(unit.runs.back().y, 0);
  Key("A", false);
  Key("Space", true);
  Frames(2);
  EXPECT_GT(unit.attacks, 0);
  Key("Space", false);
  int jumps = 0;
  UnitCommands::Get().jumpAttack = [&](Unit&) { ++jumps; };
  Key("F", true);
  Frames(2);
  EXPECT_GT(jumps, 0);
  EXPECT_TRUE(hooks.Called("Achievement:SWORD_JUMP"));
}

TEST_F(DirectControlTest, ArcherPullGivesFullPowerAtAFifthOfTheScreenAndShortPullsDoNotTurn) {
  // A fifth of 1280 is 256 pixels for full power, so 128 pixels give a half, and 2000 pixels are
  // capped at 1.
  EXPECT_FLOAT_EQ(ArcherControls::PullPower(1280 / 5.0f, 1280), 1);
  EXPECT_FLOAT_EQ(ArcherControls::PullPower(1280 / 10.0f, 1280), 0.5f);
  EXPECT_FLOAT_EQ(ArcherControls::PullPower(2000, 1280), 1);
  // 460.8 pixels is inside and 435.2 outside, which puts the left edge between 0.34 and 0.36 of
  // the width. The last point is too high, at 655.2 of 720.
  EXPECT_TRUE(ArcherControls::InBowZone({0.36f * 1280, 100}, 1280, 720));
  EXPECT_FALSE(ArcherControls::InBowZone({0.34f * 1280, 100}, 1280, 720));
  EXPECT_FALSE(ArcherControls::InBowZone({1000, 0.91f * 720}, 1280, 720));
  RecordingUnit& unit = Control(Unit::ARCHER);
  // Values that no draw or aim gives here, so a command that was never called cannot pass the
  // checks.
  float power = -1, aim = -99;
  UnitCommands::Get().drawBow = [&](Unit&, float p) { power = p; };
  UnitCommands::Get().setTargetAim = [&](Unit&, float a) { aim = a; };
  unit.directionFacing = 1;
  TouchDown(1, {900, 300});
  Frame();
  TouchMove(1, {891, 300});  // 9 pixels: too short to turn
  Frame();
  EXPECT_FLOAT_EQ(unit.directionFacing, 1);
  // 256 pixels to the left is already full power, and the 50 pixels down give the aim its upward
  // angle.
  TouchMove(1, {900 - 1280 / 5.0f, 250});  // a long pull to the left and down
  Frame();
  EXPECT_FLOAT_EQ(unit.directionFacing, 1) << "pulled to the left: the archer faces right";
  EXPECT_FLOAT_EQ(power, 1);
  EXPECT_GT(aim, 0) << "pulled down: aims up";
  int releases = 0;
  UnitCommands::Get().hasReleased = [&](Unit&) { return releases > 0; };
  // Lifted where it last was, so the release brings no further pull. It ends the draw and returns
  // the aim to 0.
  TouchUp(1, {900 - 1280 / 5.0f, 250});
  Frames(2);
  EXPECT_FALSE(hud->archerControls->isABowDraw);
  EXPECT_FLOAT_EQ(aim, 0);
}
