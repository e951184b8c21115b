/*
 * Each component looks up a UnitSkeleton among its children at start and does nothing when there
 * is none.
 */
#include "game/units/display/SkeletonAdjusters.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "game/units/UnitSkeleton.h"

namespace veloria {

void SkeletonTrackOffset::OnStart() {
  if (auto* s = GetComponentInChildren<UnitSkeleton>(true)) s->SetTrackTime(0, offset);
}

void SkeletonAnimatorWhenGamePaused::OnStart() {
  skeletonAnimation = GetComponentInChildren<UnitSkeleton>(true);
  // This component drives the figure itself, on real time.
  if (skeletonAnimation) skeletonAnimation->SetAutoAdvance(false);
}

void SkeletonAnimatorWhenGamePaused::OnFrame() {
  // Auto-advance is off, so this call moves the pose; real time keeps running when the game clock
  // stands still.
  if (skeletonAnimation) skeletonAnimation->Advance(engine::Clock::RealDelta());
}

void SkeletonSlots::OnStart() {
  auto* s = GetComponentInChildren<UnitSkeleton>(true);
  if (!s) return;
  // Applied in list order, so a repeated slot gets its later setting last.
  for (const auto& setting : skeletonSlots) s->SetAttachment(setting.slot, setting.attachment);
}

}  // namespace veloria
