#include "game/levels/ambush/LastAmbushLevel.h"

#include "engine/core/Clock.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"

namespace veloria {

void LastAmbushLevel::LoadBackground() {
  Level::LoadBackground();
  sunset.Create();
}

void LastAmbushLevel::DestroyBackground() {
  Level::DestroyBackground();
  sunset.Destroy();
}

void LastAmbushLevel::OnFrame() {
  Level::OnFrame();
  Game* game = Game::instance;
  if (!game || game->winningTeam) return;
  sunset.timeElapsed += engine::Clock::Delta();
  sunset.PlaceSun();
  if (game->enemyTeam) game->enemyTeam->Attack();
}

void LastAmbushLevel::UpdateWinCondition() {
  Game* game = Game::instance;
  if (!game || !game->enemyTeam) return;
  if (game->friendlyStatue && game->friendlyStatue->IsDead()) {
    game->Lose();
  } else if (sunset.HasSet() && game->enemyTeam->militaryPopulation == 0) {
    game->Win();
  }
}

// The player holds at the castle, shelters the army behind the castle archers while the enemy
// outnumbers it, and after sunset goes out to finish the last of them once it has the numbers.
void LastAmbushLevel::PlayAsThePlayer() {
  Game* game = Game::instance;
  if (!game || !game->friendlyTeam || !game->enemyTeam) return;
  Team& team = *game->friendlyTeam;
  const int own = team.militaryPopulation, theirs = game->enemyTeam->militaryPopulation;
  if (own < theirs) {
    team.Garrison();
  } else if (sunset.HasSet() && own > theirs) {
    team.Attack();
  } else {
    team.Defend();
  }
}

}  // namespace veloria
