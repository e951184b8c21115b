#include "game/units/SelectionRing.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

namespace veloria {

void SelectionRing::OnFrame() {
  age += engine::Clock::Delta();
  if (age >= lifetime) object().SetActive(false);
}

}  // namespace veloria
