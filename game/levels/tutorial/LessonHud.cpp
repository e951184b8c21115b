/*
 * Gives the lesson steps short calls for aiming the arrow, finding and locking buttons, changing
 * the selection and slowing the clock. Calls that go through the HUD, the battle or a scene object
 * check it for null first, and then do nothing or return null or false. The lookups are made
 * afresh on each call, so no pointer is cached between steps.
 */
#include "game/levels/tutorial/LessonHud.h"

#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/controls/Hud.h"
#include "game/controls/ScreenPoints.h"
#include "game/controls/UserInterface.h"

namespace veloria::lesson {

Hud* TheHud() {
  if (Hud::instance) return Hud::instance;
  // At the battle's start-up the HUD may not have claimed its instance yet; the battle knows it.
  Game* game = Game::instance;
  return game ? dynamic_cast<Hud*>(game->hud) : nullptr;
}

// `out` is written only on success, so a caller has to look at the result before using it.
bool CentreOf(const engine::SceneObject* uiObject, engine::Vec3& out) {
  engine::UiRect rect;
  if (!uiObject || !engine::UiLayout::ScreenRect(*uiObject, rect)) return false;
  out = ScreenToWorldPoint(rect.centre());
  return true;
}

void PointAt(const engine::SceneObject* uiObject, float distance, float timeToLive) {
  engine::Vec3 target;
  if (CentreOf(uiObject, target)) PointAt(target, distance, timeToLive);
}

void PointAt(engine::Vec3 world, float distance, float timeToLive) {
  BattleHooks::Get().PointTutorialArrowAt(world, distance, timeToLive);
}

engine::SceneObject* BuildButton(Unit::Type type) {
  Hud* hud = TheHud();
  if (!hud) return nullptr;
  // The two arrays run in parallel: the place of a type in BUILD_TYPES is also the place of its
  // button.
  for (size_t i = 0; i < Hud::BUILD_TYPES.size(); ++i)
    if (Hud::BUILD_TYPES[i] == type && hud->unitBuildButtons[i]) return &hud->unitBuildButtons[i]->object();
  return nullptr;
}

void SetInteractable(engine::Selectable* control, bool interactable) {
  if (control) control->SetInteractable(interactable);
}

void SetShown(engine::SceneObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Each call adds one more listener, so it belongs in one-time set-up such as OnStart and not in a
// repeated step.
void BindSkipButton(const std::function<void()>& skip) {
  Hud* hud = TheHud();
  if (!hud || !hud->skipTutorialButton) return;
  std::vector<engine::Button*> buttons;
  hud->skipTutorialButton->GetComponentsInChildren<engine::Button>(buttons, true);
  for (engine::Button* b : buttons) b->onClick.AddListener(skip);
}

void SetSkipButtonShown(bool shown) {
  if (Hud* hud = TheHud()) SetShown(hud->skipTutorialButton, shown);
}

Unit* Selected() {
  if (UserInterface::instance) return UserInterface::instance->UnitSelected();
  Game* game = Game::instance;
  return game && game->friendlyTeam ? game->friendlyTeam->UnitSelected() : nullptr;
}

void Select(Unit* unit) {
  if (UserInterface::instance) {
    UserInterface::instance->SetUnitSelected(unit);
    if (unit) unit->SelectedUnit();
    return;
  }
  Game* game = Game::instance;
  if (game && game->friendlyTeam) game->friendlyTeam->SetUnitSelected(unit);
}

void EaseTimeToZero() {
  const float scale = engine::Clock::Scale();
  // From a scale of 1 the calls give 0.9, 0.81, 0.729 and so on; the steps shrink with what is
  // left, and ResumeTime is what brings back normal speed.
  engine::Clock::SetScale(scale + (0 - scale) * 0.1f);
}

void ResumeTime() { engine::Clock::SetScale(1); }

}  // namespace veloria::lesson
