/*
 * Copies a y position into z, so that height on the battlefield decides depth.
 */
#include "game/units/display/DepthFollowers.h"

#include "engine/core/SceneObject.h"
#include "game/units/UnitSkeleton.h"

namespace veloria {

void CorrectDepth::OnFrame() {
  if (!target) return;
  engine::Vec3 p = object().position();
  // Only z is replaced; x and y stay the decoration's own.
  p.z = target->position().y;
  object().SetPosition(p);
}

void SortingOrder::OnStart() {
  if (auto* s = GetComponentInChildren<UnitSkeleton>(true)) s->SetSortingLayer("Stage");
  engine::Vec3 p = object().position();
  p.z = p.y;
  object().SetPosition(p);
}

}  // namespace veloria
