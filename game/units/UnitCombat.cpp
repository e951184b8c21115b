// The unit in a fight: how it plays its two animation tracks, what it is doing judged by the
// animation that plays, attacking and guarding, the strike that finds its victim and pushes it,
// the damage rules with their number pop-up, death, and the skeleton's "Hit"/"Sound"/"Mine" events.
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/ai/Ai.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/progress/CampaignData.h"
#include "game/units/AssetCache.h"
#include "game/units/DisplayComponents.h"
#include "game/units/HealthBar.h"
#include "game/units/TickText.h"
#include "game/units/Unit.h"
#include "game/units/UnitServices.h"

namespace veloria {

using engine::Vec3;
using Group = SoundHooks::MIXER_GROUP;

namespace {

// An empty name means no sound and returns before the hook is reached, so callers can pass
// optional sound fields without checking them.
void Play(const std::string& sound, Vec3 at, float volume, bool onlyIfOnScreen, int priority, Group group) {
  if (sound.empty()) return;
  SoundHooks::PlayRandomSound(sound, at, volume, onlyIfOnScreen, priority, group);
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  for (const auto& n : names)
    if (n == name) return true;
  return false;
}

}  // namespace

// ---- Animation ----

bool Unit::TrackPlays(int track, const std::vector<std::string>& names) const {
  // Asked many times a frame per unit, often of a list the unit does not have.
  if (names.empty() || !skeletonAnimation || !skeletonAnimation->HasEntry(track)) return false;
  return Contains(names, skeletonAnimation->AnimationName(track));
}

// An empty name never matches, so a unit that lacks an animation gets a plain false and not a
// match with an unnamed entry.
bool Unit::TrackPlays(int track, const std::string& name) const {
  if (!skeletonAnimation || !skeletonAnimation->HasEntry(track) || name.empty()) return false;
  return skeletonAnimation->AnimationName(track) == name;
}

// True means a new entry was set or queued. False covers a missing skeleton, an empty name (which
// clears the track), an animation that already plays at this speed, and a refusal by the skeleton.
// UpdateAnimations relies on this: it shifts the track time only when a run has really begun.
bool Unit::PlayAnimation(const std::string& animation, bool loop, float timeScale, int track, bool playAfter) {
  UnitSkeleton* s = skeletonAnimation;
  if (!s) return false;
  if (!playAfter) {
    if (animation.empty()) {
      s->ClearTrack(track);
      return false;
    }
    // The same animation at the same speed is not restarted.
    if (s->HasEntry(track) && s->AnimationName(track) == animation && s->TimeScale(track) == timeScale) return false;
    // Also reached when only the speed differs, so a changed time scale sets the same animation
    // anew.
    if (!s->SetAnimation(track, animation, loop)) return false;
    s->SetTimeScale(track, timeScale);
    return true;
  }
  // Asking again for the animation that already waits next queues nothing, so repeated calls do
  // not pile up entries.
  if (s->HasEntry(track) && s->HasNext(track) && s->NextAnimationName(track) == animation) return false;
  // Read before the add: on an empty track the added animation becomes the current entry, not the
  // next one, and its speed must be set there.
  bool wasEmpty = !s->HasEntry(track);
  if (!s->AddAnimation(track, animation, loop)) return false;
  if (wasEmpty)
    s->SetTimeScale(track, timeScale);
  else
    s->SetNextTimeScale(track, timeScale);
  return true;
}

bool Unit::IsRunning() { return TrackPlays(0, runAnimations) || TrackPlays(0, runWhileBlockingAnimations); }

bool Unit::IsInStandAnimation() { return TrackPlays(0, standAnimations); }

// Counts until 90 % of the animation, so one of 2 seconds holds for 1.8; after that
// UpdateAnimations may replace it.
bool Unit::IsInUnitSelectAnimation() {
  return TrackPlays(0, unitSelectedAnimation) &&
         skeletonAnimation->AnimationTime(0) < 0.9f * skeletonAnimation->AnimationEnd(0);
}

// A looping idle counts for as long as it plays, a single one until 95 % of its length, which lets
// a stand animation take over just before it runs out.
bool Unit::IsInIdle() {
  return TrackPlays(0, idleAnimations) && (skeletonAnimation->AnimationTime(0) < 0.95f * skeletonAnimation->AnimationEnd(0) ||
                                           skeletonAnimation->Loops(0));
}

bool Unit::IsFalling() {
  return TrackPlays(0, fallAnimations) &&
         skeletonAnimation->AnimationTime(0) < 0.9f * skeletonAnimation->AnimationEnd(0);
}

// Judged by the body track alone. A swing counts until 95 % of its length, or until 85 % with the
// flag set. CanAttack sets the flag, so a new swing may be asked for in the last 15 %; between the
// two limits (0.85 to 0.95 of a one second swing) Attack can chain.
bool Unit::IsAttacking(bool checkIfCloseToFinishing) {
  if (!TrackPlays(0, attackAnimations) && !TrackPlays(0, attackAnimationsSecondLine) &&
      !TrackPlays(0, attackWhileBlockingAnimations))
    return false;
  float f = checkIfCloseToFinishing ? 0.85f : 0.95f;
  return skeletonAnimation->AnimationTime(0) < f * skeletonAnimation->AnimationEnd(0);
}

bool Unit::IsAttackingWhileBlocking() {
  return TrackPlays(0, attackWhileBlockingAnimations) &&
         skeletonAnimation->AnimationTime(0) < skeletonAnimation->AnimationEnd(0);
}

// True strictly between 40 % and 80 % of a swing, for example from 0.4 to 0.8 of one second. Block
// reads it and leaves the facing alone in that stretch.
bool Unit::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() {
  if (!TrackPlays(0, attackAnimations) && !TrackPlays(0, attackAnimationsSecondLine) &&
      !TrackPlays(0, attackWhileBlockingAnimations))
    return false;
  float t = skeletonAnimation->AnimationTime(0), end = skeletonAnimation->AnimationEnd(0);
  return 0.4f * end < t && t < 0.8f * end;
}

bool Unit::IsInBlockAnimation() {
  return TrackPlays(1, blockAnimations) &&
         skeletonAnimation->AnimationTime(0) < 0.9f * skeletonAnimation->AnimationEnd(1);
}

bool Unit::IsInBlockTransition() {
  return TrackPlays(1, neutralAnimationAfterBlocking) &&
         skeletonAnimation->AnimationTime(0) < 0.9f * skeletonAnimation->AnimationEnd(1);
}

// Asks the guard track and not the clock, unlike IsBlocking: Damage weakens a blow only while a
// guard pose is on track 1, even if the guard time has run out.
bool Unit::CanBlockAttack() { return TrackPlays(1, blockAnimations); }

// The guard holds for BLOCK_COOLDOWN after the latest Block call. A swing suspends it without
// ending it: if time is left afterwards, the unit guards again.
bool Unit::IsBlocking() { return !IsAttacking(false) && Now() - blockTime < BLOCK_COOLDOWN; }

// Settles the guard on track 1 first, then the body on track 0. The guard state is read once, so
// both tracks follow the same answer within a call.
void Unit::UpdateAnimations() {
  UnitSkeleton* s = skeletonAnimation;
  if (!s) return;
  bool blocking = IsBlocking();
  // Guard track.
  if (!blocking || IsStunned()) {
    // Lowering the guard takes several calls: the pose gives way to the neutral animation, which
    // fades out once its track time passes 0.98. A swing cuts this short by clearing the track. A
    // stunned unit goes this way too, even with guard time left.
    if (neutralAnimationAfterBlocking.empty()) {
      s->ClearTrack(1);
    } else if (IsInBlockAnimation() && !IsAttacking(false)) {
      PlayAnimation(neutralAnimationAfterBlocking, false, 1, 1);
    } else if (TrackPlays(1, neutralAnimationAfterBlocking) && s->TrackTime(1) > 0.98f) {
      s->FadeOutTrack(1, 0.2f);
    } else if (IsAttacking(false)) {
      s->ClearTrack(1);
    }
  } else if (!blockAnimations.empty()) {
    // A unit in the second line takes the second guard pose when there is one.
    int col = ai ? ai->colInFormation : 0;
    // The column is clamped to the list: with two poses, column 0 takes the first, columns 1 and 3
    // the second, and a negative column the first. A unit under direct control takes the first
    // wherever it stands.
    int index = IsUnderDirectControl() ? 0 : std::min(static_cast<int>(blockAnimations.size()) - 1, std::max(col, 0));
    // An empty guard track takes the neutral animation first; once an entry is there, a later call
    // sets the pose in its place.
    if (s->HasEntry(1))
      PlayAnimation(blockAnimations[index], true, 1, 1);
    else
      PlayAnimation(neutralAnimationAfterBlocking, false, 1, 1);
  } else {
    PlayAnimation(neutralAnimationAfterBlocking, false, 1, 1);
  }

  // Body track. A pick keeps an entry of the same list that already plays, so a list of several
  // stand or run animations does not switch between them every frame.
  auto standPick = [&] {
    const auto& list = blocking && !standWhileBlockingAnimations.empty() ? standWhileBlockingAnimations : standAnimations;
    if (list.empty() || TrackPlays(0, list)) return;
    PlayAnimation(RandomOf(list), true);
  };
  auto runPick = [&] {
    const auto& list = blocking && !runWhileBlockingAnimations.empty() ? runWhileBlockingAnimations : runAnimations;
    if (list.empty()) return false;
    // The running entry is kept only while its speed still equals the run modifier; a changed
    // modifier leads to a new pick.
    if (TrackPlays(0, list) && s->TimeScale(0) == GetRunModifier()) return false;
    return PlayAnimation(RandomOf(list), true, GetRunModifier());
  };
  if (CanRun()) {
    float speed = Speed();
    float now = Now();
    // Starting needs a speed above 0.3 and a run command less than 0.5 old, while stopping needs a
    // speed below 0.1. A runner slowed to 0.2 therefore keeps running and a standing unit at 0.2
    // keeps standing, without flicker between the two.
    if (IsRunning()) {
      if (speed < 0.1f)
        standPick();
      else
        runPick();
    } else if (speed > 0.3f && now - lastRunCommand < 0.5f) {
      // Runners start out of step.
      if (runPick()) s->SetTrackTime(0, engine::Random::Engine().Value());
    } else if (!IsInUnitSelectAnimation()) {
      Team* enemy = team ? team->enemyTeam : nullptr;
      // Idles need an enemy front unit more than 12 away, a gap since the last idle and a lucky
      // draw. The draw is repeated on each call that gets this far, so the real chance depends on
      // how often this method runs.
      if (!idleAnimations.empty() && enemy && enemy->mostForwardUnit &&
          now - lastIdleAnimationPlayTime > idleAnimationGapTime &&
          engine::Random::Engine().Value() < idleAnimationChance &&
          std::fabs(enemy->mostForwardUnit->x() - x()) > 12) {
        // With a gap time of 0 the idle loops, and IsInIdle then holds for its whole run;
        // otherwise it plays once.
        PlayAnimation(RandomOf(idleAnimations), idleAnimationGapTime == 0);
        lastIdleAnimationPlayTime = now;
      }
      // A guard breaks off an idle at once. An entry with a follower queued, such as a chained
      // swing, is left to run into it.
      if ((!IsInIdle() || blocking) && s->HasEntry(0) && !s->HasNext(0)) standPick();
    }
  }
  // Outside the CanRun test, so a unit that cannot run still gets a stand animation when its body
  // track is empty.
  if (!s->HasEntry(0)) standPick();
}

// ---- Attack and block ----

bool Unit::CanAttack() {
  // Garrisoned soldiers do not fight (giants always do).
  if (!IsUnderDirectControl() && team && team->stance == Team::GARRISON && formationGroup != Formation::GIANTS &&
      !isBeingReaped)
    return false;
  if (IsAttacking(true)) return false;
  if (IsStunned()) return false;
  return true;
}

// Only starts the swing. The damage comes later, when the animation raises its "Hit" event and
// OnAnimationEvent calls Hit. The second line's swing goes first, then the swing out of the guard,
// then the ordinary one.
void Unit::Attack() {
  if (!CanAttack()) return;
  RemoveAllArrows();
  bool controlled = IsUnderDirectControl();
  if (ai && !ai->isAtFrontOfFormation && !attackAnimationsSecondLine.empty() && !controlled) {
    PlayAnimation(RandomOf(attackAnimationsSecondLine), false);
  } else if (IsBlocking() && !attackWhileBlockingAnimations.empty()) {
    // Track 1 plays over the body, so a guard pose left there would cover the swing.
    if (skeletonAnimation) skeletonAnimation->ClearTrack(1);
    PlayAnimation(RandomOf(attackWhileBlockingAnimations), false);
  } else if (!attackAnimations.empty()) {
    const std::string& swing = RandomOf(attackAnimations);
    // A swing other than the current one replaces it at once and starts from its beginning, so
    // nothing is queued below. If the same swing was drawn, this call leaves it running, and at 90
    // % of its length, say, the next one is queued behind it.
    PlayAnimation(swing, false);
    // Past 85 % of the current swing: the next one follows it (a chained swing).
    if (IsAttacking(false) && !IsAttacking(true)) PlayAnimation(swing, false, 1, 0, true);
  }
  // An AI unit turns to its target with each attack; under direct control the facing is left as it
  // is.
  if (ai && ai->target && !controlled) directionFacing = engine::Sign(ai->target->x() - x());
}

void Unit::Block() {
  if (IsStunned() || isBeingReaped || blockAnimations.empty()) return;
  UnitSkeleton* s = skeletonAnimation;
  bool controlled = IsUnderDirectControl();
  // With the guard already up or a swing playing, the tracks stay untouched and the call only
  // renews the guard time and perhaps the facing.
  if (s && !IsInBlockAnimation() && !IsAttacking(false)) {
    RemoveAllArrows();
    bool running = IsRunning();
    if (s->HasEntry(0) && !s->HasEntry(1)) {
      if (s->AnimationName(0).find("Stand") != std::string::npos)
        Play(blockSound, position(), 0.3f, true, 255, Group::DUCK3);
      // The upper body freezes into the guard where it is, without a jump.
      const std::string overlay =
          running && !basicRunWithOnlyArms.empty() ? basicRunWithOnlyArms : s->AnimationName(0);
      float at = s->AnimationTime(0);
      if (s->SetAnimation(1, overlay, false, false)) {
        s->SetTrackTime(1, at);
        s->ApplyNow();
      }
    }
    if (running && !runWhileBlockingAnimations.empty())
      PlayAnimation(RandomOf(runWhileBlockingAnimations), true, GetRunModifier());
    else if (!standWhileBlockingAnimations.empty())
      PlayAnimation(RandomOf(standWhileBlockingAnimations), false);
  }
  // Every call that gets here restarts the guard time that IsBlocking measures.
  blockTime = Now();
  // Only a nearly still unit that is not under direct control turns, towards its target or,
  // without one, to dir(). The run direction is set along with the facing so that the two agree.
  if (Speed() < 0.5f && !controlled && !IsAtEndOfAttackAnimationAndSoCanNotChangeDirections()) {
    float d = ai && ai->target ? engine::Sign(ai->target->x() - x()) : static_cast<float>(dir());
    directionFacing = d;
    intendedRunDirection = d;
  }
}

void Unit::BlockAttack() { lastBlockTime = Now(); }

// ---- Strike ----

void Unit::Hit() { HitWithDamage(attackDamage); }

// Returns the struck unit, or null when the swing met nobody. Damage may kill the victim, but Kill
// leaves the removal to a timer, so it can still be asked and pushed here. The push leads away
// from the striker: power 3 gives a force of 30, or -30 when the victim stands to the left.
Unit* Unit::HitWithDamage(float damage) {
  Unit* victim = FindTargetHit();
  if (!victim) return nullptr;
  victim->Damage(damage, directionFacing, this, false, true);
  // The struck unit's own answer decides: a zombie still rising out of the ground stays put.
  if (victim->rigidbody2d && victim->CanBePushed())
    victim->rigidbody2d->AddForce({attackPushPower * 10 * engine::Sign(victim->x() - x()), 0});
  return victim;
}

// Picks the nearest victim in front, except that the AI's own target wins at once when it is
// within reach. The enemy team is searched first, then the barricades. The best distance carries
// over, so a barricade displaces a unit only when it is strictly closer.
Unit* Unit::FindTargetHit() {
  float r = ai && ai->colInFormation == 1 ? attackRangeSecondLine : attackRange;
  float reach = r * attackRangeMultiplier;
  Unit* aim = ai ? ai->target : nullptr;
  Unit* best = nullptr;
  float bestD = 0;
  float px = x(), py = y();
  if (team && team->enemyTeam) {
    for (Unit* u : team->enemyTeam->units) {
      if (!u) continue;
      float d = std::fabs(u->x() - px);
      // Units count up to 1.5 times the reach and less than 3 apart in height: range 1 with
      // multiplier 2 strikes up to 3 away. The comparisons are negated so that a distance that is
      // not a number is skipped too.
      if (!(d < 1.5f * reach) || engine::Sign(u->x() - px) != directionFacing || !(std::fabs(u->y() - py) < 3)) continue;
      if (u == aim) return u;
      if (!best || d < bestD) {
        best = u;
        bestD = d;
      }
    }
  }
  if (Game* game = Game::instance) {
    for (Unit* b : game->barricades) {
      if (!b || b == this) continue;
      float d = std::fabs(px - b->x());
      // Barricades count up to 2.5 times the reach, 5 in the same example, and their height is not
      // compared.
      if (!(d < 2.5f * reach) || engine::Sign(b->x() - px) != directionFacing) continue;
      if (b == aim) return b;
      if (!best || d < bestD) {
        best = b;
        bestD = d;
      }
    }
  }
  return best;
}

// ---- Damage and death ----

void Unit::Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable) {
  // A body stays for a while after Kill; this return keeps later blows from killing it a second
  // time.
  if (IsDead()) return;
  Game* game = Game::instance;
  auto& services = UnitServices::Get();
  float now = Now();
  Vec3 at = position();
  bool stone = type == STATUE || type == BARRICADE;

  Play(painSound, at, 1.5f, true, 200, Group::DUCK2);
  // This changes the field itself, so the new sound is used by the Play further down and by later
  // blows.
  if (stone)
    impactSound = "ImpactStone";
  else
    Play("ImpactFlesh", at, 0.3f, true, 255, Group::DUCK2);
  if (inflictor) {
    // A copy, so that the shield sound replaces the strike sound for this blow only.
    std::string strike = inflictor->strikeSound;
    bool hoplan = inflictor->type == HOPLAN || inflictor->type == HOPLAN_GOLD || inflictor->type == HOPLAN_ELITE;
    if (hoplan && inflictor->TrackPlays(0, "Hoplan-Block-Attack2")) strike = "StrikeShield";
    Play(strike, at, 0.3f, true, 254, Group::DUCK2);
  }
  Play(impactSound, at, 0.4f, true, 253, Group::DUCK2);

  if (IsFriendly()) amount *= game->difficultyModifers.damage;
  // The factors multiply one after another: 10 with a damage multiplier of 1.5 makes 15, a guard
  // leaves 4.5, and a blow from behind doubles that to 9. The guard does not look at the
  // direction, so both can apply to one blow.
  if (inflictor) amount *= inflictor->damageMultiplier;
  if (isBlockable && CanBlockAttack()) {
    lastBlockTime = now;
    amount *= 0.3f;
    if (IsUnderDirectControl()) services.analyticsEvent("BlockedAttack", 1);
  }
  // The direction is the way the blow travels; when it equals the facing, the blow came from
  // behind. Statues take no double damage, yet the achievement counts for them too.
  if (inflictor && direction == directionFacing) {
    if (type != STATUE) amount *= 2;
    if (inflictor->IsUnderDirectControl()) {
      services.unlockAchievement("DAMAGE_FROM_BEHIND");
      services.analyticsEvent("DamageFromBehind", 1);
    }
  }
  if (type != BARRICADE && inflictor && inflictor->IsTeamsSelectedUnit()) {
    amount *= inflictor->userControlledDamageMultiplier;
    if (isHeadShot) services.analyticsEvent("HeadShot", 1);
  }
  // A barricade belongs to no team: only its own clock records the blow.
  if (team) team->lastTeamDamagedTime = now;
  lastDamagedTime = now;

  // The number shows the blow before this unit's own toughness.
  if (engine::SceneObject* tick = AssetCache::GetEffect("HealthTick")) {
    if (game && game->screenSpaceCanvas) tick->SetParent(game->screenSpaceCanvas, true);
    engine::Bounds b = skeletonRenderer ? skeletonRenderer->RendererBounds() : engine::Bounds{at, {}};
    if (type == BARRICADE && inflictor) {
      Vec3 ip = inflictor->position();
      tick->SetPosition({b.center.x, ip.y, ip.z});
    } else {
      tick->SetPosition({b.center.x, b.center.y + b.extents.y / 1.8f, b.center.z});
    }
    // The cast drops the fraction: 4.5 shows as "-4", and anything below 1 as "-0".
    if (auto* text = tick->GetComponentInChildren<TickText>())
      text->SetText("-" + std::to_string(static_cast<int>(amount)));
  }
  if (inflictor) {
    if (!stone) {
      // Just in front of the struck figure (figures sort by z = y).
      if (engine::SceneObject* blood = AssetCache::GetEffect("Blood")) blood->SetPosition({at.x, at.y, at.y - 0.01f});
    } else if (StoneParticleSystem::instance) {
      float z = skeletonRenderer ? skeletonRenderer->object().position().z : at.z;
      StoneParticleSystem::instance->Emit(engine::Random::Engine().Range(1, 3), {at.x, at.y, z});
    }
  }

  // Toughness divides the damage and leaves the health figure alone: 9 against a multiplier of 1.5
  // costs 6, and an enemy unit at difficulty health 2 loses 3.
  amount /= healthMutliplier;
  if (team && game && team == game->enemyTeam.get()) amount /= game->difficultyModifers.health;
  health -= amount;
  lastHealthChange = now;

  // Reports the damage after toughness, cut to a whole number and not limited to the health that
  // was left.
  if (inflictor && inflictor->IsFriendly()) UpdateDamageEventsForUnits(inflictor, static_cast<int>(amount));
  if (health <= 0) {
    if (inflictor && inflictor->IsUnderDirectControl()) {
      UpdateAchievementsForUnitControlledKills(inflictor, this);
      services.analyticsEvent("UserControlledKill", 1);
    }
    if (inflictor && inflictor->IsFriendly()) services.analyticsEvent("FriendlyKill", 1);
    bool spear = isHeadShot && inflictor && inflictor->type == HOPLAN;
    // Called before Kill, while the unit is still listed in its team.
    if (services.killed) services.killed(*this, inflictor);
    Kill(isHeadShot, static_cast<int>(direction), spear);
  }
}

// Takes the unit out of the fight before the death animation starts: off the team list, disabled
// and without a collider. The object itself stays as a body until the second timer removes it.
void Unit::Kill(bool isHeadShot, int dir, bool isSpearHeadShot) {
  if (team) team->RemoveUnit(this);
  SetStar(false);
  SetEnabled(false);
  // Damage can leave the health below zero, and a direct call to Kill can find it above; both end
  // at exactly 0.
  health = 0;
  if (healthBar) healthBar->Hide();
  if (collider2d) collider2d->SetEnabled(false);
  if (skeletonAnimation) skeletonAnimation->ClearTrack(1);
  SetDrag(staticDrag);

  const std::string& sound =
      (isHeadShot || isSpearHeadShot) && !headShotDeathSound.empty() ? headShotDeathSound : deathSound;
  Play(sound, position(), 1.5f, false, 100, Group::DUCK1);

  // Struck from the front (the blow travels against the facing) or from behind.
  bool fromBehind = static_cast<float>(dir) == directionFacing;
  if (isHeadShot && isSpearHeadShot && !headShotSpearDeathAnimations.empty()) {
    PlayAnimation(fromBehind ? headShotSpearFrontDeathAnimation : RandomOf(headShotSpearDeathAnimations), false);
  } else if (isHeadShot) {
    if (headShotDeathAnimations.empty())
      PlayAnimation(RandomOf(deathAnimations), false);
    else
      PlayAnimation(fromBehind ? headShotFrontDeathAnimation : RandomOf(headShotDeathAnimations), false);
  } else {
    PlayAnimation(RandomOf(deathAnimations), false);
  }
  // Both callbacks use this unit, so they must not outlive it; their handles are kept in
  // pendingTimers_.
  pendingTimers_.push_back(Invoke(0.5, [this] { RemoveTheSwoosh(); }));
  pendingTimers_.push_back(Invoke(25, [this] { Remove(); }));
}

void Unit::UpdateDamageEventsForUnits(Unit* inflictor, int damage) {
  auto& services = UnitServices::Get();
  services.analyticsEvent("DamageDealt", damage);
  // The total has been reported by now; without an inflictor only the count per type is left out.
  if (!inflictor) return;
  switch (inflictor->type) {
    case BLADEKIN:
    case ARCHER:
    case HOPLAN:
    case HEXMAR:
    case GIANT:
    case MINER:
      services.analyticsEvent(std::string("DamageDealt_") + TypeName(inflictor->type), damage);
      break;
    // Types not listed above appear only in the total.
    default:
      break;
  }
}

void Unit::UpdateAchievementsForUnitControlledKills(Unit* inflictor, Unit* target) {
  if (!inflictor) return;
  auto& services = UnitServices::Get();
  switch (inflictor->type) {
    case ARCHER:
      services.unlockAchievement("FIRST_KILL_AS_ARCHER");
      break;
    case HOPLAN:
      services.unlockAchievement("FIRST_KILL_AS_HOPLAN");
      break;
    case HEXMAR:
      services.unlockAchievement("FIRST_KILL_AS_HEXMAR");
      break;
    case GIANT:
      services.unlockAchievement("FIRST_KILL_AS_GIANT");
      break;
    case BLADEKIN:
      // This kill counts only once the sword upgrade has reached at least level 1.
      if (CampaignData::GetUpgradeLevel(CampaignData::U_BLADEKIN_SWORD) > 0)
        services.unlockAchievement("FIRST_KILL_AS_BLADEKIN");
      break;
    default:
      break;
  }
}

// ---- Animation events ----

void Unit::OnAnimationEvent(const AnimationEvent& e) {
  // The blow lands at the moment the animation marks. Giants add their thump and ground effect
  // whether or not anyone is struck.
  if (e.name == "Hit") {
    if (type == GIANT || type == GIANT_BOSS || type == GIANT_LEADER) {
      Play("GiantThump", position(), 0.6f, false, 100, Group::DUCK1);
      if (engine::SceneObject* slam = AssetCache::GetEffect("GroundSlam")) {
        // How far ahead the effect appears: 1.8 for a GIANT in "Giant-Attack", 1.9 * 2.2 = 4.18
        // for a GIANT_BOSS in "Giant-Attack2". The stomp sets 0.7 for all three types, and any
        // other animation leaves the effect at the giant's own position.
        float a = type == GIANT ? 1.0f : (type == GIANT_BOSS ? 1.9f : 1.7f);
        bool moves = true;
        if (TrackPlays(0, "Giant-Attack"))
          a *= 1.8f;
        else if (TrackPlays(0, "Giant-Attack2"))
          a *= 2.2f;
        else if (TrackPlays(0, "Giant-Stomp"))
          a = 0.7f;
        else
          moves = false;
        Vec3 p = position();
        if (moves) p.x += directionFacing * a;
        p.z = p.y;
        slam->SetPosition(p);
      }
    }
    Hit();
  } else if (e.name == "Mine") {
    Mine();
  } else if (e.name == "Sound") {
    // Footsteps come many times a second: the text is copied only when it holds line breaks.
    static const std::string kGrass = "FootstepGrass";
    // Declared outside the block below because the sound pointer may still refer to it at the
    // final Play.
    std::string cleaned;
    const std::string* sound = &e.text;
    if (e.text.find_first_of("\r\n") != std::string::npos) {
      for (char c : e.text)
        if (c != '\n' && c != '\r') cleaned += c;
      sound = &cleaned;
    }
    // A number of 0 stands for no volume given and plays at full strength.
    float volume = e.number == 0 ? 1.0f : e.number;
    // For giants a step makes two sounds, the heavy one here and the grass one below; other units
    // make only the latter.
    if (*sound == "Step") {
      if (type == GIANT) Play("FootstepGiant", position(), volume, false, 255, Group::DUCK3);
      if (type == GIANT_BOSS || type == GIANT_LEADER) Play("FootstepBossGiant", position(), volume, false, 255, Group::DUCK1);
      sound = &kGrass;
    }
    Play(*sound, position(), volume, false, 200, Group::DUCK2);
  }
}

}  // namespace veloria
