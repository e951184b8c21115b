// Puts the player's hands into a battle scene: the HUD (in place of the battle's plain one),
// the input hub, the desktop habits and the battle's replay recording. The "Game" scene builder
// calls it right after building the battle.
#pragma once

namespace engine {
class World;
}

namespace veloria {

class Hud;

// Call after BuildBattleScene(world), in the same build. Returns the HUD (none when the world
// holds no battle). A battle played by the headless runner is not recorded (`recordReplay`).
Hud* InstallBattleControls(engine::World& world, bool recordReplay = true);

// Registers the "Game" scene as the battle with the player's controls (call after
// RegisterBattleScenes, which registers the battle alone).
void RegisterControlledBattleScene();

}  // namespace veloria
