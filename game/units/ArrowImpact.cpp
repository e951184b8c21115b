#include "game/units/ArrowImpact.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace veloria {

void ArrowImpact::OnEnable() {
  // Placed by whoever took it from the pool in the same frame: burst on the next one.
  CancelTimers();
  Invoke(0, [this] {
    if (auto* p = GetComponent<engine::ParticleSystem>()) p->Emit(count);
  });
  Invoke(LIFETIME, [this] { object().SetActive(false); });
}

}  // namespace veloria
