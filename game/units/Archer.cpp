/*
 * Runs an archer's bow, aim, movement look and damage. Attack opens a shot, the DrawBow calls
 * raise drawPower, ReleaseAttack plays the rest of the animation, and Hit lets the arrow go. Two
 * flags carry the shot: both false while drawing, only hasReleased true between release and arrow,
 * both true when no shot is pending. Track 0 holds the body animation and track BOW the bow, so
 * the archer can walk while drawing. OnFrame handles facing, scale and drag, then OnLateFrame
 * poses the draw and turns the aim bone over it.
 */
#include "game/units/Archer.h"

#include <cmath>

#include "engine/core/DecimalFactor.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "game/ai/ArcherAi.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/progress/CampaignData.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/units/Arrow.h"
#include "game/units/AssetCache.h"
#include "game/units/RigSkeleton.h"
#include "game/units/UnitServices.h"
#include "game/units/UnitTemplates.h"

namespace veloria {

using engine::Vec2;
using engine::Vec3;
using Group = SoundHooks::MIXER_GROUP;

namespace {
// Degrees in one radian; aim angles are kept in degrees and divided by this before the sine and
// cosine.
constexpr float DEGREES = 57.29578f;

void PlayBowSound(const std::string& sound, Vec3 at) { SoundHooks::PlayRandomSound(sound, at, 1, true, 200, Group::DUCK2); }
}  // namespace

void Archer::RegisterClass() {
  UnitClasses::Register<Archer>(
      "Archer", {Field("walkPower", &Archer::walkPower),
                 Field("castleArcherAttackDamage", &Archer::castleArcherAttackDamage),
                 Field("castleArcherUpgradePercentagePerLevel", &Archer::castleArcherUpgradePercentagePerLevel),
                 Field("archerDamageUpgradePercentagePerLevel", &Archer::archerDamageUpgradePercentagePerLevel),
                 Field("range", &Archer::range), Field("castleArcherRange", &Archer::castleArcherRange),
                 Field("castleArcherQuiverUpgrades", &Archer::castleArcherQuiverUpgrades),
                 Field("castleArcherHelmentUpgrades", &Archer::castleArcherHelmentUpgrades),
                 Field("quiverUpgrades", &Archer::quiverUpgrades)});
}

// ---- Initialisation and look ----

void Archer::Init(Team* newTeam) {
  Unit::Init(newTeam);
  RigSkeleton::PoseEveryFrame(skeletonAnimation);  // the arrow leaves from the bow hand
  ai = std::make_unique<ArcherAi>(this);
  // The castle archers mark theirs after this.
  isCastleArcher = false;
  isCastleArcherActivated = false;
  // Both flags true means no shot is pending, so ReleaseAttack and Hit do nothing until Attack
  // clears them.
  hasReleased = hasShot = true;
  drawPower = 0;
  currentAim = targetAim = 0;
}

void Archer::SetSlotsFromCampaignData(UnitSkeleton* s) {
  // A level outside the list gives an empty name instead of reading past the end: with three
  // entries, levels 0 to 2 pick one and level 3 gives the empty name.
  auto pick = [](const std::vector<std::string>& list, int level) -> std::string {
    return level >= 0 && level < static_cast<int>(list.size()) ? list[static_cast<size_t>(level)] : std::string();
  };
  // Init clears isCastleArcher, so the mark has to be set before this runs for the castle helmet
  // and quiver to be chosen.
  if (isCastleArcher) {
    const int level = CampaignData::GetUpgradeLevel(CampaignData::U_CASTLE_ARCHER);
    SetSlot(s, SLOT_HELMET, pick(castleArcherHelmentUpgrades, level));
    SetSlot(s, SLOT_QUIVER, pick(castleArcherQuiverUpgrades, level));
  } else {
    SetSlot(s, SLOT_QUIVER, pick(quiverUpgrades, CampaignData::GetUpgradeLevel(CampaignData::U_FLETCHAN_ARROW)));
  }
}

// ---- Damage ----

int Archer::GetAttackDamage() {
  Game* game = Game::instance;
  const bool friendly = game && team && team == game->friendlyTeam.get();
  // Archers outside the friendly team, or without a game or team, get the base damage rounded
  // down, with no campaign upgrades.
  if (!friendly) return static_cast<int>(std::floor(isCastleArcher ? static_cast<float>(castleArcherAttackDamage) : attackDamage));
  const float base = isCastleArcher ? static_cast<float>(castleArcherAttackDamage) : attackDamage;
  const std::string& key = isCastleArcher ? CampaignData::U_CASTLE_ARCHER : CampaignData::U_FLETCHAN_ARROW;
  const float percentage = isCastleArcher ? castleArcherUpgradePercentagePerLevel : archerDamageUpgradePercentagePerLevel;
  const float level = static_cast<float>(CampaignData::GetUpgradeLevel(key));
  // The upgrade grows linearly with the level: a base of 25 with 0.1 per level at level 3 gives
  // 1.3 * 25 = 32.5, so 32.
  const int d = engine::FloorProduct(1 + static_cast<double>(percentage) * level, base);
  // Filled in by GetAvatarType and read only after that call returns true, so the order of the
  // conditions matters.
  Unit::Type avatar;
  if (IsUnderDirectControl() && CampaignData::IsInTournamentMode() && BattleHooks::Get().GetAvatarType(avatar) &&
      avatar == ARCHER)
    return static_cast<int>(std::nearbyint(static_cast<double>(d) * TOURNAMENT_AVATAR_BONUS));  // halves to even
  return d;
}

// ---- Bow states ----

bool Archer::IsAttacking(bool) {
  // The attack counts as over at 98% of the animation, just before its end: one of 2 seconds stops
  // counting at 1.96. The argument is ignored.
  if (!TrackPlays(BOW, attackAnimations)) return false;
  return skeletonAnimation->AnimationTime(BOW) < 0.98f * skeletonAnimation->AnimationEnd(BOW);
}

// This and IsReloading split the same bow animation by hasReleased, so at most one of them is
// true, and neither is once the attack is over.
bool Archer::IsDrawingBowBack() { return !hasReleased && IsAttacking(false); }
bool Archer::IsReloading() { return hasReleased && IsAttacking(false); }
bool Archer::CanRun() { return !IsStunned() && !IsDead(); }

void Archer::Run(float x, float y, bool shouldFaceDirection) {
  // While the string is drawn each axis is limited to walkPower on its own: with walkPower 2, a
  // command of (5, -1) becomes (2, -1).
  if (IsAttacking(false) && !hasReleased) {
    x = engine::Clamp(x, -walkPower, walkPower);
    y = engine::Clamp(y, -walkPower, walkPower);
  }
  Unit::Run(x, y, shouldFaceDirection);
}

// Stores the angle relative to the facing, so that positive means up on both sides: -30 while
// facing left is kept as 30.
void Archer::Aim(float angle) { targetAim = directionFacing == 1 ? angle : -angle; }
bool Archer::IsAimed() const { return std::fabs(targetAim - currentAim) < 3; }

// ---- Draw, release, cancel ----

void Archer::Attack() {
  if (IsAttacking(false) || IsStunned() || IsDead() || !skeletonAnimation) return;
  PlayBowSound("DrawBow", position());
  // Opens a new shot: ReleaseAttack needs hasReleased false, and Hit needs hasShot false.
  hasReleased = hasShot = false;
  skeletonAnimation->SetAnimation(BOW, RandomOf(attackAnimations), false);
  drawPower = 0;
  skeletonAnimation->SetTimeScale(BOW, 0);  // posed by hand while the string comes back
}

void Archer::DrawBow(float power) {
  // The first call only starts the attack, and the pull begins with the next one. During a reload
  // the call does nothing.
  if (!IsDrawingBowBack()) {
    if (!IsAttacking(false)) Attack();
    return;
  }
  // Closes a fifth of the remaining gap per call, so the pull depends on the number of calls:
  // towards 1 it goes 0.2, 0.36, 0.488.
  drawPower = engine::Lerp(drawPower, power, 0.2f);
}

void Archer::DrawBowGradually(float power) {
  if (!IsDrawingBowBack()) {
    if (!IsAttacking(false)) Attack();
    return;
  }
  // Slow up to half pull, then as quick as DrawBow. Towards a power of 1 it takes twelve calls to
  // pass 0.5, where DrawBow needs four.
  drawPower = engine::Lerp(drawPower, power, drawPower < 0.5f ? 0.06f : 0.2f);
}

void Archer::ReleaseAttack() {
  if (hasReleased) return;
  // Too weak a pull lowers the bow again and no arrow leaves.
  if (drawPower < MIN_RELEASE_POWER) {
    UnDrawBow();
    return;
  }
  if (!skeletonAnimation) return;
  PlayBowSound("ShootBow", position());
  skeletonAnimation->ClearTrack(BOW);
  skeletonAnimation->SetAnimation(BOW, RandomOf(attackAnimations), false);
  // The draw held this track at time scale 0, so it has to run again before the animation can play
  // on from the release point.
  skeletonAnimation->SetTimeScale(BOW, 1);
  skeletonAnimation->SetTrackTime(BOW, RELEASE_FROM);
  skeletonAnimation->AddAnimation(BOW, HOLD_ANIMATION, true);
  timeReleased = Now();
  // With hasShot still false, this is the state in which Hit will spawn the arrow.
  hasReleased = true;
  // Fixed at release, so turning round before Hit does not send the arrow the other way. The aim
  // and the hand position are still read when it spawns.
  directionToShootArrow = directionFacing;
}

void Archer::UnDrawBow() {
  // Cancelling works during the draw and also after release while the arrow has not left. Once it
  // has, the reload plays on undisturbed.
  if (!IsAttacking(false) || (hasReleased && hasShot) || !skeletonAnimation) return;
  skeletonAnimation->SetAnimation(BOW, RandomOf(attackAnimations), false);
  skeletonAnimation->SetTimeScale(BOW, 1);
  skeletonAnimation->SetTrackTime(BOW, CANCEL_FROM);
  skeletonAnimation->AddAnimation(BOW, HOLD_ANIMATION, true);
  // Marking the shot as done keeps a later Hit from spawning an arrow for the cancelled draw.
  hasReleased = hasShot = true;
  drawPower = 0;
}

void Archer::Hit() {
  // One release gives at most one arrow: a call before release, after a cancel or a second time
  // returns here.
  if (!hasReleased || hasShot) return;
  hasShot = true;
  SpawnArrow();
}

// ---- The arrow ----

Vec3 Archer::BowHandPosition() const {
  Vec3 at = position();
  if (!skeletonAnimation) return {at.x, at.y + 0.9f, at.z};
  const engine::SceneObject& figure = skeletonAnimation->object();
  // The size is taken without its sign because the figure's x scale is negative when facing left;
  // the mirroring comes from directionFacing below. With the default hand, scale 2 and facing
  // left, the point is 0.6 left and 1.8 up.
  const float sx = std::fabs(figure.localScale().x);
  Vec2 hand{0.3f, 0.9f};  // a figure without bones: about where a bow hand is
  if (auto* rig = dynamic_cast<RigSkeleton*>(skeletonAnimation); rig && rig->runtime)
    hand = rig->runtime->skeleton().BoneWorldPosition(BOW_HAND_BONE);
  const float mirror = directionFacing == -1 ? -1.0f : 1.0f;
  return {at.x + hand.x * sx * mirror, at.y + hand.y * sx, at.z};
}

Arrow* Archer::SpawnArrow() {
  engine::SceneObject* o = AssetCache::GetEffect("Arrow");
  Arrow* arrow = o ? o->GetComponent<Arrow>() : nullptr;
  if (!arrow) return nullptr;
  arrow->damage = static_cast<float>(GetAttackDamage());
  arrow->team = team;
  arrow->launchY = y();
  // The effect fields are cleared before Ignite is called for castle archers, so the reset cannot
  // wipe out what it sets.
  arrow->hasEffect = false;
  arrow->arrowEffect = nullptr;
  if (isCastleArcher) arrow->Ignite();
  o->SetParent(nullptr, true);
  o->SetPosition(BowHandPosition());
  // Scatter scales the aim instead of adding to it, so a level shot stays level. With a random
  // value of 0.5, an aim of 40 becomes 40 * 0.925 = 37 degrees, about 0.646 radians.
  const float angle = currentAim * (0.9f + 0.05f * engine::Random::Engine().Value()) / DEGREES;
  arrow->Init({directionToShootArrow * std::cos(angle), std::sin(angle)}, drawPower, this);
  if (IsUnderDirectControl() && UnitServices::Get().projectileShotUnderControl)
    UnitServices::Get().projectileShotUnderControl(*this, *o);
  if (team) team->lastProjectileLaunchTime = Now();
  return arrow;
}

// ---- Per-frame work ----

bool Archer::InRunOrWalk() const {
  return TrackPlays(0, RUN_ANIMATION) || TrackPlays(0, WALK_ANIMATION) || TrackPlays(0, WALK_BACKWARDS_ANIMATION) ||
         TrackPlays(0, runAnimations);
}

void Archer::UpdateBodyAnimation() {
  UnitSkeleton* s = skeletonAnimation;
  const float speed = Speed();
  const float now = Now();
  const bool drawing = IsDrawing();
  const float vx = rigidbody2d ? rigidbody2d->velocity().x : 0;
  // Moving against the facing plays the backwards walk, as when an archer facing right draws while
  // retreating left.
  const std::string& walk = engine::Sign(vx) != directionFacing ? WALK_BACKWARDS_ANIMATION : WALK_ANIMATION;
  auto stand = [&] {
    // A stand animation already playing is left alone, so the random pick is not made afresh every
    // frame.
    const auto& list = IsBlocking() && !standWhileBlockingAnimations.empty() ? standWhileBlockingAnimations : standAnimations;
    if (!list.empty() && !TrackPlays(0, list)) PlayAnimation(RandomOf(list), true);
  };
  if (CanRun()) {
    // Starting and stopping use different speeds to avoid flicker: a standing archer needs more
    // than 0.15 and a run command under 0.5 seconds old, while a moving one stops below 0.1. At
    // 0.12 each keeps what it was doing.
    if (InRunOrWalk()) {
      if (speed < 0.1f)
        stand();
      else
        PlayAnimation(drawing ? walk : RUN_ANIMATION, true, runModifier);
    } else if (speed > 0.15f && now - lastRunCommand < 0.5f) {
      if (drawing) {
        PlayAnimation(walk, true, runModifier);
      } else if (PlayAnimation(RUN_ANIMATION, true, runModifier)) {
        s->SetTrackTime(0, engine::Random::Engine().Value());  // runners start out of step
      }
    } else if (!IsInUnitSelectAnimation()) {
      stand();
    }
  }
  // Keeps the body track from staying empty when none of the cases above started an animation, for
  // example while stunned.
  if (!s->HasEntry(0) && !standAnimations.empty()) PlayAnimation(RandomOf(standAnimations), true);
}

void Archer::OnFrame() {
  if (!UnitServices::Get().hasControlHub()) return;
  if (EndOfGameAnimationUpdate()) {
    if (skeletonAnimation) skeletonAnimation->ClearTrack(BOW);
    return;
  }
  // Comes before the return below, so a dead archer's bow track is cleared too.
  if ((IsDead() || IsStunned()) && skeletonAnimation) skeletonAnimation->ClearTrack(BOW);
  if (IsDead() || engine::Clock::Scale() == 0) return;
  UpdateHealthBar();
  const float now = Now();
  // The facing follows the run only when no draw is under way, which lets an archer back off while
  // still aiming at the target.
  if (Speed() > 0.2f && now - lastRunCommand < 0.5f && !IsDrawing()) directionFacing = intendedRunDirection;
  if (skeletonAnimation) {
    engine::SceneObject& figure = skeletonAnimation->object();
    const float s = Game::instance ? Game::BattlefieldScale(y()) : 1.0f;
    // Computed from originalScale every frame, so the depth scaling does not build up.
    Vec3 scale = originalScale * s;
    scale.x = std::fabs(scale.x) * (directionFacing == -1 ? -1 : 1);
    figure.SetLocalScale(scale);
    Game::SetRenderLayer(figure, y());
    UpdateBodyAnimation();
  }
  // The battlefield's edges.
  Vec3 p = position();
  const float clamped = engine::Clamp(p.y, Game::BATTLEFIELD_BOTTOM, Game::BATTLEFIELD_TOP);
  if (clamped != p.y) SetPosition({p.x, clamped, p.z});
  // Archers never push or get pushed: the body box stays off.
  if (collider2d) collider2d->SetEnabled(false);
  // Drag goes by the age of the last run command: under 0.1 seconds running, from 0.1 to 1
  // stopping, beyond that static.
  if (now - lastRunCommand < 0.1f)
    SetDrag(runningDrag);
  else if (now - lastRunCommand > 1)
    SetDrag(staticDrag);
  else
    SetDrag(stoppingDrag);
}

void Archer::OnLateFrame() {
  if (!skeletonAnimation || IsDead() || !UnitServices::Get().hasControlHub()) return;
  // With no attack under way the bow track loops the hold animation, which also lets UpdateAim
  // follow the target.
  if (!IsAttacking(false)) {
    PlayAnimation(HOLD_ANIMATION, true, 1, BOW);
  } else if (!hasReleased) {
    // The draw: the shooting animation held at the pose of this much pull.
    skeletonAnimation->SetTimeScale(BOW, 0);
    // The pull picks the moment shown: a drawPower of 0.5 shows the pose at half of
    // DRAW_POSE_SECONDS.
    skeletonAnimation->SetTrackTime(BOW, drawPower * DRAW_POSE_SECONDS);
    // The pose is applied now because UpdateAim then turns the aim bone on top of it.
    skeletonAnimation->ApplyNow();
  }
  UpdateAim();
}

void Archer::UpdateAim() {
  if (!skeletonAnimation) return;
  if (IsStunned()) {
    skeletonAnimation->ClearTrack(BOW);
    return;
  }
  // Both steps can run in one frame: from 0 towards 20 the first gives 2 and the second 2.9. In
  // the first half second after a release neither runs until the hold animation plays, so the aim
  // stays where the shot was made.
  if (!hasReleased || TrackPlays(BOW, HOLD_ANIMATION)) currentAim = engine::Lerp(currentAim, targetAim, 0.1f);
  if (Now() - timeReleased > 0.5f) currentAim = engine::Lerp(currentAim, targetAim, 0.05f);
  if (auto* rig = dynamic_cast<RigSkeleton*>(skeletonAnimation); rig && rig->runtime) {
    rig->runtime->skeleton().SetBoneRotation(AIM_BONE, currentAim);
    // Carries the turned bone through to the bones below it, whose world positions are otherwise
    // out of date.
    rig->runtime->skeleton().UpdateWorldTransform();
  }
}

}  // namespace veloria
