/*
 * Runs the wizard's two timed casts and keeps the list of its living minions. CastStun and
 * CastSummon only check the cooldown, start an animation and note the time; the effect comes
 * later, when Hit looks at which of the two animations is on track 0 and calls StunOpponents or
 * SpawnMinion. Init sets the minion cap, UpdateMinions frees places in the list each frame, and
 * CanSummon compares the two.
 */
#include "game/units/Hexmar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/ai/HexmarAi.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/progress/CampaignData.h"
#include "game/units/AssetCache.h"
#include "game/units/UnitTemplates.h"

namespace veloria {

using engine::Vec3;
using Group = SoundHooks::MIXER_GROUP;

namespace {

// The avatar variable is filled by GetAvatarType, so it may be compared only after that call has
// returned true; the order of the tests matters.
bool IsTournamentAvatar(Unit::Type type) {
  Unit::Type avatar;
  return CampaignData::IsInTournamentMode() && BattleHooks::Get().GetAvatarType(avatar) && avatar == type;
}

// An upgrade level outside the list gives the shared static entry. It is static because the result
// is a reference and must outlive the call.
const std::string& At(const std::vector<std::string>& list, int index) {
  static const std::string none;
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : none;
}

}  // namespace

void Hexmar::RegisterClass() {
  UnitClasses::Register<Hexmar>(
      "Hexmar", {Field("stunAnimation", &Hexmar::stunAnimation), Field("summonAnimation", &Hexmar::summonAnimation),
                 Field("stunDuration", &Hexmar::stunDuration), Field("stunDamage", &Hexmar::stunDamage),
                 Field("stunUpgradePercentagePerLevel", &Hexmar::stunUpgradePercentagePerLevel),
                 Field("extraMinionPerUpgradeLevel", &Hexmar::extraMinionPerUpgradeLevel),
                 Field("hatUpgrades", &Hexmar::hatUpgrades), Field("staffUpgrades", &Hexmar::staffUpgrades),
                 Field("userControlledDragMultiplier", &Hexmar::userControlledDragMultiplier),
                 Field("userControlledCooldownMultiplier", &Hexmar::userControlledCooldownMultiplier)});
}

// ---- Initialisation ----

void Hexmar::Init(Team* newTeam) {
  // The first life saves the template's values and later lives restore them. Without this the
  // avatar's doubling below would pile up on reuse: 100 health would become 200, then 400.
  if (!hasInited) {
    originalMaxHealth = maxHealth;
    originalStunDuration = stunDuration;
  } else {
    maxHealth = originalMaxHealth;
    stunDuration = originalStunDuration;
  }
  // A pooled wizard starts without the minions of its last life (perhaps of the other side):
  // they would count against its cap and be pruned only once they die.
  minions.clear();
  minionsToRemove.clear();
  unitsToDamage.clear();
  Unit::Init(newTeam);
  // Health is set along with the maximum, so the doubled avatar starts with a full bar.
  if (IsFriendly() && IsTournamentAvatar(HEXMAR)) maxHealth = health = 2 * maxHealth;
  ai = std::make_unique<HexmarAi>(this);
  if (IsFriendly()) {
    // With the default numbers, summon level 2 gives 2 + 1 * 2 = 4 minions.
    maxMinions = MIN_SPAWNED_MINIONS +
                 extraMinionPerUpgradeLevel * CampaignData::GetUpgradeLevel(CampaignData::U_HEXMAR_SUMMON);
    stunDuration = originalStunDuration;
  } else {
    // The default limit of 4 applies here, lowered to 3 at difficulty 0.
    maxMinions = CampaignData::difficulty != 0 ? MAX_SPAWNED_MINIONS : MAX_SPAWNED_MINIONS - 1;
  }
}

// The hat shows the summon level and the staff shows the stun level.
void Hexmar::SetSlotsFromCampaignData(UnitSkeleton* s) {
  SetSlot(s, SLOT_HELMET, At(hatUpgrades, CampaignData::GetUpgradeLevel(CampaignData::U_HEXMAR_SUMMON)));
  SetSlot(s, SLOT_WEAPON, At(staffUpgrades, CampaignData::GetUpgradeLevel(CampaignData::U_HEXMAR_STUN)));
}

// ---- Per-frame work and drag ----

void Hexmar::OnFrame() {
  Unit::OnFrame();
  UpdateMinions();
}

// Works in two passes, because erasing from the list while walking it would invalidate the loop. A
// minion whose object is inactive is dropped too, not only a dead one.
void Hexmar::UpdateMinions() {
  for (Unit* m : minions)
    if (!m || !m->object().activeInHierarchy() || m->IsDead()) minionsToRemove.push_back(m);
  for (Unit* m : minionsToRemove) minions.erase(std::remove(minions.begin(), minions.end(), m), minions.end());
  minionsToRemove.clear();
}

// The first matching state wins: falling, stunned, running, then stopping. A fall slides without
// drag until animation time 0.8 and is then braked. A run command counts as current for 0.1 s;
// after that stoppingDrag applies until 1 s has passed, and staticDrag from then on.
void Hexmar::UpdateDrag() {
  const float now = Now();
  if (IsFalling()) {
    SetDrag(skeletonAnimation->AnimationTime(0) < 0.8f ? 0.0f : 4.0f);
  } else if (IsStunned()) {
    SetDrag(runningDrag);
  } else if (now - lastRunCommand < 0.1f) {
    if (IsBlocking() && blockingDrag != 0)
      SetDrag(blockingDrag);
    else
      SetDrag(IsTeamsSelectedUnit() ? runningDrag * userControlledDragMultiplier : runningDrag);
  } else {
    SetDrag(now - lastRunCommand > 1 ? staticDrag : stoppingDrag);
  }
}

// ---- Casting ----

bool Hexmar::CanAttack() { return !IsDead() && !IsAttacking(false) && !IsStunned() && !isBeingReaped; }

// A cast blocks new actions for 90 % of its animation and a plain attack for 80 %, so a 2 s cast
// is over for this test at 1.8 s.
bool Hexmar::IsAttacking(bool) {
  if (!skeletonAnimation || !skeletonAnimation->HasEntry(0)) return false;
  const float t = skeletonAnimation->AnimationTime(0), end = skeletonAnimation->AnimationEnd(0);
  if (TrackPlays(0, attackAnimations)) return t < 0.8f * end;
  if (TrackPlays(0, stunAnimation) || TrackPlays(0, summonAnimation)) return t < 0.9f * end;
  return false;
}

// Turning towards the AI's target happens even when no blast is cast, but not under direct
// control, where the player decides the facing.
void Hexmar::Attack() {
  if (CanAttack() && Now() - lastStunCast > STUN_COOLDOWN) CastStun();
  if (!IsUnderDirectControl() && ai && ai->target) directionFacing = engine::Sign(ai->target->x() - x());
}

void Hexmar::CastStun() {
  // Checked again here because this can be called without going through Attack.
  if (!(Now() - lastStunCast > STUN_COOLDOWN) || !CanAttack()) return;
  if (!PlayAnimation(stunAnimation, false) && skeletonAnimation) skeletonAnimation->SetAnimation(0, stunAnimation, false);
  // The cooldown runs from the start of the cast, not from the blast.
  lastStunCast = Now();
}

float Hexmar::SummonCooldownTime() const {
  // By default a selected wizard waits 0.8 * 5 = 4 s instead of 5 s.
  return (IsTeamsSelectedUnit() ? userControlledCooldownMultiplier : 1.0f) * SUMMON_COOLDOWN;
}

// The cap is tested only when the cast begins, not again when the minion appears.
bool Hexmar::CanSummon() { return static_cast<int>(minions.size()) < maxMinions && !IsAttacking(false); }

void Hexmar::CastSummon() {
  if (!(Now() - lastSummonCast > SummonCooldownTime()) || !CanSummon()) return;
  SoundHooks::PlayRandomSound("SummonMinion", position(), 0.6f, true, 200, Group::DUCK2);
  if (!PlayAnimation(summonAnimation, false) && skeletonAnimation)
    skeletonAnimation->SetAnimation(0, summonAnimation, false);
  lastSummonCast = Now();
}

float Hexmar::StunCooldown() { return engine::Clamp((Now() - lastStunCast) / STUN_COOLDOWN, 0.0f, 1.0f); }

float Hexmar::SummonCooldown() { return engine::Clamp((Now() - lastSummonCast) / SummonCooldownTime(), 0.0f, 1.0f); }

void Hexmar::Hit() {
  if (TrackPlays(0, stunAnimation)) {
    StunOpponents();
  } else if (TrackPlays(0, summonAnimation)) {
    SpawnMinion();
    // This second minion may exceed the cap: with a cap of 2 and one minion alive, the cast is
    // allowed and ends with three.
    if (IsFriendly() && IsTournamentAvatar(HEXMAR)) SpawnMinion();
  }
}

// ---- The blast ----

float Hexmar::StunDamage() const {
  // At the default values, stun level 3 gives 10 * (1 + 0.2 * 3) = 16.
  float d = stunDamage * (1 + stunUpgradePercentagePerLevel *
                                  static_cast<float>(CampaignData::GetUpgradeLevel(CampaignData::U_HEXMAR_STUN)));
  if (IsTeamsSelectedUnit()) d *= userControlledDamageMultiplier;
  return d;
}

void Hexmar::StunOpponents() {
  unitsToDamage.clear();
  const Vec3 here = position();
  SoundHooks::PlayRandomSound("Stun", here, 1, false, 200, Group::DUCK2);
  const float m = (Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2;
  const Vec3 blast{here.x + 4 * directionFacing, m, m};
  if (engine::SceneObject* e = AssetCache::GetEffect("HexmarStun")) e->SetPosition(blast);
  if (engine::SceneObject* e = AssetCache::GetEffect("ExplosionGroundScorch")) e->SetPosition(blast);

  auto inFront = [&](const Unit* u) {
    // A target must be nearer than attackRange and on the side the wizard faces.
    return (u->position() - here).Length() < attackRange && engine::Sign(u->x() - here.x) == directionFacing;
  };
  int taken = 0;
  if (team && team->enemyTeam) {
    for (Unit* u : team->enemyTeam->units) {
      if (!u || !inFront(u)) continue;
      // The three are the first matches in the team's list order, not the nearest.
      if (taken == UNITS_STUNNED_AT_ONCE) break;
      if (u->rigidbody2d && !u->IsFalling()) {
        // The random part makes the push between 4 and 9 times attackPushPower.
        const float push = attackPushPower * 2 * (2 + 2.5f * engine::Random::Engine().Value());
        u->rigidbody2d->AddForce({push * engine::Sign(u->x() - here.x), 0});
      }
      u->Stun(stunDuration, true);
      // Damage waits until this loop is done, since a death can take the unit off the enemy list
      // being walked, as GiantBoss::Kill does with RemoveUnit.
      unitsToDamage.push_back(u);
      ++taken;
    }
  }
  // Barricades take the damage but are neither pushed nor stunned, and do not count towards the
  // three.
  if (Game* game = Game::instance)
    for (Unit* b : game->barricades)
      if (b && b != this && inFront(b)) unitsToDamage.push_back(b);

  const float d = StunDamage();
  for (Unit* u : unitsToDamage) {
    // A target without a body has the blow's direction taken from its own team, or from the wizard
    // if it has no team.
    float direction;
    if (u->rigidbody2d)
      direction = engine::Sign(u->x() - here.x);
    else if (u->team)
      direction = engine::Sign(static_cast<float>(u->team->direction));
    else
      direction = static_cast<float>(dir());
    u->Damage(d, direction, this, false, true);
  }
}

// ---- Summoning ----

void Hexmar::SpawnMinion() {
  if (!team) return;
  engine::SceneObject* effect = AssetCache::GetEffect("SpawnMinion");
  Unit* minion = team->BuildUnit(MINION, true);
  if (!minion) {
    // The effect was fetched before the build, so it must be switched off again when no minion
    // comes.
    if (effect) effect->SetActive(false);
    return;
  }
  Vec3 p = position();
  // The minion appears one unit ahead in the team's direction and keeps its own z. The effect is
  // placed afterwards, from the bounds at the new position.
  minion->SetPosition({p.x + static_cast<float>(team->direction), p.y, minion->position().z});
  if (effect) {
    engine::Bounds b = minion->collider2d ? minion->collider2d->bounds() : engine::Bounds{minion->position(), {}};
    const float depth = skeletonRenderer ? skeletonRenderer->object().position().z : p.z;
    effect->SetPosition({b.center.x, b.center.y, depth - 1});
  }
  minions.push_back(minion);
  SoundHooks::PlayRandomSound("SpawnMinion", minion->position(), 0.5f, true, 200, Group::DUCK2);
}

}  // namespace veloria
