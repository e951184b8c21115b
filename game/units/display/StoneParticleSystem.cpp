#include "game/units/display/StoneParticleSystem.h"

#include "engine/core/SceneObject.h"

namespace veloria {

void StoneParticleSystem::Emit(int count, engine::Vec3 at) {
  object().SetPosition(at);
  emitted += count;
  lastEmitPosition = at;
  if (particles) particles(count, at);
}

}  // namespace veloria
