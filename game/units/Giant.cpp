/*
 * Runs the giant on top of Unit: a body that grows with the armory's level, a blow that strikes
 * several targets at once, and its own rules for taking damage and showing health. HitWithDamage
 * gathers what stands in front into targetsToHit, and HitTarget then deals damage, push and stun
 * to each up to the limit. The size upgrade is kept as a separate factor, upgradeScale, which Init
 * resets, SetSlotsFromCampaignData sets and OnFrame applies.
 */
#include "game/units/Giant.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/progress/CampaignData.h"
#include "game/units/AssetCache.h"
#include "game/units/HealthBar.h"
#include "game/units/TickText.h"
#include "game/units/UnitServices.h"
#include "game/units/UnitTemplates.h"

namespace veloria {

using engine::Vec3;
using Group = SoundHooks::MIXER_GROUP;

void Giant::RegisterClass() {
  UnitClasses::Register<Giant>("Giant", {Field("scaleIncreasePerLevel", &Giant::scaleIncreasePerLevel),
                                         Field("healthIncreasePerLevel", &Giant::healthIncreasePerLevel),
                                         Field("numberOfUnitsHitAtOnce", &Giant::numberOfUnitsHitAtOnce)});
}

// ---- Initialisation and size ----

void Giant::Init(Team* newTeam) {
  // The first life saves the designers' health and later lives start from it, so an upgraded
  // pooled giant does not carry its bonus into a new life.
  if (!hasInited) {
    originalMaxHealth = maxHealth;
  } else {
    maxHealth = health = originalMaxHealth;
  }
  upgradeScale = 1;  // the armory's size is given again below, to the player's side only
  Unit::Init(newTeam);
  if (IsFriendly()) {
    const float L = static_cast<float>(CampaignData::GetUpgradeLevel(CampaignData::U_GIANT_HEALTH));
    maxHealth = health = originalMaxHealth * (1 + scaleIncreasePerLevel * L);
  }
}

void Giant::SetSlotsFromCampaignData(UnitSkeleton* s) {
  const float L = static_cast<float>(CampaignData::GetUpgradeLevel(CampaignData::U_GIANT_HEALTH));
  // Recorded even when there is no skeleton to resize, since OnFrame needs it.
  upgradeScale = 1 + scaleIncreasePerLevel * L;
  if (!s) return;
  // Measured from originalScale and not from the present scale, so repeated calls do not compound.
  // The sign is taken from the skeleton, which keeps a mirrored figure mirrored.
  const float size = std::fabs(originalScale.x) * upgradeScale;
  const float sign = s->object().localScale().x < 0 ? -1.0f : 1.0f;
  s->object().SetLocalScale({sign * size, size, size});
}

void Giant::OnFrame() {
  // The depth scaling of the base work starts from the upgraded size, so the armory's growth
  // is not lost on the first frame.
  const Vec3 saved = originalScale;
  originalScale = saved * upgradeScale;
  Unit::OnFrame();
  // Put back after the base work; otherwise a factor of 1.2 would become 1.44 on the second frame
  // and go on growing.
  originalScale = saved;
}

// ---- Strike ----

Unit* Giant::HitWithDamage(float damage) {
  // There is no single victim to report, so the result is null even when targets were struck.
  FindTargetsToHit(damage);
  return nullptr;
}

void Giant::FindTargetsToHit(float damage) {
  // Targets are collected first and struck afterwards, because a blow can kill and so may change
  // the very lists being walked.
  targetsToHit.clear();
  const float px = x(), py = y();
  if (team && team->enemyTeam) {
    for (Unit* u : team->enemyTeam->units) {
      if (!u) continue;
      const float dx = u->x() - px, dy = u->y() - py;
      // Soldiers must be within a circle of attackRange and on the side the giant faces.
      if (std::sqrt(dx * dx + dy * dy) < attackRange && engine::Sign(dx) == directionFacing) targetsToHit.push_back(u);
    }
  }
  if (Game* game = Game::instance) {
    for (Unit* b : game->barricades) {
      if (!b || b == this) continue;
      const float dx = b->x() - px;
      // For barricades only the distance along x counts, at twice the range, so one in the middle
      // of the field is reached from any depth.
      if (std::fabs(dx) < 2 * attackRange && engine::Sign(dx) == directionFacing) targetsToHit.push_back(b);
    }
  }
  // Soldiers come first in the list, in their army's order and not by distance. With a limit of 3,
  // two soldiers leave room for a barricade and three do not. A negative limit is raised to 0, as
  // the cast would turn it into a huge number.
  const size_t n = std::min(targetsToHit.size(), static_cast<size_t>(std::max(numberOfUnitsHitAtOnce, 0)));
  for (size_t i = 0; i < n; ++i) HitTarget(targetsToHit[i], damage);
  targetsToHit.clear();
}

void Giant::HitTarget(Unit* target, float damage) {
  if (!target) return;
  if (target->type == STATUE)
    damage *= STATUE_DAMAGE_FACTOR;
  else if (target->type == GIANT)
    damage *= GIANT_DAMAGE_FACTOR;
  target->Damage(damage, directionFacing, this, false, true);
  // Statues and barricades stand fast: they are neither thrown nor stunned.
  if (!target->rigidbody2d || !target->CanBePushed()) return;
  // A target already falling is not pushed again, but it is still stunned.
  if (!target->IsFalling()) {
    // The random part spreads the push: a Value of 0 gives 4 times attackPushPower, a Value of 1
    // gives 9 times.
    const float push = attackPushPower * 2 * (2 + 2.5f * engine::Random::Engine().Value());
    target->rigidbody2d->AddForce({push * engine::Sign(target->x() - x()), 0});
  }
  target->Stun(STRIKE_STUN_TIME, true);
}

// ---- Damage and health bar ----

void Giant::Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable) {
  // Counts 0, 1, 2 and round again on every blow, whether or not this giant is the avatar.
  hitNumber = (hitNumber + 1) % 3;
  Unit::Type avatar;
  // The order matters: avatar holds a value only once GetAvatarType has returned true, so it is
  // compared after that call.
  const bool isAvatar = CampaignData::IsInTournamentMode() && BattleHooks::Get().GetAvatarType(avatar) &&
                        avatar == GIANT && IsFriendly();
  if (hitNumber == 0 && isAvatar && !IsDead()) {
    // Every third blow on the player's giant avatar is turned aside.
    Game* game = Game::instance;
    if (engine::SceneObject* tick = AssetCache::GetEffect("BlockTick")) {
      if (game && game->screenSpaceCanvas) tick->SetParent(game->screenSpaceCanvas, true);
      engine::Bounds b = skeletonRenderer ? skeletonRenderer->RendererBounds() : engine::Bounds{position(), {}};
      // Set above the middle of the figure: a half height of 1.8 raises the text by 1.
      tick->SetPosition({b.center.x, b.center.y + b.extents.y / 1.8f, b.center.z});
      if (auto* text = tick->GetComponentInChildren<TickText>()) text->SetText("Block");
    }
    SoundHooks::PlayRandomSound("ImpactShield", position(), 0.4f, true, 253, Group::DUCK3);
    // Leaves before the base call, so the blow costs no health; the sound plays even if no text
    // effect was available.
    return;
  }
  Unit::Damage(amount, direction, inflictor, isHeadShot, true);
}

void Giant::UpdateHealthBar() {
  Game* game = Game::instance;
  if (!game || !game->hud || !healthBar) return;
  healthBar->ShowPoison(poisonPerPeriod > 0);
  if (health == maxHealth) {
    healthBar->Hide();
    return;
  }
  const float ratio = maxHealth > 0 ? health / maxHealth : 0;
  // A wounded giant keeps its bar up: no time-out as for other soldiers.
  if (!healthBar->IsShown()) {
    healthBar->Show();
    // A bar that has just appeared starts at the right fill instead of sliding there from an old
    // one.
    healthBar->fillAmount = ratio;
  }
  healthBar->SetBarAmount(ratio, 0.1f);
  Game::SetRenderLayer(healthBar->object(), &object());
}

// Holds the facing for the first 80% of any of the three kinds of attack animation. The early
// return also means the track's times are read only when one of them is playing.
bool Giant::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() {
  if (!TrackPlays(0, attackAnimations) && !TrackPlays(0, attackAnimationsSecondLine) &&
      !TrackPlays(0, attackWhileBlockingAnimations))
    return false;
  return skeletonAnimation->AnimationTime(0) < 0.8f * skeletonAnimation->AnimationEnd(0);
}

}  // namespace veloria
