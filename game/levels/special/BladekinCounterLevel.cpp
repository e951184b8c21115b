/*
 * Lowers a sun across the view while a clock runs, and uses the same clock to decide when the
 * waiting enemy attacks. LoadBackground must place the sun first, since OnFrame measures the
 * descent from the position stored there.
 */
#include "game/levels/special/BladekinCounterLevel.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RendererComponent.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"

namespace veloria {

void BladekinCounterLevel::LoadBackground() {
  Level::LoadBackground();
  engine::World& w = world();
  sun = w.Instantiate("LevelBackgrounds/Sun");
  // A level without a sun object still works: the clock runs on and the enemy attacks at dusk all
  // the same.
  if (!sun) return;
  sun->SetTag("Sun");
  if (auto* r = sun->GetComponentInChildren<engine::RendererComponent>(true)) r->SetSortingLayer("Stage");
  Game* game = Game::instance;
  // As the camera's child the sun keeps its place in the view while the camera moves.
  if (game && game->camera) sun->SetParent(&game->camera->object(), false);
  sun->SetLocalPosition(sunPosition);
  originalSunPosition = sun->localPosition();
}

void BladekinCounterLevel::DestroyBackground() {
  Level::DestroyBackground();
  engine::World& w = world();
  // Goes by tag, so any other object tagged "Sun" is removed as well. Clearing the pointer
  // afterwards makes OnFrame skip the move.
  for (engine::SceneObject* o : w.FindAllWithTag("Sun")) w.DestroyImmediate(*o);
  sun = nullptr;
}

void BladekinCounterLevel::OnStart() {
  timeElapsed = 0;
  // The battle's one piece of music plays out with the day; the silence after it is the dusk.
  if (Game* game = Game::instance; game && game->backgroundMusic) game->backgroundMusic->SetLoop(false);
}

void BladekinCounterLevel::OnFrame() {
  Level::OnFrame();
  Game* game = Game::instance;
  if (!game || !game->enemyTeam) return;
  timeElapsed += engine::Clock::Delta();
  if (sun) {
    // The clamp stops the sun at its lowest point. With the default values, 72.5 s gives t = 0.5
    // and a height of 3.1 - 4.75 * 0.5 = 0.725.
    const float t = std::clamp(timeElapsed / timeForSunToSet, 0.0f, 1.0f);
    engine::Vec3 p = sun->localPosition();
    sun->SetLocalPosition({p.x, originalSunPosition.y + (sunSetPositionY - originalSunPosition.y) * t, p.z});
  }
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
  if (game->friendlyStatue && game->friendlyStatue->IsDead()) {
    game->Lose();
    return;
  }
  const bool allCame = std::all_of(enemyTeam.spawnGroups.begin(), enemyTeam.spawnGroups.end(),
                                   [](const SpawnGroup& g) { return g.hasSpawned; });
  if (allCame && game->enemyTeam->militaryPopulation == 0) game->Win();
}

}  // namespace veloria
