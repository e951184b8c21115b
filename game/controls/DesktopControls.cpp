/*
 * Adds desktop shortcuts and camera panning to the battle. Each frame handles the keys first, then
 * gathers drags, wheel, arrow keys and window edges into moves that go through Pan. beganOnUi_
 * remembers for each finger whether its press started on the interface, so such a press neither
 * drags the view nor counts as a tap on the battlefield. Everything works on the current Game, Hud
 * and UserInterface instances, and the parts that need a missing one are skipped.
 */
#include "game/controls/DesktopControls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/units/Unit.h"
#include "game/controls/DesktopKeys.h"
#include "game/controls/Hud.h"
#include "game/controls/ScreenPoints.h"
#include "game/controls/UserInterface.h"

namespace veloria {

using engine::Input;

// The new x becomes a fraction of the camera's range, clamped so the view stops at the ends. With
// MinX -20, size 40 and the camera at 0, a dx of 5 gives 25 / 40 = 0.625. The fraction is stored
// in the scroll view as well as passed to ScrollRectMove, so both agree.
void DesktopControls::Pan(float dx) {
  Game* game = Game::instance;
  if (!game || dx == 0) return;
  const float size = game->cameraBounds.size.x;
  if (size <= 0) return;
  const float x = game->CameraX() + dx;
  const float n = std::clamp((x - game->cameraBounds.MinX()) / size, 0.0f, 1.0f);
  game->backgroundScrollRect.normalizedPosition.x = n;
  game->ScrollRectMove({n, game->backgroundScrollRect.normalizedPosition.y});
}

Unit* DesktopControls::SoldierNearestTheView() {
  Game* game = Game::instance;
  if (!game || !game->friendlyTeam) return nullptr;
  const float middle = game->CameraX();
  // Fighters first; a miner only when there is no fighter.
  Unit* best = nullptr;
  for (Unit* u : game->friendlyTeam->units) {
    if (!u || u->type == Unit::STATUE || u->health <= 0) continue;
    // A fighter 30 units away beats a miner 1 unit away; distance decides only between two of the
    // same kind. At equal distance the one found first stays.
    const bool better = !best || (u->IsMilitaryUnit() && !best->IsMilitaryUnit()) ||
                        (u->IsMilitaryUnit() == best->IsMilitaryUnit() &&
                         std::fabs(u->x() - middle) < std::fabs(best->x() - middle));
    if (better) best = u;
  }
  return best;
}

void DesktopControls::OnFrame() {
  Shortcuts();
  Panning();
}

void DesktopControls::Shortcuts() {
  Hud* hud = Hud::instance;
  if (!hud) return;
  if (Input::GetKeyDown(DesktopKeys::SPEED)) hud->CycleSpeed();
  // The other shortcuts are taps on their buttons, so they obey the same rules (a hidden or
  // locked button does nothing; builds are refused while the clock is not at 1).
  for (size_t i = 0; i < DesktopKeys::BUILD.size(); ++i) {
    // The key's index is also the button's index, so both arrays have to keep the same order, and
    // each key needs its slot.
    if (!Input::GetKeyDown(DesktopKeys::BUILD[i])) continue;
    engine::Button* button = hud->unitBuildButtons[i];
    if (button && button->interactable() && button->IsActiveAndEnabled()) button->Press();
  }
  // The toggle is only ever switched on, so pressing the key of the current stance again does not
  // turn it off.
  auto stance = [](const char* key, engine::Toggle* toggle) {
    if (Input::GetKeyDown(key) && toggle && toggle->interactable() && toggle->IsActiveAndEnabled())
      toggle->SetIsOn(true);
  };
  stance(DesktopKeys::GARRISON, hud->garrisonButton);
  stance(DesktopKeys::DEFEND, hud->defendButton);
  stance(DesktopKeys::ATTACK, hud->attackButton);
  UserInterface* ui = UserInterface::instance;
  // A soldier already under control is kept. Nobody is taken while the clock stands still or after
  // a team has won.
  if (Input::GetKeyDown(DesktopKeys::TAKE_SOLDIER) && ui && ui->isUnitSelectionEnabled && !ui->UnitSelected() &&
      engine::Clock::Scale() != 0 && !(Game::instance && Game::instance->winningTeam)) {
    if (Unit* soldier = SoldierNearestTheView()) {
      ui->SetUnitSelected(soldier);
      soldier->SelectedUnit();
    }
  }
}

void DesktopControls::Panning() {
  Game* game = Game::instance;
  UserInterface* ui = UserInterface::instance;
  // Behind the start scroll, on a decided battle and in the pause menu the view stays put.
  const bool paused = Hud::instance && Hud::instance->IsPanelShown(BattleHud::Panel::PAUSE_MENU);
  const bool canPan = game && game->hasStarted && !game->winningTeam && !paused && ui && ui->isCameraMovementEnabled;
  // The loop runs even when panning is not allowed, so press origins stay current and a release
  // still reaches the UserInterface.
  for (const engine::Touch& touch : Input::touches()) {
    if (touch.phase == engine::TouchPhase::BEGAN)
      beganOnUi_[touch.fingerId] = engine::UiSystem::IsPointerOverUiNow(touch.fingerId);
    const bool onUi = beganOnUi_[touch.fingerId];
    if (onUi) continue;
    if (touch.phase == engine::TouchPhase::MOVED && canPan) {
      // The battlefield follows the finger.
      const float dx = ScreenToWorldPoint(touch.deltaPosition).x - ScreenToWorldPoint({0, 0}).x;
      // Negated because the camera moves against the finger: a drag to the right moves the view
      // left.
      Pan(-dx);
    }
    if (touch.phase == engine::TouchPhase::ENDED && ui) ui->PointerUpOnScrollView();
  }
  // Fingers no longer known to the input are dropped. erase returns the next entry, which keeps
  // the iteration valid.
  for (auto it = beganOnUi_.begin(); it != beganOnUi_.end();)
    it = Input::FindTouch(it->first) ? std::next(it) : beganOnUi_.erase(it);
  if (!canPan) return;
  // Real time keeps the pan speed the same at any game speed: a frame of 0.02 seconds moves 0.28
  // units.
  const float step = PAN_SPEED * engine::Clock::RealDelta();
  // The wheel turned away from the player looks further towards the enemy.
  float dx = Input::mouseWheelDelta() * WHEEL_STEP;
  if (Input::GetKey(DesktopKeys::PAN_LEFT)) dx -= step;
  if (Input::GetKey(DesktopKeys::PAN_RIGHT)) dx += step;
  // With the left button held the edges are ignored, so a drag that reaches the side does not pan
  // twice.
  if (Input::mouseSeen() && !Input::GetMouseButton(Input::LEFT_BUTTON)) {
    const float x = Input::mousePosition().x;
    if (x <= EDGE_PIXELS) dx -= step;
    // The last pixel column is width - 1, so on a window 1280 wide the right edge begins at 1273.
    if (x >= static_cast<float>(engine::Screen::width()) - 1 - EDGE_PIXELS) dx += step;
  }
  // Wheel, keys and edges add up to one move; opposite keys cancel to 0, which Pan ignores.
  Pan(dx);
}

}  // namespace veloria
