/*
 * Runs a unit that falls to a crawl with full health when first killed, unless a head shot or its
 * settings rule that out, and dies for good the next time. Init installs the upright animations
 * and speed, and SwitchToCrawl swaps in the crawling set. Attack and PounceAttack merely start an
 * animation; Hit then deals the blow or releases a throw, a summon or a conversion, relying on
 * flags those two reset. A running conversion blocks further attacks until OnFrame or Kill sees it
 * end and starts its cooldown.
 */
#include "game/units/Zombie.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RendererComponent.h"
#include "game/ai/ArcherAi.h"
#include "game/ai/ZombieAi.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/units/Arrow.h"
#include "game/units/AssetCache.h"
#include "game/units/ConversionChannel.h"
#include "game/units/RigSkeleton.h"
#include "game/units/UnitServices.h"
#include "game/units/UnitTemplates.h"

namespace veloria {

using engine::Vec2;
using engine::Vec3;

// Must run before content naming the class "Zombie" is loaded. A field missing from this list is
// refused in such files.
void Zombie::RegisterClass() {
  UnitClasses::Register<Zombie>(
      "Zombie",
      {Field("transitionToCrawlModeAnimation", &Zombie::transitionToCrawlModeAnimation),
       Field("crawlWalkAnimations", &Zombie::crawlWalkAnimations),
       Field("crawlAttackAnimations", &Zombie::crawlAttackAnimations),
       Field("crawlStandAnimations", &Zombie::crawlStandAnimations),
       Field("crawlDeathAnimations", &Zombie::crawlDeathAnimations),
       Field("normalWalkAnimations", &Zombie::normalWalkAnimations),
       Field("normalAttackAnimations", &Zombie::normalAttackAnimations),
       Field("normalStandAnimations", &Zombie::normalStandAnimations),
       Field("normalDeathAnimations", &Zombie::normalDeathAnimations), Field("canPounce", &Zombie::canPounce),
       Field("pounceAttackDamage", &Zombie::pounceAttackDamage),
       Field("pounceAttackAnimations", &Zombie::pounceAttackAnimations),
       Field("POUNCE_ATTACK_COOLDOWN", &Zombie::POUNCE_ATTACK_COOLDOWN), Field("isRiser", &Zombie::isRiser),
       Field("isAlwaysCrawler", &Zombie::isAlwaysCrawler), Field("riseAnimation", &Zombie::riseAnimation),
       Field("crawlPower", &Zombie::crawlPower), Field("baseWalkPower", &Zombie::baseWalkPower),
       Field("walkPowerVariation", &Zombie::walkPowerVariation), Field("runScalingFactor", &Zombie::runScalingFactor),
       Field("isRangedZombie", &Zombie::isRangedZombie), Field("zombieThrowAnimation", &Zombie::zombieThrowAnimation),
       Field("isSummoner", &Zombie::isSummoner), Field("summonCooldown", &Zombie::summonCooldown),
       Field("summonMinCooldown", &Zombie::summonMinCooldown),
       Field("numSummonsTillMinCooldown", &Zombie::numSummonsTillMinCooldown),
       Field("isAbleToCrawl", &Zombie::isAbleToCrawl), Field("isAbleToConvert", &Zombie::isAbleToConvert),
       Field("convertCooldown", &Zombie::convertCooldown), Field("isImmuneToHeadShots", &Zombie::isImmuneToHeadShots),
       Field("palette", &Zombie::palette)});
}

// ---- Life ----

void Zombie::Init(Team* newTeam) {
  Unit::Init(newTeam);
  // Units are reused, and a previous life may have ended in a crawl with the crawling lists and
  // speed in place, so each of them is set back here.
  isInCrawlMode = false;
  runAnimations = normalWalkAnimations;
  attackAnimations = normalAttackAnimations;
  standAnimations = normalStandAnimations;
  deathAnimations = normalDeathAnimations;
  // Spreads the speed evenly around the base: with a base of 100 and a variation of 10, draws from
  // 0 to 1 give 90 to 110.
  runPower = baseWalkPower - walkPowerVariation + engine::Random::Engine().Value() * 2 * walkPowerVariation;
  ai = std::make_unique<ZombieAi>(this);
  // Just a rig figure can be recoloured. With a timeline figure or an unknown palette name, the
  // colours are left as they are.
  if (auto* rig = dynamic_cast<RigSkeleton*>(skeletonAnimation); rig && rig->runtime) {
    if (const engine::Palette* p = engine::SkeletonLibrary::Global().FindPalette(palette)) rig->runtime->SetPalette(p);
  }
  // Hidden for a moment, so the pooled figure's last pose never flashes where it rises.
  EnableRenderer(false);
  pendingTimers_.push_back(Invoke(0.1, [this] { EnableRenderer(true); }));
  if (isRiser) PlayAnimation(riseAnimation, false);
  // Has to follow the resets above, which would otherwise put the upright lists and speed back.
  if (isAlwaysCrawler) SwitchToCrawl();
  numberOfSummons = 0;
  currentConversionChannel = nullptr;
}

void Zombie::EnableRenderer(bool enabled) {
  if (!skeletonRenderer) return;
  if (auto* r = skeletonRenderer->object().GetComponent<engine::RendererComponent>()) r->SetEnabled(enabled);
}

// Replaces the active lists and speed, so code that uses them needs no crawl check of its own. The
// recorded time opens the 1.5 seconds in which Damage ignores blows.
void Zombie::SwitchToCrawl() {
  isInCrawlMode = true;
  runAnimations = crawlWalkAnimations;
  attackAnimations = crawlAttackAnimations;
  standAnimations = crawlStandAnimations;
  deathAnimations = crawlDeathAnimations;
  runPower = crawlPower;
  timeStartedCrawling = Now();
  PlayAnimation(transitionToCrawlModeAnimation, false);
}

// ---- Predicates ----

bool Zombie::TrackBelow(const std::vector<std::string>& names, float fraction) {
  return TrackPlays(0, names) && skeletonAnimation->AnimationTime(0) < fraction * skeletonAnimation->AnimationEnd(0);
}

// True while the body track plays this animation and has not reached the given part of it: with
// 0.9 and a length of 2 seconds, until 1.8.
bool Zombie::TrackBelow(const std::string& name, float fraction) {
  return TrackPlays(0, name) && skeletonAnimation->AnimationTime(0) < fraction * skeletonAnimation->AnimationEnd(0);
}

bool Zombie::IsRising() { return TrackBelow(riseAnimation, 0.97f); }

// Just the first 60% counts as the leap. This one test decides the forward push, the pounce damage
// in Hit and the lock on turning.
bool Zombie::IsInPounceAttack() { return TrackBelow(pounceAttackAnimations, 0.6f); }

// The parameter is ignored. Rising and dropping to a crawl count as attacking too, and the
// crawling attacks are tested whatever the current mode.
bool Zombie::IsAttacking(bool) {
  return TrackBelow(attackAnimations, 0.9f) || TrackBelow(crawlAttackAnimations, 0.9f) ||
         TrackBelow(transitionToCrawlModeAnimation, 0.9f) || TrackBelow(riseAnimation, 0.98f) || IsInPounceAttack();
}

bool Zombie::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() {
  if (IsInPounceAttack()) return true;
  return Unit::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections();
}

// The two leader types ignore stuns altogether.
void Zombie::Stun(float t, bool shouldFall) {
  if (type == ZOMBIE_LEADER || type == ZOMBIE_TANK_LEADER) return;
  Unit::Stun(t, shouldFall);
}

// Slides from the first cooldown to the minimum as summons add up. With 10, 4 and 3 summons to get
// there, the waits are 10, 8, 6 and then 4. A count of zero or less goes straight to the minimum
// and avoids dividing by zero.
float Zombie::SummonInterval() const {
  const float f = numSummonsTillMinCooldown > 0
                      ? engine::Clamp(static_cast<float>(numberOfSummons) / static_cast<float>(numSummonsTillMinCooldown), 0.0f, 1.0f)
                      : 1.0f;
  return summonCooldown + f * (summonMinCooldown - summonCooldown);
}

// ---- Attack ----

bool Zombie::CanAttack() {
  // The wait between summons holds back every attack of a summoner, not just the next summon.
  if (isSummoner && Now() - lastSummonTime < SummonInterval()) return false;
  if (IsChannelingConversion()) return false;
  return Unit::CanAttack();
}

void Zombie::Attack() {
  if (!CanAttack()) return;
  RemoveAllArrows();
  if (!isRangedZombie || isInCrawlMode) {
    PlayAnimation(RandomOf(attackAnimations), false);
  } else {
    PlayAnimation(zombieThrowAnimation, false);
    // Arms the throw; Hit releases it once and sets the flag again.
    hasShot = false;
  }
  if (ai && ai->target && !IsUnderDirectControl()) directionFacing = engine::Sign(ai->target->x() - x());
}

// Needs more than the cooldown to have passed since the last pounce, besides the usual attack
// conditions.
void Zombie::PounceAttack() {
  if (!CanAttack() || Now() - lastPounceAttack <= POUNCE_ATTACK_COOLDOWN) return;
  hasPounceHit = false;
  PlayAnimation(RandomOf(pounceAttackAnimations), false);
  lastPounceAttack = Now();
}

void Zombie::Hit() {
  if (!isRangedZombie || isInCrawlMode) {
    // Set whether or not the blow lands. It stops OnPhysicsStep from forcing the running drag for
    // the rest of the leap.
    hasPounceHit = true;
    if (!IsInPounceAttack()) {
      HitWithDamage(attackDamage);
    } else if (Unit* struck = HitWithDamage(pounceAttackDamage)) {
      struck->Stun(1.5f, true);
    }
    return;
  }
  // One throw releases one thing, even if its animation fires several hit events.
  if (hasShot) return;
  hasShot = true;
  // Conversion comes before summoning, and summoning before a plain throw. The flag is already
  // set, so an attempt that finds no valid target still uses up this throw.
  if (isAbleToConvert && Now() - lastConvertEndTime > convertCooldown) {
    Convert();
  } else if (isSummoner) {
    SpawnRiser();
  } else {
    SpawnArrow();
  }
}

void Zombie::Convert() {
  Unit* target = ai ? ai->target : nullptr;
  if (!target || target->type == STATUE) return;
  engine::SceneObject* o = AssetCache::GetEffect("ConversionChannel");
  auto* channel = o ? o->GetComponent<ConversionChannel>() : nullptr;
  if (!channel) return;
  channel->ChannelStart(this, target);
  // Remembered so that OnFrame and Kill can notice the end; the cooldown runs from there and not
  // from the start.
  currentConversionChannel = channel;
}

// The count and the time advance even with no callback set, so the cooldown runs either way.
void Zombie::SpawnRiser() {
  if (riserSpawn) riserSpawn(false);
  if (isSummoner) {
    numberOfSummons += 1;
    lastSummonTime = Now();
  }
}

// Returns null when the effect or its Arrow is unavailable. Damage, team and launch height are
// written before Init launches it.
Arrow* Zombie::SpawnArrow() {
  engine::SceneObject* o = AssetCache::GetEffect("Guts");
  Arrow* arrow = o ? o->GetComponent<Arrow>() : nullptr;
  if (!arrow) return nullptr;
  arrow->damage = attackDamage;
  arrow->team = team;
  arrow->launchY = y();
  arrow->hasEffect = false;
  arrow->arrowEffect = nullptr;
  o->SetParent(nullptr, true);
  Vec3 at = position();
  Vec2 hand{0.3f, 0.9f};
  if (auto* rig = dynamic_cast<RigSkeleton*>(skeletonAnimation); rig && rig->runtime) {
    // The size is taken without its sign because the facing is applied separately when the
    // position is set. A hand at x 0.3 ends up 0.3 to the left when facing -1.
    const float sx = std::fabs(rig->object().localScale().x);
    hand = rig->runtime->skeleton().BoneWorldPosition("minerarm4") * sx;
  }
  o->SetPosition({at.x + hand.x * (directionFacing == -1 ? -1.0f : 1.0f), at.y + hand.y, at.z});
  // Used when there is no target to aim at.
  float elevation = 45;
  if (ai && ai->target) {
    bool able = true;
    elevation = std::fabs(ArcherAi::AimAngle(std::fabs(ai->target->x() - x()), able, 12));
  }
  // Lowers the angle by 5 to 10 percent: 45 degrees becomes 40.5 to 42.75 for draws from 0 to 1,
  // then is turned into radians.
  const float angle = elevation * (0.9f + 0.05f * engine::Random::Engine().Value()) * 3.14159265f / 180.0f;
  arrow->Init({directionFacing * std::cos(angle), std::sin(angle)}, 1, this);
  if (team) team->lastProjectileLaunchTime = Now();
  return arrow;
}

// Strikes the first living enemy in list order that is closer than 1, which need not be the
// nearest, and stops there. A distance of exactly 1 is out of reach.
void Zombie::KnockBackAroundRise() {
  if (!team || !team->enemyTeam) return;
  for (Unit* u : team->enemyTeam->units) {
    if (!u || u->IsDead()) continue;
    const Vec2 offset = u->position().xy() - position().xy();
    if (offset.Length() >= 1) continue;
    u->Damage(attackDamage, engine::Sign(offset.x), this, false, true);
    u->Stun(1.5f, true);
    return;
  }
}

// ---- Steps ----

void Zombie::OnPhysicsStep() {
  // Pushes forward on each step of the leap, before the base step runs.
  if (IsInPounceAttack()) {
    if (!hasPounceHit) SetDrag(runningDrag);
    if (rigidbody2d) rigidbody2d->AddForce({pouncePower * engine::Sign(directionFacing), 0});
  }
  const float now = Now();
  if (!IsDead() && team && now > nextZombieWalkingNoiseTime) {
    // The first time only arms the clock: no groan the moment the first one appears.
    if (nextZombieWalkingNoiseTime != 0)
      SoundHooks::PlayRandomSound("RotlingsWalking", position(), 1, false, 60, SoundHooks::MIXER_GROUP::DUCK2);
    nextZombieWalkingNoiseTime = now + engine::Random::Engine().Value() * 20;
  }
  Unit::OnPhysicsStep();
}

void Zombie::OnFrame() {
  // Catches a conversion that ended by itself. Clearing the pointer makes sure the cooldown starts
  // once.
  if (currentConversionChannel && !currentConversionChannel->IsChanneling()) {
    currentConversionChannel = nullptr;
    lastConvertEndTime = Now();
  }
  Unit::OnFrame();
}

// ---- Damage and death ----

void Zombie::Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable) {
  // Blows landing in the first 1.5 seconds of a crawl are dropped, so a volley that felled it does
  // not finish it at once.
  if (isInCrawlMode && Now() - timeStartedCrawling < 1.5f) return;
  // A crawling or immune unit takes the blow as an ordinary one, without head shot treatment.
  const bool headShot = isHeadShot && !isInCrawlMode && !isImmuneToHeadShots;
  // Taken before the base call so that just the blow that causes the death can unlock the
  // achievement, not later ones on the body.
  const bool wasAlive = !IsDead();
  Unit::Damage(amount, direction, inflictor, headShot, isBlockable);
  if (wasAlive && IsDead() && type == ZOMBIE_GROLM && inflictor && inflictor->IsUnderDirectControl()) {
    auto& services = UnitServices::Get();
    if (services.unlockAchievement) services.unlockAchievement("ENDLESS_ROTLING_KILL_GROLM_WITH_USER");
  }
}

void Zombie::Kill(bool isHeadShot, int direction, bool isSpearHeadShot) {
  // Comes before the choice below, so the channel is closed whether the unit dies or goes on
  // crawling.
  if (currentConversionChannel) {
    currentConversionChannel->ChannelFinish();
    currentConversionChannel = nullptr;
    lastConvertEndTime = Now();
  }
  // Real death. The callback runs here and not on the drop to a crawl, so each life is reported
  // once.
  if (isInCrawlMode || isHeadShot || isSpearHeadShot || !isAbleToCrawl) {
    if (zombieKilled) zombieKilled();
    Unit::Kill(isHeadShot, direction, isSpearHeadShot);
    return;
  }
  // Health is refilled in full, and damage beyond the killing blow is not carried over. The next
  // Kill finds crawl mode set and takes the branch above.
  health = maxHealth;
  SwitchToCrawl();
}

}  // namespace veloria
