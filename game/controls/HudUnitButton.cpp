/*
 * Mirrors the friendly team's build queue on one build button. Each frame OnFrame reads the number
 * queued for the button's unit type and updates the count, timer and cancel button, touching text
 * and visibility only on a change. CancelButton goes the other way and asks the team to drop a
 * unit; the display follows on a later frame.
 */
#include "game/controls/HudUnitButton.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"

namespace veloria {

namespace {
Team* Friendly() { return Game::instance ? Game::instance->friendlyTeam.get() : nullptr; }

void Show(engine::Component* c, bool shown) {
  if (c) c->object().SetActive(shown);
}
}  // namespace

void HudUnitButton::OnFrame() {
  // Looks the unit type up until its data is found, then never again.
  if (!hasLoadedUnitTypeBuildTime) {
    if (!Unit::GetUnitData(unitType)) {
      Show(queueCount, false);
      Show(buildTimer, false);
      SetEnabled(false);
      return;
    }
    hasLoadedUnitTypeBuildTime = true;
  }
  Team* team = Friendly();
  if (!team) return;
  auto it = team->numberOfUnitsInBuildQueues.find(unitType);
  const int n = it == team->numberOfUnitsInBuildQueues.end() ? 0 : it->second;
  // The count's active flag stands for all three parts, so they must be shown and hidden together.
  const bool countShown = queueCount && queueCount->object().activeSelf();
  if (n > 0) {
    // numToShow keeps its value when the queue empties, and the hidden text does too, so going
    // from 1 to 0 and back to 1 needs no rewrite.
    if (n != numToShow) {
      numToShow = n;
      if (queueCount) queueCount->SetText(std::to_string(n));
      ++queueCountWrites;
    }
    // A type that is waiting but not at the head shows a full timer. At the head, 3 s left of 12
    // gives 0.25, and a build time of 0 gives 0 instead of dividing by it.
    float fill = 1;
    if (!team->buildQueue.empty() && team->buildQueue.front().type == unitType) {
      const Team::UnitBuildQueue& head = team->buildQueue.front();
      fill = head.buildTime > 0 ? head.timeRemaining / head.buildTime : 0;
    }
    if (buildTimer) buildTimer->SetFillAmount(fill);
    if (!countShown) {
      Show(queueCount, true);
      Show(buildTimer, true);
      Show(cancelButton, true);
    }
  } else if (countShown) {
    Show(queueCount, false);
    Show(buildTimer, false);
    Show(cancelButton, false);
  }
}

void HudUnitButton::CancelButton() {
  if (Team* team = Friendly()) team->DeQueueUnit(unitType);
  SoundHooks::PlayRandomSound("UnitBuild-Cancel", SoundHooks::cameraPosition, 1, false, 1,
                              SoundHooks::MIXER_GROUP::UI);
}

}  // namespace veloria
