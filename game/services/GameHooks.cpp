/*
 * Connects the battle's hook interface to input, audio, the shop, unlock notices, the tutorial
 * arrow and the tournament data. The methods are thin forwards without state of their own, so
 * results and rules come from the called classes.
 */
#include "game/services/GameHooks.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/levels/tutorial/TutorialArrow.h"
#include "game/progress/ShopData.h"
#include "game/progress/TournamentData.h"
#include "game/screens/campaign/UnitUnlocked.h"

namespace veloria {

bool GameHooks::EscapeKeyDown() { return engine::Input::BackKeyDown(); }

void GameHooks::StopAllAudio() { engine::AudioDevice::Instance().StopAll(); }

int GameHooks::GenerateGems(int levelFinishTime, int difficulty) {
  return ShopData::GenerateGems(levelFinishTime, difficulty);
}

void GameHooks::AddUnitToUnlock(const std::string& unit) {
  // A unit that is turned down is only logged; the caller is not told.
  if (!UnitUnlocked::AddUnitToUnlock(unit)) engine::Log::Warning("no unlock notice for \"" + unit + "\"");
}

void GameHooks::PointTutorialArrowAt(engine::Vec3 position, float distance, float timeToLive) {
  // Without an arrow the request is dropped, so callers need no check.
  if (TutorialArrow::instance) TutorialArrow::instance->PointAt(position, distance, timeToLive);
}

void GameHooks::HideTutorialArrow() {
  if (TutorialArrow::instance) TutorialArrow::instance->Hide();
}
void GameHooks::ProgressToNextRound() { TournamentData::ProgressToNextRound(); }

void GameHooks::FinishTournament() { TournamentData::FinishTournament(); }

}  // namespace veloria
