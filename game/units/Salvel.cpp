#include "game/units/Salvel.h"

#include <vector>

#include "engine/core/DecimalFactor.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RendererComponent.h"
#include "game/ai/SalvelAi.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/units/AssetCache.h"
#include "game/units/UnitTemplates.h"

namespace veloria {

using engine::Vec3;
using Group = SoundHooks::MIXER_GROUP;

void Salvel::RegisterClass() {
  UnitClasses::Register<Salvel>("Salvel", {Field("healAmount", &Salvel::healAmount),
                                           Field("healCooldown", &Salvel::healCooldown),
                                           Field("healingAnimation", &Salvel::healingAnimation)});
}

void Salvel::SetVisible(bool visible) {
  if (!skeletonRenderer) return;
  std::vector<engine::RendererComponent*> renderers;
  skeletonRenderer->object().GetComponentsInChildren<engine::RendererComponent>(renderers, true);
  for (auto* r : renderers) r->SetEnabled(visible);
  skeletonRenderer->SetEnabled(visible);
}

bool Salvel::IsVisible() const { return !skeletonRenderer || skeletonRenderer->enabled(); }

void Salvel::Init(Team* newTeam) {
  Unit::Init(newTeam);
  SetVisible(true);  // a previous death hid the figure
  ai = std::make_unique<SalvelAi>(this);
  lastHealEffectSpawn = Now();
}

int Salvel::HealAmountNow() const {
  return engine::FloorProduct(IsUnderDirectControl() ? USER_CONTROLLED_HEAL : 1.0f, healAmount);
}

void Salvel::Attack() {
  if (CanAttack() && !IsAttacking(false)) {
    if (Now() - lastHealEffectSpawn > HEAL_EFFECT_GAP) {
      SoundHooks::PlayRandomSound(strikeSound, position(), 0.4f, false, 128, Group::DEFAULT);
      if (engine::SceneObject* e = AssetCache::GetEffect("SalvelHeal")) {
        e->SetLocalScale(Vec3{directionFacing, 1, 1} * 3.0f);
        Vec3 p = position();
        e->SetPosition({p.x + 1.15f * directionFacing, p.y + 2, p.z});
        Game::SetRenderLayer(*e, &object());
      }
      lastHealEffectSpawn = Now();
    }
  }
  Unit::Attack();
}

void Salvel::Hit() {
  Unit* target = ai ? ai->target : nullptr;
  // Only a living soldier of its own army: one that fell during the swing stays dead (a heal
  // would bring it back to life outside its army, and a second death would count twice).
  if (!target || target->IsDead() || !team || target->team != team) return;
  target->Heal(HealAmountNow(), true);
}

void Salvel::OnFrame() {
  // Its AI does not run under the player's hand, but the heal still needs a patient.
  if (IsUnderDirectControl() && ai) ai->UpdateTarget();
  Unit::OnFrame();
}

bool Salvel::IsAttacking(bool) {
  if (TrackPlays(0, attackAnimations) &&
      skeletonAnimation->AnimationTime(0) < 0.8f * skeletonAnimation->AnimationEnd(0))
    return true;
  return IsCastingHeal();
}

void Salvel::CastHeal() {
  if (!CanCastHeal()) return;
  if (skeletonAnimation && skeletonAnimation->SetAnimation(0, healingAnimation, false)) {
    skeletonAnimation->SetTimeScale(0, 1);
    lastHealTime = Now();
  }
}

bool Salvel::CanCastHeal() { return Unit::CanAttack() && Now() - lastHealTime > healCooldown; }

bool Salvel::IsCastingHeal() {
  return TrackPlays(0, healingAnimation) &&
         skeletonAnimation->AnimationTime(0) < 0.9f * skeletonAnimation->AnimationEnd(0);
}

void Salvel::Kill(bool isHeadShot, int dir, bool isSpearHeadShot) {
  if (engine::SceneObject* e = AssetCache::GetEffect("SalvelDeath")) {
    e->SetPosition(position());
    Game::SetRenderLayer(*e, &object());
  }
  SetVisible(false);  // it vanishes instead of leaving a body
  Unit::Kill(isHeadShot, dir, isSpearHeadShot);
}

}  // namespace veloria
