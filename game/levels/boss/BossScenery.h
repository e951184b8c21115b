// What the boss level adds to the scene around the fight: the sky's red glow and the embers
// over the hills when the boss's fury shakes the land, and the prompt that asks the player to
// tap through the finale's struggle.
#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace veloria {

// An animator on each layer with the trigger the boss level sets: "EndBossParticles" on the
// middleground (embers rise), "EndBossParticles2" on the background (the sky glows red).
void AddEndBossEffects(engine::SceneObject* middleground, engine::SceneObject* background);

// The struggle's tap prompt, a hidden overlay near the foot of the screen.
engine::SceneObject& MakeTapPrompt(engine::World& world);

}  // namespace veloria
