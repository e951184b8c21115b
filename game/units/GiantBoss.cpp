#include "game/units/GiantBoss.h"

#include "engine/core/SceneObject.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/units/HealthBar.h"
#include "game/units/UnitTemplates.h"

namespace veloria {

using Group = SoundHooks::MIXER_GROUP;

void GiantBoss::RegisterClass() {
  UnitClasses::Register<GiantBoss>("GiantBoss", {Field("scaleIncreasePerLevel", &Giant::scaleIncreasePerLevel),
                                                 Field("healthIncreasePerLevel", &Giant::healthIncreasePerLevel),
                                                 Field("numberOfUnitsHitAtOnce", &Giant::numberOfUnitsHitAtOnce)});
}

void GiantBoss::Kill(bool isHeadShot, int dir, bool isSpearHeadShot) {
  (void)isSpearHeadShot;  // the boss has no spear death
  if (team) team->RemoveUnit(this);
  SetEnabled(false);
  health = 0;
  if (healthBar) healthBar->Hide();
  if (collider2d) collider2d->SetEnabled(false);
  if (skeletonAnimation) skeletonAnimation->ClearTrack(1);
  SetDrag(staticDrag);
  SoundHooks::PlayRandomSound(deathSound, position(), 1.5f, false, 128, Group::DEFAULT);
  const bool fromBehind = static_cast<float>(dir) == directionFacing;
  if (isHeadShot && !headShotDeathAnimations.empty())
    PlayAnimation(fromBehind ? headShotFrontDeathAnimation : RandomOf(headShotDeathAnimations), false);
  else
    PlayAnimation(RandomOf(deathAnimations), false);
  // No removal timer: the body stays on the battlefield.
}

void GiantBoss::OnFrame() {
  // Back to the template size first: after death the base work no longer scales it by depth.
  if (skeletonAnimation) skeletonAnimation->object().SetLocalScale(originalScale);
  Giant::OnFrame();
}

}  // namespace veloria
