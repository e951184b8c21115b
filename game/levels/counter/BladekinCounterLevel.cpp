/*
 * Drives a battle by a day clock: OnStart zeroes it, and each frame advances it, moves the sun and
 * repeats the enemy's order to attack or defend. Provocation is remembered in a flag that nothing
 * here clears, so the enemy does not fall back to defending.
 */
#include "game/levels/counter/BladekinCounterLevel.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"

namespace veloria {

void BladekinCounterLevel::LoadBackground() {
  Level::LoadBackground();
  sunset.Create();
}

void BladekinCounterLevel::DestroyBackground() {
  Level::DestroyBackground();
  sunset.Destroy();
}

void BladekinCounterLevel::OnStart() {
  sunset.timeElapsed = 0;
  // The battle's one piece of music plays out with the day; the silence after it is the dusk.
  if (Game* game = Game::instance; game && game->backgroundMusic) game->backgroundMusic->SetLoop(false);
}

void BladekinCounterLevel::OnFrame() {
  Level::OnFrame();
  Game* game = Game::instance;
  if (!game || !game->enemyTeam) return;
  sunset.timeElapsed += engine::Clock::Delta();
  sunset.PlaceSun();
  if (game->enemyTeam->lastTeamDamagedTime > 0) hasBeenAgroed = true;
  if (game->winningTeam) return;  // a decided battle keeps its last orders
  if (EnemyAttacks()) {
    game->enemyTeam->Attack();
  } else {
    game->enemyTeam->Defend();
  }
}

void BladekinCounterLevel::UpdateWinCondition() {
  Game* game = Game::instance;
  if (!game || !game->friendlyTeam || !game->enemyTeam) return;
  // Tested before the win, so losing the statue in the same frame as the last enemy soldier counts
  // as a defeat.
  if (game->friendlyStatue && game->friendlyStatue->IsDead()) {
    game->Lose();
    return;
  }
  // Keeps a lull between reinforcements from ending the battle. With no spawn groups at all this
  // is true at once.
  const bool allCame = std::all_of(enemyTeam.spawnGroups.begin(), enemyTeam.spawnGroups.end(),
                                   [](const SpawnGroup& g) { return g.hasSpawned; });
  if (allCame && game->enemyTeam->militaryPopulation == 0) game->Win();
}

}  // namespace veloria
