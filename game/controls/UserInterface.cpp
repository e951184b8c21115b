/*
 * Turns taps into a controlled soldier and runs the work around that choice in each phase of the
 * frame. SetUnitSelected is the one place that changes the selection, and it passes it on to the
 * friendly team, from which the star reads it. The frame judges touches while nobody is selected,
 * the physics step shows the soldier's controls or polls the development keys, and the late frame
 * moves the camera. OnStart hooks the hub into the unit services and OnDestroy puts the former
 * hooks back.
 */
#include "game/controls/UserInterface.h"

#include "game/modes/nights/EndlessRotlings.h"

#include <cmath>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/RendererComponent.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/TeamSweep.h"
#include "game/controls/ArcherControls.h"
#include "game/controls/Controls.h"
#include "game/controls/Hud.h"
#include "game/controls/ScreenPoints.h"
#include "game/units/HealthBar.h"
#include "game/units/Unit.h"
#include "game/units/UnitServices.h"

namespace veloria {

using engine::Input;
using engine::TouchPhase;

namespace {

bool Paused() { return engine::Clock::Scale() == 0; }
Team* Friendly() { return Game::instance ? Game::instance->friendlyTeam.get() : nullptr; }
Team* Enemy() { return Game::instance ? Game::instance->enemyTeam.get() : nullptr; }

bool TouchZeroEnded() { return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::ENDED; }

}  // namespace

void UserInterface::SetUnitSelected(Unit* unit) {
  unitSelected_ = unit;
  if (Team* team = Friendly()) team->SetUnitSelected(unit);
}

void UserInterface::OnStart() {
  ClaimInstance(this);
  // Units ask for the hub and the controlled soldier through their services (given back as
  // they were when the battle ends).
  previousHasControlHub_ = UnitServices::Get().hasControlHub;
  previousUnitUnderControl_ = UnitServices::Get().unitUnderControl;
  hooksInstalled_ = true;
  // The hooks capture nothing and look up the current instance on each call, so without a hub they
  // answer false and null.
  UnitServices::Get().hasControlHub = [] { return instance != nullptr; };
  UnitServices::Get().unitUnderControl = [] { return instance ? instance->UnitSelected() : nullptr; };
  previousProjectileShot_ = UnitServices::Get().projectileShotUnderControl;
  UnitServices::Get().projectileShotUnderControl = [](Unit&, engine::SceneObject& projectile) {
    // The projectile goes to the archer controls, which UpdateCamera asks for an arrow to follow.
    if (Hud::instance && Hud::instance->archerControls) Hud::instance->archerControls->arrow = &projectile;
  };
  // The input layer never makes mouse events out of touches (the mouse is finger 0 already).
  if (Game* game = Game::instance) {
    if (game->star) game->star->SetActive(false);
    if (game->enemyStar) game->enemyStar->SetActive(false);
  }
}

void UserInterface::OnDestroy() {
  // Only the current hub may put the old hooks back: one that has been replaced would overwrite
  // those of its successor. The test needs the instance, so it comes before the release.
  if (instance == this && hooksInstalled_) {
    UnitServices::Get().hasControlHub = previousHasControlHub_;
    UnitServices::Get().unitUnderControl = previousUnitUnderControl_;
    UnitServices::Get().projectileShotUnderControl = previousProjectileShot_;
  }
  ReleaseInstance();
}

bool UserInterface::WasJustADamnedButton(const engine::Touch& touch) {
  return engine::UiSystem::IsPointerOverUiNow(touch.fingerId);
}

// ---- Every frame ----

void UserInterface::OnFrame() {
  if (Paused()) return;
  Game* game = Game::instance;
  // Comes before the test below, so the frame that releases the soldier also hides his controls.
  if (game && game->winningTeam) SetUnitSelected(nullptr);
  if (!unitSelected_) UnitNotSelectedControlUpdates();
  Hud* hud = Hud::instance;
  if (!isJoystickTouch && hud && hud->currentControls && hud->currentControls->joystick) {
    engine::SceneObject& knob = *hud->currentControls->joystick;
    const engine::Vec3 p = knob.localPosition();
    const engine::Vec3 o = hud->currentControls->joystickOrigin;
    // With no finger on the joystick the knob covers a tenth of the way home each frame: an offset
    // of 10 becomes 9, then 8.1.
    knob.SetLocalPosition(p + (o - p) * 0.1f);
  }
  if (game) {
    UpdateStar(game->star, game->friendlyTeam.get());
    UpdateStar(game->enemyStar, game->enemyTeam.get());
  }
}

void UserInterface::UnitNotSelectedControlUpdates() {
  if (Hud::instance) Hud::instance->HideUnitControls();
  if (unitSelected_) return;
  const float frameDelta = engine::Clock::Delta();
  for (const engine::Touch& touch : Input::touches()) {
    if ((touch.phase == TouchPhase::BEGAN && WasJustADamnedButton(touch)) || !isCameraMovementEnabled) {
      isNonUiTouch = false;
      continue;
    }
    // An ended touch leaves the flag as it was, because the tap is judged further down on that
    // very release.
    if (touch.phase != TouchPhase::ENDED) isNonUiTouch = true;
    if (touch.phase == TouchPhase::BEGAN) isNonUiTouch = true;
    if (frameDelta != 0) {
      // Subtracting the converted origin cancels the camera's place and leaves the finger's
      // movement in world units. Only x counts: 0.2 units in 0.02 s is a speed of 10, above the
      // limit of 5, and so a swipe.
      const float distance = ScreenToWorldPoint(touch.deltaPosition).x - ScreenToWorldPoint({0, 0}).x;
      if (touch.phase == TouchPhase::MOVED && touch.deltaTime != 0 &&
          std::fabs(distance / touch.deltaTime) > SWIPE_SPEED)
        isScreenMoveSwipe = true;
    }
  }
  // A touch counts as a tap when finger 0 lifts, a mouse click already when the button goes down.
  if (isNonUiTouch && !isScreenMoveSwipe) {
    if (TouchZeroEnded() || Input::GetMouseButtonDown(Input::LEFT_BUTTON)) {
      SetUnitSelected(nullptr);
      CheckForTouchOnUnit();
    }
  }
  // Cleared only after the tap test, so the release that ends a swipe is still taken for a swipe
  // and selects nobody. Clearing it earlier would turn the end of a swipe into a tap.
  for (const engine::Touch& touch : Input::touches())
    if (touch.phase == TouchPhase::BEGAN || touch.phase == TouchPhase::ENDED) isScreenMoveSwipe = false;
}

void UserInterface::CheckForTouchOnUnit() {
  if (!isUnitSelectionEnabled || unitSelected_) return;
  // Asked again here because PointerUpOnScrollView calls in without testing for a release or a
  // click.
  const bool touchRelease = TouchZeroEnded();
  if (!touchRelease && !Input::GetMouseButtonDown(Input::LEFT_BUTTON)) return;
  const engine::Vec2 screen = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
  const engine::Vec3 point = ScreenToWorldPoint(screen);
  Team* team = Friendly();
  if (!team) return;
  Unit* best = nullptr;
  float bestDistance = 0;
  for (Unit* unit : team->units) {
    if (!unit || unit->type == Unit::STATUE) continue;
    const engine::Vec3 p = unit->position();
    const float distance = std::hypot(point.x - p.x, point.y - p.y);
    // The distance must be below the radius, so a tap exactly 2 units away misses. Of soldiers 1.5
    // and 0.8 away the second wins, and at equal distance the one earlier in the list stays.
    if (distance < TAP_RADIUS && (!best || distance < bestDistance)) {
      best = unit;
      bestDistance = distance;
    }
  }
  if (best) {
    // Selected first, so that anything SelectedUnit sets off already finds this soldier under
    // control.
    SetUnitSelected(best);
    best->SelectedUnit();
  }
}

void UserInterface::PointerUpOnScrollView() {
  if (!unitSelected_) return;
  const float now = static_cast<float>(engine::Clock::Now());
  // Taps at 10.0 and 10.5 s are a double tap, taps at 10.0 and 10.7 s are not. The soldier must be
  // released first, since CheckForTouchOnUnit returns at once while one is selected.
  if (now - lastTapTime < DOUBLE_TAP_SECONDS) {
    SetUnitSelected(nullptr);
    CheckForTouchOnUnit();
  }
  lastTapTime = now;
}

void UserInterface::UpdateStar(engine::SceneObject* star, Team* team) {
  if (!star || !team) return;
  Unit* unit = team->UnitSelected();
  if (!unit) {
    star->SetActive(false);
    // Parked high up while hidden, so at the next selection the star glides in from there instead
    // of from the last soldier.
    star->SetPosition({0, 10, 0});
    return;
  }
  star->SetActive(true);
  const float y = unit->y();
  std::vector<engine::RendererComponent*> renderers;
  star->GetComponentsInChildren(renderers, true);
  // Set anew on each call because the order depends on the soldier's y, which changes as he moves.
  for (auto* r : renderers) r->sortingOrder = Game::layerOrder(y);
  engine::Vec3 anchor;
  if (unit->healthBar) {
    const engine::Vec3 bar = unit->healthBar->object().position();
    anchor = {bar.x, bar.y + 0.5f, y};
  } else {
    anchor = {unit->x(), y + 1.9f, y};
  }
  const engine::Vec3 p = star->position();
  // Half the remaining way per frame: a star 8 units off is 4 off after one frame and 2 after the
  // next, if the soldier stands still.
  star->SetPosition(p + (anchor - p) * 0.5f);
}

// ---- Every physics step ----

void UserInterface::OnPhysicsStep() {
  Hud* hud = Hud::instance;
  if (hud && hud->selectedUnit) hud->selectedUnit->SetActive(unitSelected_ != nullptr);
  if (unitSelected_) {
    UnitSelectedControlUpdates();
  } else {
    UnitNotSelectedControlFixedUpdates();
  }
}

void UserInterface::UnitSelectedControlUpdates() {
  // Needs a selected soldier, which OnPhysicsStep tests first. Once he is dead the selection is
  // dropped here, and the next unpaused frame hides his panel through
  // UnitNotSelectedControlUpdates.
  if (unitSelected_->health > 0) {
    if (Hud::instance) Hud::instance->ActivateUnitControls(unitSelected_->type);
  } else {
    SetUnitSelected(nullptr);
  }
}

void UserInterface::DebugControls() {
  // Development tools: nothing happens in a normal run (the keys stay free for the player).
  if (!debugCommandsEnabled) return;
  static const char* const KEYS[] = {"1", "2", "3", "4", "5", "6", "G", "U", "I", "O", "K", "L", "N"};
  // One press acts once: after a command nothing more happens until a step finds all the listed
  // keys up. Holding G for 50 steps adds 500 gold, not 25000. A new command key must be added to
  // KEYS, or holding it would repeat its action.
  if (debugKeyDown) {
    for (const char* key : KEYS)
      if (Input::GetKey(key)) return;
    debugKeyDown = false;
  }
  Game* game = Game::instance;
  if (!game) return;
  Team* friendly = Friendly();
  Team* enemy = Enemy();
  // Paired by index with the first six entries of KEYS, so key 1 builds a Bladekin and key 6 a
  // giant boss. Both lists must keep their order.
  static const Unit::Type BUILDS[] = {Unit::BLADEKIN, Unit::ARCHER, Unit::HOPLAN,
                                       Unit::HEXMAR,   Unit::GIANT,  Unit::GIANT_BOSS};
  for (int i = 0; i < 6; ++i) {
    if (!Input::GetKey(KEYS[i])) continue;
    if (enemy) enemy->BuildUnit(BUILDS[i], true);
    debugKeyDown = true;
  }
  auto killAll = [](Team* team) {
    if (team) KillEveryUnit(*team);
  };
  if (Input::GetKey("G")) {
    if (friendly) friendly->gold += 500;
    debugKeyDown = true;
  }
  if (Input::GetKey("U")) {
    if (enemy) enemy->Attack();
    debugKeyDown = true;
  }
  if (Input::GetKey("I")) {
    if (enemy) enemy->Defend();
    debugKeyDown = true;
  }
  if (Input::GetKey("O")) {
    if (enemy) enemy->Garrison();
    debugKeyDown = true;
  }
  if (Input::GetKey("K")) {
    killAll(friendly);
    debugKeyDown = true;
  }
  if (Input::GetKey("L")) {
    killAll(enemy);
    debugKeyDown = true;
  }
  if (Input::GetKey("N")) {
    // A night is won by its own end (it stores the survivors), not by a bare win.
    if (auto* night = EndlessRotlings::Current())
      night->EndNightNow();
    else
      game->Win();
    debugKeyDown = true;
  }
}

// ---- Late in the frame ----

void UserInterface::OnLateFrame() { UpdateCamera(); }

void UserInterface::UpdateCamera() {
  if (Paused() || !unitSelected_) return;
  Game* game = Game::instance;
  if (!game || !game->camera) return;
  float focus = unitSelected_->x();
  engine::SceneObject* arrow =
      Hud::instance && Hud::instance->archerControls ? Hud::instance->archerControls->ArrowToFollow() : nullptr;
  // An arrow to follow takes precedence over the soldier; without one the camera returns to him,
  // as the focus is chosen anew each frame.
  if (arrow) {
    focus = arrow->position().x;
  } else if (unitSelected_->type == Unit::ARCHER && Friendly() &&
             unitSelected_->directionFacing == static_cast<float>(Friendly()->direction)) {
    focus += 2.2f;
  }
  const float camera = game->CameraX();
  // A tenth of the gap per frame, which smooths the jump between soldier and arrow: from 0 towards
  // a focus of 20 the target is 2, and from 2 it is 3.8.
  const float target = camera + 0.1f * (focus - camera);
  game->SetCameraPosition(target, 0.6f);
}

}  // namespace veloria
