/*
 * Runs the unit that swings at mines, fills a bag and turns it into team gold at the wall.
 * MineGold starts a swing and remembers targetMine; Mine, a separate call, takes the gold from the
 * nearest mine; OnPhysicsStep empties the bag once the miner is close to the wall. The capacity is
 * worked out anew whenever it is needed, so it can fall below goldInBag when a gold rush ends.
 * Objects are reused, so Init restores the template's values before it applies upgrades.
 */
#include "game/units/Miner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DecimalFactor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderer.h"
#include "game/ai/MinerAi.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/progress/CampaignData.h"
#include "game/units/AssetCache.h"
#include "game/units/Mine.h"
#include "game/units/TickText.h"
#include "game/units/UnitServices.h"
#include "game/units/UnitTemplates.h"

namespace veloria {

using engine::Vec3;
using Group = SoundHooks::MIXER_GROUP;

namespace {
// Leaves out the square root, which is enough for comparing distances with each other.
float SquaredDistance(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

void Miner::RegisterClass() {
  UnitClasses::Register<Miner>(
      "Miner", {Field("amountMinedPerHit", &Miner::amountMinedPerHit), Field("bagSize", &Miner::bagSize),
                Field("userControlledMiningMultiplier", &Miner::userControlledMiningMultiplier),
                Field("minerBagUpgradePercentagePerLevel", &Miner::minerBagUpgradePercentagePerLevel),
                Field("minerMiningRateUpgradePercentagePerLevel", &Miner::minerMiningRateUpgradePercentagePerLevel),
                Field("miningRate", &Miner::miningRate), Field("mineAnimations", &Miner::mineAnimations),
                Field("bagUpgrades", &Miner::bagUpgrades), Field("pickAxeUpgrades", &Miner::pickAxeUpgrades),
                Field("runWithGoldAnimations", &Miner::runWithGoldAnimations)});
}

// ---- Initialisation ----

void Miner::Init(Team* newTeam) {
  // Upgrades never accumulate across pool reuse: every life starts from the template's values.
  if (!savedOriginals_) {
    originalBagSize = bagSize;
    originalMiningRate = miningRate;
    // UpdateCarryLook overwrites runAnimations, so the plain set is kept for switching back.
    plainRunAnimations_ = runAnimations;
    savedOriginals_ = true;
  } else {
    bagSize = originalBagSize;
    miningRate = originalMiningRate;
  }
  // Made on the first life and kept as a child; later lives find the pointer set and skip this.
  if (!goldCollectedBar) {
    goldCollectedBar = &world().CreateObject("GoldCollectedBar", &object());
    goldCollectedBar->SetLocalPosition({0, 1.55f, 0});
    auto& bar = goldCollectedBar->AddComponent<engine::ShapeRenderer>();
    bar.SetSortingLayer("Stage");
    bar.sortingOrder = 20;
    goldBarRenderer_ = &bar;
  }
  if (!hustleParticleEffect) {
    hustleParticleEffect = &world().CreateObject("HustleEffect", &object());
    auto& sparkle = hustleParticleEffect->AddComponent<engine::ShapeRenderer>();
    sparkle.SetSortingLayer("Stage");
    sparkle.sortingOrder = 19;
    // Gold motes around the miner while the gold rush lasts.
    const engine::Color mote{1.0f, 0.86f, 0.3f, 0.85f};
    for (int i = 0; i < 6; ++i) {
      // 1.047 radians is 60 degrees, so six motes close an ellipse around a point 0.6 up.
      const float a = 1.047f * static_cast<float>(i);
      sparkle.shapes.Circle({0.45f * std::cos(a), 0.6f + 0.5f * std::sin(a)}, 0.04f, mote);
    }
  }

  Unit::Init(newTeam);
  // Assigned after the base Init, so the MinerAi is the one that stays.
  ai = std::make_unique<MinerAi>(this);

  if (IsFriendly()) {
    const int bagLevel = CampaignData::GetUpgradeLevel(CampaignData::U_MINER_BAG);
    const int pickLevel = CampaignData::GetUpgradeLevel(CampaignData::U_MINER_PICKAXE);
    // At 0.25 per level, level 2 gives a factor of 1.5 and a bag of 100 becomes 150. The mining
    // rate below grows the same way but keeps its fraction.
    bagSize = engine::FloorProduct(1 + static_cast<double>(minerBagUpgradePercentagePerLevel) * bagLevel, bagSize);
    miningRate = miningRate * (1 + minerMiningRateUpgradePercentagePerLevel * static_cast<float>(pickLevel));
  } else if (newTeam && Level::instance) {
    // An enemy miner takes its strength from the level and not from the campaign's upgrades.
    // Several entries for the miner would multiply one after another.
    for (const auto& o : Level::instance->enemyTeam.customUnits) {
      if (o.unit != MINER) continue;
      bagSize = engine::FloorProduct(o.minerBagSizeMultiplier, bagSize);
      // The rate is cut to a whole number: 1 x 1.5 gives 1.
      miningRate = std::trunc(miningRate * o.minerMiningRateMultiplier);
    }
  }
  goldCollectedBar->SetActive(false);
  hustleParticleEffect->SetActive(false);
  goldBarFill = 0;
  goldInBag = 0;
  targetMine = nullptr;
  // Has to follow the emptying of the bag, so that a reused miner starts with its plain run.
  UpdateCarryLook();
}

void Miner::UpdateCarryLook() {
  // A template without a laden run keeps its run animations untouched.
  if (runWithGoldAnimations.empty()) return;
  runAnimations = goldInBag > 0 ? runWithGoldAnimations : plainRunAnimations_;
}

void Miner::SetSlotsFromCampaignData(UnitSkeleton* s) {
  const int bagLevel = CampaignData::GetUpgradeLevel(CampaignData::U_MINER_BAG);
  const int pickLevel = CampaignData::GetUpgradeLevel(CampaignData::U_MINER_PICKAXE);
  // A level beyond the list leaves the slot as it is.
  if (pickLevel >= 0 && pickLevel < static_cast<int>(pickAxeUpgrades.size()))
    SetSlot(s, SLOT_WEAPON, pickAxeUpgrades[static_cast<size_t>(pickLevel)]);
  if (bagLevel >= 0 && bagLevel < static_cast<int>(bagUpgrades.size()))
    SetSlot(s, SLOT_BAG, bagUpgrades[static_cast<size_t>(bagLevel)]);
}

// ---- Bag and gold rush ----

const MinerGoldRushValues* Miner::GoldRush() const {
  if (!team) return nullptr;
  // Gives null when the spell is missing or carries other values; callers then count the increase
  // as 0.
  return dynamic_cast<const MinerGoldRushValues*>(team->GetSpell(GOLD_RUSH_ITEM));
}

bool Miner::IsGoldRushActive() const { return team && team->IsSpellActive(GOLD_RUSH_ITEM); }

int Miner::BagCapacity() const {
  if (IsGoldRushActive()) {
    const MinerGoldRushValues* rush = GoldRush();
    const float increase = rush ? rush->miningBagCapacityIncrease : 0;
    return engine::FloorProduct(1 + static_cast<double>(increase), bagSize);
  }
  return bagSize;
}

// ---- Physics step ----

void Miner::OnPhysicsStep() {
  Unit::OnPhysicsStep();
  if (!team) return;
  const float y0 = y();
  if (hustleParticleEffect) {
    hustleParticleEffect->SetActive(IsGoldRushActive());
    Vec3 p = hustleParticleEffect->position();
    // z follows the miner's y, so the motes keep his depth as he changes rank.
    hustleParticleEffect->SetPosition({p.x, p.y, y0});
  }
  if (goldCollectedBar) {
    if (IsTeamsSelectedUnit()) {
      goldCollectedBar->SetActive(true);
      const int capacity = BagCapacity();
      // Capped because the bag can hold more than its capacity after a rush: 120 in a bag of 100
      // would draw past the frame.
      goldBarFill = capacity > 0 ? std::min(1.0f, static_cast<float>(goldInBag) / static_cast<float>(capacity)) : 0;
      DrawGoldBar();
      Vec3 p = goldCollectedBar->position();
      goldCollectedBar->SetPosition({p.x, p.y, y0});
    } else {
      goldCollectedBar->SetActive(false);
    }
  }
  // Only the distance in x counts, so the bag empties in whatever rank the miner reaches the wall.
  // The look is updated afterwards, so he changes to the plain run in the same step.
  if (goldInBag > 0 && team->wall && std::fabs(x() - team->wall->position().x) < 1) DropOffGold();
  UpdateCarryLook();
}

void Miner::DrawGoldBar() {
  if (!goldBarRenderer_) return;
  engine::ShapeList& s = goldBarRenderer_->shapes;
  s.Clear();
  const float w = 0.8f, h = 0.1f;
  // The dark frame stands out 0.02 on all sides; a fill of 0.25 then covers x from -0.4 to -0.2.
  s.Gradient({-w / 2 - 0.02f, -h / 2 - 0.02f}, {w / 2 + 0.02f, h / 2 + 0.02f}, {0.1f, 0.08f, 0.05f, 0.9f},
             {0.1f, 0.08f, 0.05f, 0.9f});
  if (goldBarFill > 0)
    s.Gradient({-w / 2, -h / 2}, {-w / 2 + w * goldBarFill, h / 2}, {1.0f, 0.9f, 0.4f}, {0.85f, 0.62f, 0.1f});
}

void Miner::ShowGoldIncome(int amount) {
  engine::SceneObject* income = AssetCache::GetEffect("GoldIncome");
  if (!income) return;
  Game* game = Game::instance;
  if (game && game->screenSpaceCanvas) income->SetParent(game->screenSpaceCanvas, true);
  // Without a skeleton a box of no size at the miner's position stands in, and the text appears
  // right there.
  engine::Bounds b = skeletonRenderer ? skeletonRenderer->RendererBounds() : engine::Bounds{position(), {}};
  income->SetPosition({b.center.x, b.center.y + b.extents.y / 1.8f, b.center.z});
  if (auto* text = income->GetComponentInChildren<TickText>()) text->SetText("+" + std::to_string(amount));
}

void Miner::DropOffGold() {
  if (!team) return;
  Vec3 p = position();
  Game::SpawnEffect("Gold Drop Off", 0, {p.x, p.y + 0.5f, p.z}, "Stage");
  team->gold += goldInBag;
  if (onGoldDroppedOff) onGoldDroppedOff(*this, goldInBag);
  SoundHooks::PlayRandomSound("CashGold", p, 0.4f, true, 200, Group::DUCK3);
  if (IsFriendly()) ShowGoldIncome(goldInBag);
  // Cleared only after the team's gold, the callback and the income text have read it.
  goldInBag = 0;
  if (IsUnderDirectControl()) {
    auto& services = UnitServices::Get();
    if (services.unlockAchievement) services.unlockAchievement("DROP_OFF_GOLD");
  }
}

// ---- Mining ----

Vec3 Miner::FigurePosition() const { return skeletonRenderer ? skeletonRenderer->object().position() : position(); }

bool Miner::CanMine(const veloria::Mine* mine) const {
  if (!mine) return false;
  // Measured from the drawn figure, not the unit's own position, and a distance of exactly 1.5
  // still counts.
  return Vec3::Distance(mine->object().position(), FigurePosition()) <= 1.5f;
}

bool Miner::IsMining() const {
  if (!TrackPlays(0, mineAnimations)) return false;
  // A swing that has reached its end but still sits on the track no longer counts, which lets
  // CanRun release the miner.
  return skeletonAnimation->AnimationTime(0) < skeletonAnimation->AnimationEnd(0);
}

void Miner::MineGold(veloria::Mine* mine) {
  if (!mine) return;
  // Stored before the bag is checked, since Mine does nothing without a target.
  targetMine = mine;
  // Under direct control the facing is left to the player.
  if (!IsUnderDirectControl()) FaceDirection(engine::Sign(mine->object().position().x - x()));
  if (IsBagFull() || !skeletonAnimation) return;
  const std::string& swing = RandomOf(mineAnimations);
  if (swing.empty()) return;
  // The factors multiply: a rate of 1 with a rush increase of 0.5 and a player multiplier of 2
  // swings at 3.
  float v = miningRate;
  if (IsGoldRushActive()) {
    const MinerGoldRushValues* rush = GoldRush();
    v *= 1 + (rush ? rush->miningSpeedIncrease : 0);
  }
  if (IsUnderDirectControl()) v *= userControlledMiningMultiplier;
  // If this swing is already running it takes the new speed at once, for example when a rush
  // begins halfway through it.
  if (TrackPlays(0, swing)) skeletonAnimation->SetTimeScale(0, v);
  // Holds only in the last 15 percent of a swing still in progress: from 0.85 s on in one that
  // lasts 1 s.
  if (skeletonAnimation->HasEntry(0) && skeletonAnimation->AnimationTime(0) > 0.85f * skeletonAnimation->AnimationEnd(0) &&
      IsMining()) {
    // Swings chain without a gap.
    PlayAnimation(swing, false, v);
    PlayAnimation(swing, false, v, 0, true);
    return;
  }
  PlayAnimation(swing, false, v);
}

void Miner::Mine() {
  if (!targetMine) return;
  const Vec3 at = FigurePosition();
  // The search starts from the target and needs a strictly smaller distance, so a tie stays with
  // the target.
  veloria::Mine* nearest = targetMine;
  float best = SquaredDistance(nearest->object().position(), at);
  if (Game* game = Game::instance) {
    for (engine::Component* c : game->mines) {
      auto* m = dynamic_cast<veloria::Mine*>(c);
      if (!m) continue;
      const float d = SquaredDistance(m->object().position(), at);
      if (d < best) {
        nearest = m;
        best = d;
      }
    }
  }
  // Checked again at the blow, because the miner may have moved since the swing began.
  if (!CanMine(nearest)) return;
  // A full bag takes nothing more (the gold rush may have ended mid-swing and left the bag
  // holding more than it now may): no gold back into the mine, no second bonus.
  if (IsBagFull()) return;
  const Vec3 p = position();
  SoundHooks::PlayRandomSound("PickAxe", p, 0.3f, true, 200, Group::DUCK3);
  const float toward = engine::Sign(nearest->object().position().x - p.x);
  Game::SpawnEffect("Mine Spark", 0, {p.x + 0.8f * toward, p.y, p.z}, "Stage");
  // At 10 per hit, a bag holding 97 of 100 asks for 3. The bag then grows by what the mine really
  // gave, which may be less.
  const int amount = std::min(amountMinedPerHit, BagCapacity() - goldInBag);
  goldInBag += nearest->ExtractGold(amount);
  // A bag that was full before the blow has already returned above, so this is reached only by the
  // hit that fills it and the bonus is paid once per filling.
  if (IsBagFull() && IsFriendly() && CampaignData::IsInTournamentMode()) {
    Unit::Type avatar;
    if (BattleHooks::Get().GetAvatarType(avatar) && avatar == MINER) {
      // A tenth of the bag, rounded: 104 gives 10. It goes straight to the team and the bag keeps
      // its contents.
      const int bonus = static_cast<int>(std::lround(0.1 * goldInBag));
      team->gold += bonus;
      ShowGoldIncome(bonus);
    }
  }
}

// ---- Movement ----

bool Miner::CanRun() {
  if (IsStunned() || IsDead()) return false;
  // With nothing on the track there is no swing or attack to wait for.
  if (!skeletonAnimation || !skeletonAnimation->HasEntry(0)) return true;
  if (IsAttacking(false)) return false;
  if (!IsMining()) return true;
  // A garrison order pulls miners out of their swing.
  return team && team->stance == Team::GARRISON && !IsUnderDirectControl();
}

void Miner::UpdateDrag() {
  const float now = Now();
  // A run command less than 0.1 s old counts as running, one more than 1 s old as standing, and
  // the time between as braking.
  if (now - lastRunCommand < 0.1f) {
    // A blockingDrag of 0 means blocking does not change the running drag.
    if (IsBlocking() && blockingDrag != 0)
      SetDrag(blockingDrag);
    else
      SetDrag(runningDrag * (IsUnderDirectControl() ? 0.75f : 1.0f));  // the player's miner runs faster
  } else if (now - lastRunCommand > 1) {
    SetDrag(staticDrag);
  } else {
    SetDrag(stoppingDrag);
  }
}

void Miner::Kill(bool isHeadShot, int dir, bool isSpearHeadShot) {
  Unit::Kill(isHeadShot, dir, isSpearHeadShot);
  // Both are hidden at death itself and not left to the next physics step.
  if (goldCollectedBar) goldCollectedBar->SetActive(false);
  if (hustleParticleEffect) hustleParticleEffect->SetActive(false);
}

}  // namespace veloria
