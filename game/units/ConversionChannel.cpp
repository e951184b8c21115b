#include "game/units/ConversionChannel.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/units/Unit.h"

namespace veloria {

using engine::Vec3;

void ConversionChannel::ChannelStart(Unit* newCaster, Unit* newTarget) {
  if (newCaster) object().SetPosition(newCaster->position());
  caster = newCaster;
  target = newTarget;
  startChannelPosition = object().position();
  t = 0;
  lastDistanceToTarget = std::numeric_limits<float>::infinity();
  hasStartedReaping = false;
}

void ConversionChannel::ChannelFinish() {
  // The mark goes whether the soldier lives or not: a body that fell while seized must not
  // stay seized (its army's leader choice and its next life read the mark).
  if (target) target->isBeingReaped = false;
  object().SetActive(false);
}

bool ConversionChannel::IsChanneling() const { return object().activeInHierarchy(); }

Vec3 ConversionChannel::TargetPosition() const {
  if (!target) return object().position();
  Vec3 p = target->position();
  if (target->collider2d) {
    // The bounds of a switched-off collider are its shape where it stands.
    engine::Bounds b = target->collider2d->bounds();
    p.x = b.center.x;
    p.y = b.center.y;
    if (hasStartedReaping) {
      engine::Bounds box = target->boxCollider2d ? target->boxCollider2d->bounds() : b;
      p.y = box.top();
    }
  }
  p.z = target->skeletonRenderer ? target->skeletonRenderer->object().position().z : p.z;
  return p;
}

void ConversionChannel::OnFrame() {
  const float now = static_cast<float>(engine::Clock::Now());
  if (!target || !target->object().activeInHierarchy() || target->IsDead() ||
      (hasStartedReaping && now - timeConverted > convertTimeLimit)) {
    ChannelFinish();
    return;
  }
  const Vec3 goal = TargetPosition();
  const Vec3 here = object().position();
  const float d = engine::Vec2{goal.x - here.x, goal.y - here.y}.Length();
  auto mirror = [&](bool mirrored) {
    Vec3 s = object().localScale();
    s.x = std::fabs(s.x) * (mirrored ? -1 : 1);
    object().SetLocalScale(s);
  };
  if (hasStartedReaping) {
    mirror(target->directionFacing == -1);
    object().SetPosition(goal);
  } else {
    mirror(goal.x < startChannelPosition.x);
    if (d > lastDistanceToTarget) {
      // It has passed over the soldier: the grip closes.
      hasStartedReaping = true;
      timeConverted = now;
      target->isBeingReaped = true;
    } else {
      // It glides over the ground plane at its rate; its depth is the soldier's, so it is
      // drawn in front of the right figures.
      const engine::Vec2 delta{goal.x - startChannelPosition.x, goal.y - startChannelPosition.y};
      const engine::Vec2 step = delta.Normalized() * (repeatMoveRate * t);
      object().SetPosition({startChannelPosition.x + step.x, startChannelPosition.y + step.y, goal.z});
    }
  }
  lastDistanceToTarget = d;
  t += engine::Clock::Delta();
}

}  // namespace veloria
