/*
 * Gives the soldier one spear to throw and a sword to fight on with until it is rearmed.
 * ThrowSpear only starts the animation; when that animation strikes, Hit calls SpawnSpear, which
 * launches the projectile, empties the hand, shortens the reach and sets a timer for PullOutSword.
 * OnPhysicsStep later calls Rearm, which undoes those changes so that another throw is possible.
 * The team's madness spell speeds up attacks and can raise their damage, and Damage lets the
 * shield cancel a blow before the base class sees it.
 */
#include "game/units/Hoplan.h"

#include <cmath>

#include "engine/core/DecimalFactor.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderer.h"
#include "game/ai/HoplanAi.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/progress/CampaignData.h"
#include "game/units/AssetCache.h"
#include "game/units/HoplanSpear.h"
#include "game/units/RigSkeleton.h"
#include "game/units/SpearUpgradePicker.h"
#include "game/units/TickText.h"
#include "game/units/UnitServices.h"
#include "game/units/UnitTemplates.h"

namespace veloria {

using engine::Vec2;
using engine::Vec3;
using Group = SoundHooks::MIXER_GROUP;

namespace {

// GetAvatarType must succeed before avatar is read, as nothing else gives it a value.
bool IsTournamentAvatar(Unit::Type type) {
  Unit::Type avatar;
  return CampaignData::IsInTournamentMode() && BattleHooks::Get().GetAvatarType(avatar) && avatar == type;
}

template <class T>
const T& At(const std::vector<T>& list, int index) {
  // Each element type gets its own default entry, static because the caller receives a reference
  // to it.
  static const T none{};
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : none;
}

}  // namespace

void Hoplan::RegisterClass() {
  UnitClasses::Register<Hoplan>(
      "Hoplan",
      {Field("shieldUpgradePercentagePerLevel", &Hoplan::shieldUpgradePercentagePerLevel),
       Field("helmetUpgradePercentagePerLevel", &Hoplan::helmetUpgradePercentagePerLevel),
       Field("spearDamageUpgradePercentagePerLevel", &Hoplan::spearDamageUpgradePercentagePerLevel),
       Field("blockChanceUpgradePercentargePerLevel", &Hoplan::blockChanceUpgradePercentargePerLevel),
       Field("shieldUpgrades", &Hoplan::shieldUpgrades), Field("helmetUpgrades", &Hoplan::helmetUpgrades),
       Field("spearUpgrades", &Hoplan::spearUpgrades), Field("sword", &Hoplan::sword),
       Field("spearThrowAnimation", &Hoplan::spearThrowAnimation),
       Field("hoplanBlockChance", &Hoplan::hoplanBlockChance), Field("spearDamage", &Hoplan::spearDamage)});
}

// ---- Initialisation ----

void Hoplan::Init(Team* newTeam) {
  // Saved before any upgrade is applied. The block chance is raised with += further down, so
  // without the restore a pooled soldier would gain the bonus again in each life.
  if (!hasInited) {
    originalAttackDamage = attackDamage;
    originalMaxHealth = maxHealth;
    originalHoplanBlockChance = hoplanBlockChance;
  } else {
    // A pooled soldier built again starts from the designers' values.
    attackDamage = originalAttackDamage;
    maxHealth = originalMaxHealth;
    hoplanBlockChance = originalHoplanBlockChance;
  }
  // Made once as a child of the soldier and kept across pool reuse; OnPhysicsStep switches it on
  // and off.
  if (!madnessEffect) {
    // A red haze about the soldier while the madness lasts.
    madnessEffect = &world().CreateObject("MadnessEffect", &object());
    auto& haze = madnessEffect->AddComponent<engine::ShapeRenderer>();
    haze.SetSortingLayer("Stage");
    haze.sortingOrder = -1;
    haze.shapes.Circle({0, 0.7f}, 0.62f, {0.9f, 0.12f, 0.08f, 0.22f});
    haze.shapes.Circle({0, 0.7f}, 0.45f, {1.0f, 0.3f, 0.1f, 0.18f});
    madnessEffect->SetActive(false);
  }
  Unit::Init(newTeam);
  RigSkeleton::PoseEveryFrame(skeletonAnimation);  // the spear leaves from the throwing hand
  if (IsFriendly()) {
    const float P = static_cast<float>(CampaignData::GetUpgradeLevel(CampaignData::U_HOPLAN_SPEAR));
    const float S = static_cast<float>(CampaignData::GetUpgradeLevel(CampaignData::U_HOPLAN_SHIELD));
    const float H = static_cast<float>(CampaignData::GetUpgradeLevel(CampaignData::U_HOPLAN_HELMET));
    attackDamage = static_cast<float>(
        engine::FloorProduct(1 + static_cast<double>(spearDamageUpgradePercentagePerLevel) * P, originalAttackDamage));
    // The shield and helmet bonuses add up rather than multiply: with 100 health, 0.1 per level,
    // shield level 2 and helmet level 3, the result is 100 * (1 + 0.2 + 0.3) = 150.
    maxHealth = originalMaxHealth * (1 + shieldUpgradePercentagePerLevel * S + helmetUpgradePercentagePerLevel * H);
    hoplanBlockChance += blockChanceUpgradePercentargePerLevel * S;
  }
  // Filled here because the maximum may have changed since Unit::Init.
  health = maxHealth;
  swordToAttach = sword;
  // The last life may have ended after a throw, with the sword's reach still set.
  hasThrownSpear = false;
  attackRangeMultiplier = 1;
  ai = std::make_unique<HoplanAi>(this);
}

void Hoplan::SetSlotsFromCampaignData(UnitSkeleton* s) {
  // Only the standard soldier wears the armory's equipment; the special kinds keep their own.
  if (type != HOPLAN) return;
  SetSlot(s, SLOT_WEAPON, At(spearUpgrades, CampaignData::GetUpgradeLevel(CampaignData::U_HOPLAN_SPEAR)));
  SetSlot(s, SLOT_HELMET, At(helmetUpgrades, CampaignData::GetUpgradeLevel(CampaignData::U_HOPLAN_HELMET)));
  // The shield model goes into the slot named SLOT_ARROW.
  SetSlot(s, SLOT_ARROW, At(shieldUpgrades, CampaignData::GetUpgradeLevel(CampaignData::U_HOPLAN_SHIELD)));
}

// ---- Madness ----

bool Hoplan::IsMadnessActive() const { return team && team->IsSpellActive(MADNESS_ITEM); }

// Gives null when the soldier has no team or the spell is not of the expected kind, so callers
// must test the result even while the spell is active.
const HoplanMadnessValues* Hoplan::Madness() const {
  return team ? dynamic_cast<const HoplanMadnessValues*>(team->GetSpell(MADNESS_ITEM)) : nullptr;
}

// ---- Attack ----

bool Hoplan::IsThrowingSpear() {
  // Hit uses this to tell a throw from a blow, so a strike in the last 5 % of the throw would
  // count as a blow.
  if (!TrackPlays(0, spearThrowAnimation)) return false;
  return skeletonAnimation->AnimationTime(0) < 0.95f * skeletonAnimation->AnimationEnd(0);
}

// A throw holds the soldier for 95 % of its animation, the other attacks for 80 %.
bool Hoplan::IsAttacking(bool) {
  if (IsThrowingSpear()) return true;
  if (TrackPlays(0, attackAnimations) || TrackPlays(0, attackAnimationsSecondLine) ||
      TrackPlays(0, attackWhileBlockingAnimations))
    return skeletonAnimation->AnimationTime(0) < 0.8f * skeletonAnimation->AnimationEnd(0);
  return false;
}

void Hoplan::Attack() {
  if (CanAttack()) Unit::Attack();
  // Comes after Unit::Attack so that the speed reaches the entry that call may have just put on
  // track 0.
  if (IsMadnessActive() && skeletonAnimation && skeletonAnimation->HasEntry(0)) {
    if (const HoplanMadnessValues* madness = Madness())
      skeletonAnimation->SetTimeScale(0, madness->hoplanAttackSpeedIncrease);
  }
}

bool Hoplan::ThrowSpear() {
  // A second throw is refused until Rearm has cleared hasThrownSpear.
  if (!CanAttack() || hasThrownSpear || !skeletonAnimation) return false;
  if (IsUnderDirectControl()) {
    auto& services = UnitServices::Get();
    if (services.unlockAchievement) services.unlockAchievement("THROW_A_SPEAR");
  }
  // A fresh throw even when the same animation is still on the track.
  if (!skeletonAnimation->SetAnimation(0, spearThrowAnimation, false)) return false;
  // The throw starts at normal speed even during madness.
  skeletonAnimation->SetTimeScale(0, 1);
  return true;
}

void Hoplan::Hit() {
  if (IsThrowingSpear()) {
    SpawnSpear();
    return;
  }
  float factor = 1;
  Game* game = Game::instance;
  // Madness hardens the blows of the player's side only.
  if (game && team == game->friendlyTeam.get() && IsMadnessActive()) {
    if (const HoplanMadnessValues* madness = Madness()) factor = madness->hoplanDamageIncrease;
  }
  HitWithDamage(attackDamage * factor);
}

// ---- The spear ----

void Hoplan::SpawnSpear() {
  if (hasThrownSpear) return;  // one spear per throw, even if the animation strikes twice
  const float now = Now();
  // If no spear object is available the throw still counts: the hand is emptied and the sword
  // follows.
  engine::SceneObject* spear = AssetCache::GetEffect("Spear");
  if (spear) {
    // The hand that holds it (bone "minerarm4"), scaled and mirrored with the figure, as
    // the archer's bow hand is.
    Vec3 at = position();
    Vec2 hand{0.3f, 0.9f};  // a figure without bones: about where a throwing hand is
    float sx = 1;
    if (skeletonAnimation) {
      sx = std::fabs(skeletonAnimation->object().localScale().x);
      if (auto* rig = dynamic_cast<RigSkeleton*>(skeletonAnimation); rig && rig->runtime)
        hand = rig->runtime->skeleton().BoneWorldPosition(THROWING_HAND_BONE);
    }
    // Only x is mirrored. For a hand at (0.3, 0.9), a scale of 1.2 and a soldier facing left, the
    // spear starts 0.36 to the left and 1.08 up.
    const float mirror = directionFacing == -1 ? -1.0f : 1.0f;
    spear->SetPosition({at.x + hand.x * sx * mirror, at.y + hand.y * sx, at.z});
    const float angle = THROW_ANGLE * 3.14159265f / 180 * (directionFacing == 1 ? 1 : -1);
    // The facing sign enters both the angle and the vector, so the spear rises the same way on
    // both sides. If THROW_ANGLE were 10, facing left would give -10 degrees and the direction
    // (-0.98, 0.17).
    const Vec2 direction{directionFacing * std::cos(angle), directionFacing * std::sin(angle)};
    // The Hoplan multiplies before its damage rule does it once more (the rules ask for it).
    float damage = spearDamage;
    if (IsTeamsSelectedUnit()) damage *= userControlledDamageMultiplier;
    LaunchSpear(*spear, direction, damage, *this);
    if (IsUnderDirectControl() && UnitServices::Get().projectileShotUnderControl)
      UnitServices::Get().projectileShotUnderControl(*this, *spear);
    if (team) team->lastProjectileLaunchTime = now;
    // The model shows the armory's spear on every side.
    if (auto* picker = spear->GetComponentInChildren<SpearUpgradePicker>(true))
      picker->SetSpear(CampaignData::GetUpgradeLevel(CampaignData::U_HOPLAN_SPEAR));
  }
  if (skeletonAnimation) {
    // Must be read before the slot is cleared, as Rearm puts this model back. The hasThrownSpear
    // check at the top keeps a second strike from overwriting it.
    spearToReattach = skeletonAnimation->Attachment(SLOT_WEAPON);
    skeletonAnimation->SetAttachment(SLOT_WEAPON, "");
  }
  hasThrownSpear = true;
  timeSpearThrown = now;
  attackRangeMultiplier = SWORD_REACH;
  // The timer is also kept in pendingTimers_, beside the unit's other delayed work.
  pendingTimers_.push_back(Invoke(SWORD_DRAW_DELAY, [this] { PullOutSword(); }));
}

// Draws the sword only into an empty slot, so a soldier rearmed before the timer fires keeps its
// spear.
void Hoplan::PullOutSword() {
  if (skeletonAnimation && skeletonAnimation->Attachment(SLOT_WEAPON).empty())
    skeletonAnimation->SetAttachment(SLOT_WEAPON, swordToAttach);
}

// Reverses what SpawnSpear changed: the weapon model, the reach and the flag that bars another
// throw.
void Hoplan::Rearm() {
  if (skeletonAnimation) skeletonAnimation->SetAttachment(SLOT_WEAPON, spearToReattach);
  attackRangeMultiplier = 1;
  hasThrownSpear = false;
}

// ---- Shield ----

void Hoplan::Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable) {
  const float roll = engine::Random::Engine().Value();
  // With a block chance of 0.3, a roll of 0.25 blocks and 0.3 does not. A blocked blow returns
  // before Unit::Damage, so it costs no health.
  if (isBlockable && roll < hoplanBlockChance && !IsDead()) {
    Game* game = Game::instance;
    if (engine::SceneObject* tick = AssetCache::GetEffect("BlockTick")) {
      if (game && game->screenSpaceCanvas) tick->SetParent(game->screenSpaceCanvas, true);
      engine::Bounds b = skeletonRenderer ? skeletonRenderer->RendererBounds() : engine::Bounds{position(), {}};
      // Places the text a little above the middle: with extents.y at 0.9 it sits 0.5 over the
      // centre. Without a renderer the extents are zero and it sits at the soldier's position.
      tick->SetPosition({b.center.x, b.center.y + b.extents.y / 1.8f, b.center.z});
      if (auto* text = tick->GetComponentInChildren<TickText>()) text->SetText("Block");
    }
    SoundHooks::PlayRandomSound("ImpactShield", position(), 0.4f, true, 253, Group::DUCK3);
    return;
  }
  Unit::Damage(amount, direction, inflictor, isHeadShot, true);
}

// ---- Physics step, death ----

void Hoplan::OnPhysicsStep() {
  if (madnessEffect) {
    const bool madness = IsMadnessActive();
    if (madnessEffect->activeSelf() != madness) madnessEffect->SetActive(madness);
    // Repeated every step while the haze shows, so that its layer follows the soldier's.
    if (madness) Game::SetRenderLayer(*madnessEffect, &object());
  }
  if (team && hasThrownSpear) {
    const int d = dir();
    // Multiplying both sides by the direction lets one comparison serve both teams. With direction
    // 1 and a wall at 5, x = 3 is behind it; with direction -1 and a wall at 50, x = 52 is, since
    // -52 < -50.
    const bool behindOwnWall = team->wall && x() * d < team->wall->position().x * d;
    if (behindOwnWall) {
      // Back in its castle it takes up a new spear.
      if (skeletonAnimation && skeletonAnimation->Attachment(SLOT_WEAPON) == swordToAttach) Rearm();
    } else if (type == HOPLAN_GOLD || (IsFriendly() && IsTournamentAvatar(HOPLAN))) {
      // These soldiers also rearm out on the field, once enough time has passed since the throw;
      // others must go back behind their wall.
      if (Now() - timeSpearThrown > GOLDEN_REARM_TIME) Rearm();
    }
  }
  Unit::OnPhysicsStep();
}

void Hoplan::Kill(bool isHeadShot, int dir, bool isSpearHeadShot) {
  Unit::Kill(isHeadShot, dir, isSpearHeadShot);
  // The haze goes at death instead of lasting until the team's spell ends.
  if (madnessEffect) madnessEffect->SetActive(false);
}

}  // namespace veloria
