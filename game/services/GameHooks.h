// The battle hooks of the real game: the skirmish's commander, castle archers, mines and
// barricades, the night-survival store, plus the device's back key and the sound device.
#pragma once

#include "game/modes/nights/NightMode.h"

namespace veloria {

class GameHooks : public NightHooks {
 public:
  bool EscapeKeyDown() override;
  void StopAllAudio() override;
  int GenerateGems(int levelFinishTime, int difficulty) override;
  void AddUnitToUnlock(const std::string& unit) override;
  // The HUD's arrow (none in a battle without the HUD).
  void PointTutorialArrowAt(engine::Vec3 position, float distance, float timeToLive) override;
  void HideTutorialArrow() override;
  void ProgressToNextRound() override;
  void FinishTournament() override;
};

}  // namespace veloria
