/*
 * Adds turnSpeed times the frame time to the rotation each frame, from a random start of 0 to 10
 * degrees.
 */
#include "game/units/GutSpinner.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace veloria {

void GutSpinner::OnStart() { object().SetLocalRotation(engine::Random::Engine().Range(0.0f, 10.0f)); }

void GutSpinner::OnFrame() { object().SetLocalRotation(object().localRotation() + turnSpeed * engine::Clock::Delta()); }

}  // namespace veloria
