/*
 * Steers the selected soldier from the on-screen joystick, two buttons and the keyboard.
 * OnPhysicsStep copies the buttons into the two held flags and does the running and the key
 * actions; OnFrame acts on those flags, moves the knob and passes its direction to
 * DetectJoystickPositions. That method only notes when certain directions were last seen, and
 * IsFireBall later compares the times to recognise the motion. The soldier is looked up again in
 * each step and frame, so control ends as soon as it dies or is deselected.
 */
#include "game/controls/Controls.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ai/MinerAi.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/controls/Hud.h"
#include "game/controls/UnitCommands.h"
#include "game/controls/UserInterface.h"
#include "game/units/Miner.h"
#include "game/units/Unit.h"

namespace veloria {

using engine::Input;
using engine::Vec2;

namespace {

float Now() { return static_cast<float>(engine::Clock::Now()); }

bool Within(float theta, float a) { return std::fabs(theta - a) < Controls::SECTOR_HALF_WIDTH; }

// Shortens a longer vector but keeps its direction: (30, 40) has length 50, so a limit of 1 gives
// (0.6, 0.8). Shorter vectors, zero included, pass unchanged, so there is no division by zero.
Vec2 ClampLength(Vec2 v, float limit) {
  const float length = std::hypot(v.x, v.y);
  return length > limit ? v * (limit / length) : v;
}

bool HasBlockButton(Unit::Type type) {
  return type != Unit::GIANT && type != Unit::GIANT_LEADER && type != Unit::SALVEL;
}

// Null both for a unit whose AI is not a MinerAi and for a miner that has no mine at present.
Mine* CurrentMine(Unit& unit) {
  auto* ai = dynamic_cast<MinerAi*>(unit.ai.get());
  return ai ? ai->currentMine : nullptr;
}

// Miner.MineGold(current mine) when the miner's AI has a current mine; false otherwise.
bool DigIfAtMine(Unit& unit) {
  auto* miner = dynamic_cast<Miner*>(&unit);
  Mine* mine = CurrentMine(unit);
  if (!miner || !mine) return false;
  miner->MineGold(mine);
  return true;
}

// The controlled soldier stands level with or in front of its own wall.
bool InFrontOfOwnWall(Unit& unit) {
  Team* team = unit.team;
  if (!team || !team->wall) return true;
  const float d = static_cast<float>(team->direction);
  // Multiplying both sides by the direction lets one comparison serve both teams. With direction
  // -1 and a wall at 20, a soldier at 18 gives -18 >= -20 and counts as in front.
  return unit.x() * d >= team->wall->position().x * d;
}

}  // namespace

Unit* Controls::Controlled() {
  Unit* unit = UserInterface::instance ? UserInterface::instance->UnitSelected() : nullptr;
  return unit && unit->health > 0 ? unit : nullptr;
}

void Controls::OnStart() {
  if (joystick) joystickOrigin = joystick->localPosition();
  started_ = true;
}

// A button held when the panel was last in use must not act on the next soldier, so both flags
// start cleared.
void Controls::OnEnable() {
  primaryButtonIsDown = false;
  secondaryButtonIsDown = false;
  Unit* unit = UserInterface::instance ? UserInterface::instance->UnitSelected() : nullptr;
  if (unit && blockButton) blockButton->object().SetActive(HasBlockButton(unit->type));
}

bool Controls::InJoystickZone(Vec2 screen, int screenWidth, int screenHeight) {
  return screen.x < static_cast<float>(screenWidth / 2) && screen.y < static_cast<float>(screenHeight / 2);
}

// Down-right at 10.0 and right at 10.3 count at 10.5, since 0.5 is below FIRE_BALL_WINDOW. The
// left side works the same way. A match sets both times to 0, which fails the strict comparison,
// so one motion fires once even when several fingers ask in the same frame.
bool Controls::IsFireBall() {
  if (!primaryButtonIsDown) return false;
  const float now = Now();
  if (lastJoystickDownRightTime < lastJoystickRightTime && now - lastJoystickDownRightTime < FIRE_BALL_WINDOW) {
    lastJoystickDownRightTime = 0;
    lastJoystickRightTime = 0;
    return true;
  }
  if (lastJoystickDownLeftTime < lastJoystickLeftTime && now - lastJoystickDownLeftTime < FIRE_BALL_WINDOW) {
    lastJoystickDownLeftTime = 0;
    lastJoystickLeftTime = 0;
    return true;
  }
  return false;
}

// Angles are in degrees, with 0 to the right and -90 straight down. Directions that match no
// recorded sector leave the earlier times alone, so the knob may pass through them during the
// motion.
void Controls::DetectJoystickPositions(Vec2 dir) {
  const float theta = static_cast<float>(std::atan2(dir.y, dir.x) * 180.0 / M_PI);
  const float now = Now();
  // The order matters: the first sector that holds decides.
  if (Within(theta, -90)) return;
  if (Within(theta, -45)) {
    lastJoystickDownRightTime = now;
    return;
  }
  if (Within(theta, -135)) {
    lastJoystickDownLeftTime = now;
    return;
  }
  // atan2 reports straight left as 180 or just above -180, depending on the side, so both ends are
  // tested.
  if (Within(theta, 180) || Within(theta, -180)) {
    lastJoystickLeftTime = now;
    return;
  }
  // This sector takes the angles between 0 and 30 before the test for 0 is reached. An angle of 10
  // records nothing, while exactly 0 is 15 away, falls through and is noted as right.
  if (Within(theta, 15)) return;
  if (Within(theta, 45)) return;
  if (Within(theta, 0)) lastJoystickRightTime = now;
}

// The knob is clamped but the result is not: a finger 150 units to the right puts the knob at 75
// and returns (150, 0). Without a joystick or a parent, or when the point cannot be converted, the
// result is zero.
Vec2 Controls::MoveKnobTo(Vec2 screen) {
  if (!joystick || !joystick->parent()) return {};
  Vec2 local;
  if (!engine::UiLayout::ScreenToLocal(*joystick->parent(), screen, local)) return {};
  const Vec2 origin = joystickOrigin.xy();
  const Vec2 offset = local - origin;
  const Vec2 placed = origin + ClampLength(offset, JOYSTICK_LIMIT);
  joystick->SetLocalPosition({placed.x, placed.y, joystickOrigin.z});
  return offset;
}

Vec2 Controls::JoystickOffset() const {
  if (!joystick) return {};
  // The rest position comes from the HUD's current panel when there is one, and from this panel
  // otherwise.
  const Controls* current = Hud::instance && Hud::instance->currentControls ? Hud::instance->currentControls : this;
  return ClampLength(joystick->localPosition().xy() - current->joystickOrigin.xy(), 1);
}

// For a miner the attack button sets the secondary flag, so it leads through SecondaryAction to
// digging, and the block button leads to Attack.
void Controls::ReadButtons(Unit& unit) {
  const bool primary = attackButton && attackButton->IsPressed();
  const bool secondary = blockButton && blockButton->IsPressed();
  if (unit.type == Unit::MINER) {
    primaryButtonIsDown = secondary;
    secondaryButtonIsDown = primary;
  } else {
    primaryButtonIsDown = primary;
    secondaryButtonIsDown = secondary;
  }
}

void Controls::SecondaryAction(Unit& unit) {
  switch (unit.type) {
    case Unit::MINER:
      if (!DigIfAtMine(unit)) unit.Block();
      return;
    case Unit::HEXMAR:
      UnitCommands::CastSummon(unit);
      return;
    default:
      unit.Block();
      return;
  }
}

// Opposite keys do not cancel: with D and A both held, A wins. D with W gives (0.71, 0.71), so a
// diagonal is no longer than a straight direction.
Vec2 Controls::KeyboardDirection() {
  Vec2 d;
  if (Input::GetKey("D")) d.x = 1;
  if (Input::GetKey("A")) d.x = -1;
  if (Input::GetKey("W")) d.y = 1;
  if (Input::GetKey("S")) d.y = -1;
  const float length = std::hypot(d.x, d.y);
  return length > 0 ? d * (1 / length) : d;
}

void Controls::OnPhysicsStep() {
  Unit* unit = Controlled();
  if (!unit) return;
  ReadButtons(*unit);
  const float power = unit->runPower;
  if (isTouchingJoystick) {
    const Vec2 offset = JoystickOffset();
    if (InFrontOfOwnWall(*unit)) unit->Run(offset.x * power, offset.y * power, true);
  }
  // A device with a touch screen steers by touch only; the desktop also has the keyboard.
  if (Input::touchSupported()) return;
  const Unit::Type type = unit->type;
  if (Input::GetKey("Q")) {
    if (type == Unit::MINER) {
      unit->Attack();
    } else if (type == Unit::HEXMAR) {
      UnitCommands::CastSummon(*unit);
    } else {
      unit->Block();
    }
  }
  if (Input::GetKey("Space")) {
    // A miner digs when it has a current mine and strikes otherwise; for other types the first
    // test already leads to Attack.
    if (type != Unit::MINER || !DigIfAtMine(*unit)) unit->Attack();
  }
  if (Input::GetKey("F")) {
    if (type == Unit::BLADEKIN) {
      BattleHooks::Get().UnlockAchievement("SWORD_JUMP");
      UnitCommands::JumpAttack(*unit);
    } else if (type == Unit::HOPLAN_THANDROS || type == Unit::HOPLAN) {
      UnitCommands::ThrowSpear(*unit);
      BattleHooks::Get().UnlockAchievement("THROW_A_SPEAR");
    }
  }
  const Vec2 d = KeyboardDirection();
  if (InFrontOfOwnWall(*unit)) unit->Run(d.x * 100 * power, d.y * 100 * power, true);
}

void Controls::OnFrame() {
  // With the clock stopped, held buttons and joystick touches have no effect.
  if (engine::Clock::Scale() == 0) return;
  Unit* unit = Controlled();
  if (!unit) return;
  if (unit->type == Unit::HEXMAR) {
    if (primaryCooldown) primaryCooldown->SetFillAmount(1 - UnitCommands::StunCooldown(*unit));
    if (secondaryCooldown) secondaryCooldown->SetFillAmount(1 - UnitCommands::SummonCooldown(*unit));
  }
  // The touch path runs over every finger, and on the desktop over the mouse (finger 0).
  isTouchingJoystick = false;
  const int w = engine::Screen::width(), h = engine::Screen::height();
  for (const engine::Touch& touch : Input::touches()) {
    const Unit::Type type = unit->type;
    if ((type == Unit::HOPLAN_THANDROS || type == Unit::HOPLAN) && IsFireBall()) UnitCommands::ThrowSpear(*unit);
    if (type == Unit::BLADEKIN && IsFireBall()) UnitCommands::JumpAttack(*unit);
    // This sits inside the touch loop, so a held button acts once for each touch in the list and
    // not at all when there is none. The flags date from the latest physics step.
    if (primaryButtonIsDown) {
      unit->Attack();
    } else if (secondaryButtonIsDown) {
      SecondaryAction(*unit);
    }
    if (InJoystickZone(touch.position, w, h)) {
      // The unclamped offset is enough here, because only its angle is used.
      DetectJoystickPositions(MoveKnobTo(touch.position));
      isTouchingJoystick = true;
    }
  }
}

}  // namespace veloria
