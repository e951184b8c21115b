#include "game/units/Minion.h"

#include "game/units/UnitTemplates.h"

namespace veloria {

void Minion::RegisterClass() { UnitClasses::Register<Minion>("Minion"); }

void Minion::UpdateDrag() {
  const float now = Now();
  if (IsFalling()) {
    SetDrag(skeletonAnimation->AnimationTime(0) < 0.8f ? 0.0f : 4.0f);
  } else if (IsStunned()) {
    SetDrag(runningDrag);
  } else if (now - lastRunCommand < 0.1f) {
    SetDrag(runningDrag);  // a raised guard does not slow a minion down
  } else {
    SetDrag(now - lastRunCommand > 1 ? staticDrag : stoppingDrag);
  }
}

}  // namespace veloria
