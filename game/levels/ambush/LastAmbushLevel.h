// The last ambush: the enemy attacks without pause from the first moment, the sun sinks over
// the same time as in the first ambush, and the player wins at sunset once no enemy soldier
// is left standing.
#pragma once

#include "game/battle/Level.h"
#include "game/levels/ambush/Sunset.h"

namespace veloria {

class LastAmbushLevel : public Level {
 public:
  Sunset sunset;

  void LoadBackground() override;
  void DestroyBackground() override;
  void OnFrame() override;
  void UpdateWinCondition() override;
  void PlayAsThePlayer() override;
};

}  // namespace veloria
