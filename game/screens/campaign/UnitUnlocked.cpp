/*
 * Presents one queued unit each time the object is enabled. The queue is static, so units can be
 * added before any notice exists, and Close switches the object off and on to make OnEnable take
 * the next.
 */
#include "game/screens/campaign/UnitUnlocked.h"

#include "engine/core/SceneObject.h"
#include "game/battle/Game.h"

namespace veloria {

bool UnitUnlocked::AddUnitToUnlock(const std::string& unit) {
  // The order must match UnitType, because the index found here is cast straight to it.
  static const char* const NAMES[UNIT_TYPE_COUNT] = {"ARCHER", "CASTLE_ARCHER", "BLADEKIN",
                                                     "HOPLAN", "HEXMAR",        "GIANT"};
  for (int i = 0; i < UNIT_TYPE_COUNT; ++i) {
    if (unit != NAMES[i]) continue;
    AddUnitToUnlock(static_cast<UnitType>(i));
    return true;
  }
  return false;
}

void UnitUnlocked::OnEnable() {
  if (unitsToUnlock.empty()) {
    object().SetActive(false);
    return;
  }
  for (auto* stuff : unlockedStuff)
    if (stuff) stuff->SetActive(false);
  const auto first = static_cast<size_t>(unitsToUnlock.front());
  // The entry is used up even if its slot below is null.
  unitsToUnlock.pop_front();
  if (unlockedStuff[first]) unlockedStuff[first]->SetActive(true);
}

void UnitUnlocked::Close() {
  if (unitsToUnlock.empty()) {
    if (Game::instance) Game::instance->Quit();
    return;
  }
  // Shown again, the notice presents the next queued soldier.
  object().SetActive(false);
  object().SetActive(true);
}

}  // namespace veloria
