// The battle scene "Game": registers the scene builder, the level templates of content/levels
// and the battlefield's art templates. The level to fight is Game::levelToLoad ("Level1" ...
// "Level12"), set before the scene loads.
#pragma once

namespace engine {
class World;
}

namespace veloria {

// Registers the "Game" scene and the battle's templates in the global registries.
void RegisterBattleScenes();
// Builds the battle scene's objects into `world` (what loading "Game" does).
void BuildBattleScene(engine::World& world);

}  // namespace veloria
