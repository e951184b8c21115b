// The computer commander of the player's side for a night (the battle runner's autoplay): it
// buys miners first, then by the level's build targets, keeps the army behind the walls at dusk, where they heal,
// and steps out on the defence line when the undead come near. It never attacks: there is
// nothing to win at the far end of the field.
#pragma once

#include "game/ai/TeamAi.h"

namespace veloria {

class NightCommander : public TeamCommander {
 public:
  static constexpr float DANGER_DISTANCE = 14;  // from the wall, of the nearest undead
  static constexpr int MINERS = 5;               // bought before any soldier

  explicit NightCommander(Team& team) : team_(team), buyer_(team) {}
  void Update() override;

 private:
  Team& team_;
  TeamAi buyer_;
};

}  // namespace veloria
