// The unit's life outside combat: initialisation of a pooled instance, the physics-step work
// (walls, barricades, healing, poison), the per-frame work (health bar, facing, depth scale),
// running and drag, health, stun, garrison, selection, equipment slots and the end of a battle.
#include "game/units/Unit.h"

#include "game/units/Arrow.h"

#include <cmath>

#include "engine/core/DecimalFactor.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/ai/Ai.h"
#include "game/battle/Game.h"
#include "game/battle/LevelRecords.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/units/AssetCache.h"
#include "game/units/HealthBar.h"
#include "game/units/TickText.h"
#include "game/units/UnitServices.h"

namespace veloria {

using engine::Vec2;
using engine::Vec3;
using Group = SoundHooks::MIXER_GROUP;

// ---- Statics ----

const std::vector<Unit::Type> Unit::formationOrder = {
    BLADEKIN_GENERAL, GIANT,        MINION,       HOPLAN_THANDROS, HOPLAN,         BLADEKIN,
    BLADEKIN_ENDLESS_ROTLINGS,      ARCHER,       HEXMAR,          SALVEL,         MINER,
    STATUE,           GIANT_BOSS,   GIANT_LEADER, HOPLAN_GOLD,     ZOMBIE,         ZOMBIE_RISER,
    ZOMBIE_TANK,      ZOMBIE_THROWER, ZOMBIE_RUNNER, ZOMBIE_RISER_CRAWLER, ZOMBIE_GROLM, ZOMBIE_LEADER,
    ZOMBIE_TANK_LEADER};

const std::vector<Unit::Type> Unit::buyOrder = {GIANT, HEXMAR, HOPLAN, BLADEKIN, ARCHER, MINER};

namespace {
// Indexed by the numeric value of Type, so the order must match the enum exactly. TypeName and
// TypeFromName both walk it up to TYPE_COUNT; a new kind needs its name here at the same position.
const char* const kTypeNames[Unit::TYPE_COUNT] = {
    "MINION",       "BLADEKIN",     "ARCHER",         "HOPLAN",        "HEXMAR",
    "GIANT",        "MINER",        "STATUE",         "BLADEKIN_GENERAL", "GIANT_BOSS",
    "GIANT_LEADER", "HOPLAN_GOLD",  "HOPLAN_ELITE",   "ARCHER_ELITE",  "BARRICADE",
    "ZOMBIE",       "ZOMBIE_RISER", "ZOMBIE_TANK",    "ZOMBIE_THROWER", "ZOMBIE_RUNNER",
    "ZOMBIE_RISER_CRAWLER", "ZOMBIE_GROLM", "SALVEL", "ZOMBIE_LEADER", "ZOMBIE_TANK_LEADER",
    "HOPLAN_THANDROS", "BLADEKIN_ENDLESS_ROTLINGS"};

Game* TheGame() { return Game::instance; }

void Play(const std::string& sound, Vec3 at, float volume, bool onlyIfOnScreen, int priority, Group group) {
  if (sound.empty()) return;
  SoundHooks::PlayRandomSound(sound, at, volume, onlyIfOnScreen, priority, group);
}

// The x range a pop-up may take: inside the two screen-edge colliders.
float EdgeX(engine::SceneObject* edge, bool rightSide) {
  // With no edge object the limit is so far out that the clamp in Heal changes nothing.
  if (!edge) return rightSide ? 1e9f : -1e9f;
  if (auto* c = edge->GetComponentInChildren<engine::BoxCollider>(true)) {
    // The inner face of the collider counts: the largest x of the left edge, the smallest x of the
    // right one.
    engine::Bounds b = c->bounds();
    return rightSide ? b.min().x : b.max().x;
  }
  return edge->position().x;
}
}  // namespace

const char* Unit::TypeName(Type t) {
  int i = static_cast<int>(t);
  return i >= 0 && i < TYPE_COUNT ? kTypeNames[i] : "";
}

// The match is exact, including case. On failure `out` keeps whatever the caller had in it, so the
// return value has to be checked.
bool Unit::TypeFromName(std::string_view name, Type& out) {
  for (int i = 0; i < TYPE_COUNT; ++i)
    if (name == kTypeNames[i]) {
      out = static_cast<Type>(i);
      return true;
    }
  return false;
}

Unit::Unit() = default;
Unit::~Unit() = default;

// Reads the values from the template's prototype, so no instance is taken from the pool. The
// result is null without a template, without a current world, or when the prototype carries no
// Unit.
const Unit* Unit::GetUnitData(Type unitType) {
  const engine::Template* t = AssetCache::GetUnitPrefab(unitType);
  auto* world = engine::World::CurrentOrNull();
  if (!t || !world) return nullptr;
  return world->Prototype(*t).GetComponent<Unit>();
}

Unit* Unit::CreateUnit(Type unitType) { return AssetCache::GetUnit(unitType); }

// ---- Helpers ----

float Unit::Now() const { return static_cast<float>(engine::Clock::Now()); }
Vec3 Unit::position() const { return object().position(); }
void Unit::SetPosition(Vec3 p) { object().SetPosition(p); }
int Unit::dir() const { return team ? team->direction : 1; }
bool Unit::IsFriendly() const { return team && TheGame() && team == TheGame()->friendlyTeam.get(); }
bool Unit::IsUnderDirectControl() const {
  auto& s = UnitServices::Get();
  return s.unitUnderControl && s.unitUnderControl() == this;
}
bool Unit::IsTeamsSelectedUnit() const { return team && team->unitSelected == this; }
float Unit::Speed() const { return rigidbody2d ? rigidbody2d->velocity().Length() : 0; }
void Unit::SetDrag(float drag) {
  if (rigidbody2d) rigidbody2d->SetLinearDrag(drag);
}

// Returns a reference: to an element of the caller's list, or to one static empty string when the
// list is empty. Do not keep it past a change to that list.
const std::string& Unit::RandomOf(const std::vector<std::string>& names) const {
  static const std::string none;
  if (names.empty()) return none;
  return names[engine::Random::Engine().Index(static_cast<int>(names.size()))];
}

// ---- Lifecycle ----

void Unit::OnStart() { CreateRunWithArmsAnimation(); }

// Looks the figure up itself when skeletonAnimation is not set yet, so it does not depend on Init
// having run. basicRunWithOnlyArms is set only when the figure reports success; otherwise it keeps
// its old value.
void Unit::CreateRunWithArmsAnimation() {
  UnitSkeleton* s = skeletonAnimation ? skeletonAnimation : GetComponentInChildren<UnitSkeleton>(true);
  if (!s || runAnimations.empty()) return;
  if (s->CreateRunWithArmsAnimation(runAnimations[0], "RunWithOnlyArms")) basicRunWithOnlyArms = "RunWithOnlyArms";
}

void Unit::JoinSideGroup() {
  std::vector<engine::BoxCollider*> boxes;
  object().GetComponentsInChildren<engine::BoxCollider>(boxes, true);
  const int16_t group = type == BARRICADE ? 0 : Arrow::SideGroup(team);
  // Only boxes of the hit-box category change group; any other collider under the unit keeps the
  // one it has.
  for (engine::BoxCollider* box : boxes)
    if (box->categoryBits == Arrow::HITBOX_CATEGORY) box->groupIndex = group;
}

// Runs at the start of every life. The hasInited block finds components and builds the health bar
// once per instance; everything after it resets what the previous life left behind.
void Unit::Init(Team* newTeam) {
  float now = Now();
  if (!hasInited) {
    starSlot = "root";
    skeletonAnimation = GetComponentInChildren<UnitSkeleton>(true);
    skeletonRenderer = skeletonAnimation;
    if (skeletonRenderer) skeletonRenderer->SetSortingLayer("Stage");
    rigidbody2d = GetComponentInChildren<engine::Body>(true);
    // Every collider is a box: the first collider is also the first box collider.
    collider2d = GetComponentInChildren<engine::BoxCollider>(true);
    boxCollider2d = collider2d;
    if (skeletonAnimation) {
      skeletonAnimation->onEvent = [this](const AnimationEvent& e) { OnAnimationEvent(e); };
      // Captured once, before OnFrame first rescales the figure. Taking it again on a later life
      // would compound the depth scale: a figure left at 0.8 would next be drawn at 0.8 of 0.8,
      // which is 0.64.
      originalScale = skeletonAnimation->object().localScale();
    }
    CreateHealthBar();
    lastHealthChange = now;
  }
  // Timers of a previous life (its removal 25 s after death) must not reach this one.
  for (uint64_t id : pendingTimers_) CancelTimer(id);
  pendingTimers_.clear();

  // Must come before SetSlots: the setup pose puts the default attachments back, and SetSlot skips
  // empty names, so a slot without equipment shows its default and not the last owner's item.
  SetToSetupPose();
  // A pooled figure still holds its last life's tracks (a death, a raised guard that would
  // soften the first blow): a new life starts from empty tracks.
  if (skeletonAnimation) {
    skeletonAnimation->ClearTrack(0);
    skeletonAnimation->ClearTrack(1);
  }
  SetSlots(skeletonAnimation);
  // Applied after the unit's own slots so that campaign equipment wins. It tests newTeam because
  // `team` still holds the previous life's side here, which makes IsFriendly unusable until the
  // assignment below.
  if (newTeam && TheGame() && newTeam == TheGame()->friendlyTeam.get()) SetSlotsFromCampaignData(skeletonAnimation);

  swooshSlot = "Swoosh";
  team = newTeam;
  JoinSideGroup();
  health = maxHealth;
  // Counts as a fresh run order, so UpdateDrag begins with the running and stopping drag instead
  // of treating the unit as long at rest.
  lastRunCommand = now;
  ai = std::make_unique<Ai>(this);
  hasInited = true;
  // A unit that died in a reaper's grip comes back free: otherwise it would run at the enemy
  // for its whole new life and ignore every order.
  isBeingReaped = false;

  SetEnabled(true);
  if (collider2d) collider2d->SetEnabled(true);
  poisonPerPeriod = 0;

  Play(spawnSound, position(), 1.5f, false, 1, Group::DEFAULT);

  if (skeletonAnimation) skeletonAnimation->SetTeamColours(IsFriendly());
  if (healthBar) healthBar->SetColor(IsFriendly() ? healthBar->goodColor : healthBar->badColor);
  if (skeletonAnimation && !starSlot.empty()) skeletonAnimation->SetAttachment(starSlot, "");
}

void Unit::SetToSetupPose() {
  if (skeletonAnimation) skeletonAnimation->SetToSetupPose();
}

// Needs boxCollider2d, which Init has just looked up, to find the top of the unit; without a
// collider the bar sits over the unit's position. If there is no world or no bar template,
// healthBar stays null, and its users check for that.
void Unit::CreateHealthBar() {
  auto* world = engine::World::CurrentOrNull();
  if (!world) return;
  engine::SceneObject* bar = world->Instantiate("HealthBarCanvas", &object());
  if (!bar) return;
  engine::Bounds b = boxCollider2d ? boxCollider2d->bounds() : engine::Bounds{position(), {0, 0, 0}};
  bar->SetPosition({b.center.x, b.top() + healthBarHeadOffset, 0});
  bar->SetLocalScale(bar->localScale() * 0.37f);
  healthBar = GetComponentInChildren<HealthBar>(true);
  if (healthBar) healthBar->Hide();
}

// Takes the unit off the field without going through Kill. Health is set to 0 so that IsDead holds
// for anyone who still has a pointer to it; Init fills it again on the next use.
void Unit::RemoveWithoutKilling() {
  if (team) team->RemoveUnit(this);
  SetStar(false);
  SetEnabled(false);
  health = 0;
  if (healthBar) healthBar->Hide();
  if (collider2d) collider2d->SetEnabled(false);
  Remove();
}

void Unit::RemoveTheSwoosh() {
  if (skeletonAnimation && !swooshSlot.empty()) skeletonAnimation->SetAttachment(swooshSlot, "");
}

// Deactivates the object and does not destroy it: the instance is pooled, and Init prepares it for
// its next life.
void Unit::Remove() { object().SetActive(false); }

void Unit::SetSkin(const std::string& skinName) {
  UnitSkeleton* s = skeletonAnimation ? skeletonAnimation : GetComponentInChildren<UnitSkeleton>(true);
  if (s && !skinName.empty()) s->SetSkin(skinName);
}

// ---- Physics-step work ----

void Unit::OnPhysicsStep() {
  if (!team) return;
  Game* game = TheGame();
  float now = Now();
  int d = dir();
  // Calls BaseRun because Run refuses a unit that is being reaped. The 1000 only means full
  // strength: BaseRun clamps it to runPower. The pull ends once a team has won.
  if (isBeingReaped && (!game || !game->winningTeam)) BaseRun(d * 1000.0f, 0, true);
  if (!UnitServices::Get().hasControlHub()) return;

  bool controlled = IsUnderDirectControl();
  // Leaving the castle: a unit behind its own wall walks out unless it was sent there.
  if (team->wall && !(isGarrisoned && !controlled)) {
    float wallX = team->wall->position().x;
    // Multiplying both sides by the direction makes one test serve both teams. For direction -1
    // with the wall at 10, a unit at 12 gives -12 < -10, so it is behind its wall.
    if (x() * d < wallX * d) {
      float vx = rigidbody2d ? rigidbody2d->velocity().x : 0;
      // A unit already moving outwards is not pushed again, except under direct control, where the
      // push is applied on each step until it is past the wall.
      if (engine::Sign(vx) != d || controlled) Run(runPower * d, 0, true);
    }
  }
  // The enemy wall: never closer than 1.2 in front of it.
  if (team->enemyTeam && team->enemyTeam->wall) {
    // The offset follows the enemy's direction, so it lies on the open side of that wall. With the
    // wall at 20 and an enemy direction of -1 the limit is 18.8, and a unit of direction 1 at 19.5
    // is set back to 18.8.
    float limit = team->enemyTeam->wall->position().x + team->enemyTeam->direction * 1.2f;
    if (x() * d > limit * d) {
      Vec3 p = position();
      p.x = limit;
      SetPosition(p);
      if (rigidbody2d) rigidbody2d->SetVelocity({0, 0});
    }
  }
  // Barricades block everyone's way.
  if (game) {
    for (Unit* b : game->barricades) {
      if (!b || b == this) continue;
      float bx = b->x();
      // The unit is put back on the side it stands on: with a barricade at 5, a unit at 4 goes to
      // 3.5 and one at 6 goes to 6.5. At exactly the same x it goes to the right.
      if (std::fabs(bx - x()) < 1.5f) {
        Vec3 p = position();
        p.x = x() < bx ? bx - 1.5f : bx + 1.5f;
        SetPosition(p);
        if (rigidbody2d) rigidbody2d->SetVelocity({0, 0});
      }
    }
  }
  // Regeneration of the unit under direct control (one timer for all units).
  if (health < maxHealth && IsTeamsSelectedUnit() && now - lastHealthRegenTime > healthRegenTimePeriod) {
    // With the default values this is 2 * 5 = 10 health every 5 seconds. It does not cure poison,
    // unlike the healing behind the wall.
    Heal(engine::FloorProduct(healthRegenPerSecondWhenUserControlled, healthRegenTimePeriod), false);
    lastHealthRegenTime = now;
    lastHealthChange = now;
  }
  // Healing behind the own wall, friendly side only.
  if (IsFriendly() && health < maxHealth && IsGarrisoned() && now - lastGarrisonHealthTime > garrisonTimePeriod) {
    // With the default values this is 2 * 4 = 8 health every 2 seconds, and the first such tick
    // also ends any poison.
    Heal(engine::FloorProduct(garrisonTimePeriod, garrisonHealRatePerSecond), true);
    lastGarrisonHealthTime = now;
  }
  // Poison has no end time: it goes on until a curing Heal or the next Init. Poison() does not
  // touch lastPoisonTime, so the first tick can fall on the very next step. The damage has no
  // inflictor and cannot be blocked.
  if (poisonPerPeriod > 0 && now - lastPoisonTime > poisonTimePeriod) {
    Damage(static_cast<float>(poisonPerPeriod), 0, nullptr, false, false);
    lastPoisonTime = now;
  }
}

// ---- Per-frame work ----

void Unit::OnFrame() {
  if (!UnitServices::Get().hasControlHub()) return;
  // At the end of a battle that method sets drag, animation and mirroring itself; carrying on
  // would let the facing code below overwrite them.
  if (EndOfGameAnimationUpdate()) return;
  if (IsDead()) return;
  if (engine::Clock::Scale() == 0) return;
  UpdateHealthBar();
  UpdateAnimations();
  // Turning needs both real movement and a run order less than half a second old, so a unit that
  // is merely pushed along does not turn round.
  if (!IsAttacking(false) && Speed() > 0.2f && Now() - lastRunCommand < 0.5f) directionFacing = intendedRunDirection;
  if (skeletonAnimation) {
    engine::SceneObject& figure = skeletonAnimation->object();
    // The scale is rebuilt from originalScale on each frame, so depth changes never add up. With
    // an original x of 1, a depth scale of 0.8 and facing -1, x becomes -0.8, which mirrors the
    // figure.
    float s = TheGame() ? Game::BattlefieldScale(y()) : 1.0f;
    Vec3 scale = originalScale * s;
    scale.x = std::fabs(scale.x) * (directionFacing == -1 ? -1 : 1);
    figure.SetLocalScale(scale);
    Vec3 p = figure.position();
    p.z = p.y;
    figure.SetPosition(p);
  }
  PhysicsDragAndBounds();
}

void Unit::UpdateHealthBar() {
  if (!UnitServices::Get().hasControlHub() || !healthBar) return;
  healthBar->ShowPoison(poisonPerPeriod > 0);
  float ratio = maxHealth > 0 ? health / maxHealth : 0;
  // Hidden when health is within 1 point of full, or when nothing has changed it for
  // healthBarShowTimeAfterChange seconds.
  if (std::fabs(health - maxHealth) < 1 || Now() - lastHealthChange > healthBarShowTimeAfterChange) {
    healthBar->Hide();
    return;
  }
  if (!healthBar->IsShown()) {
    // A bar that reappears starts at the current ratio and not at the one it held when it was
    // hidden.
    healthBar->Show();
    healthBar->fillAmount = ratio;
  }
  healthBar->SetBarAmount(ratio, 0.1f);
  Vec3 p = healthBar->object().position();
  p.z = y();
  healthBar->object().SetPosition(p);
}

void Unit::PhysicsDragAndBounds() {
  if (rigidbody2d) {
    Vec2 p = rigidbody2d->position();
    float edge = 0;
    bool out = false;
    if (p.y > Game::BATTLEFIELD_TOP) {
      edge = Game::BATTLEFIELD_TOP;
      out = true;
    } else if (y() < Game::BATTLEFIELD_BOTTOM) {
      edge = Game::BATTLEFIELD_BOTTOM;
      out = true;
    }
    if (out) {
      Vec2 v = rigidbody2d->velocity();
      // The whole speed is turned along the edge, so a unit slides on instead of losing its
      // vertical part: (3, 4) becomes (5, 0).
      rigidbody2d->SetVelocity({v.Length() * engine::Sign(v.x), 0});
      rigidbody2d->SetPosition({p.x, edge});
      // The object follows the corrected body in x and y but keeps its own z.
      Vec3 at = position();
      Vec2 bp = rigidbody2d->position();
      SetPosition({bp.x, bp.y, at.z});
    }
  }
  // A unit's collider is active only from Init to the end of its first frame: units never
  // collide with each other.
  if (collider2d) collider2d->SetEnabled(false);
  UpdateDrag();
}

// ---- Movement and drag ----

void Unit::UpdateDrag() {
  // The first matching case wins: falling, stunned, then the age of the last run order. BaseRun
  // renews that time, so a running unit stays under 0.1 s; after the last order it brakes with
  // stoppingDrag up to 1 s and with staticDrag from then on.
  float now = Now();
  if (IsFalling()) {
    // A falling unit slides freely for the first 0.8 s of the animation and is then braked.
    SetDrag(skeletonAnimation->AnimationTime(0) < 0.8f ? 0.0f : 4.0f);
  } else if (IsStunned()) {
    SetDrag(runningDrag);
  } else if (now - lastRunCommand < 0.1f) {
    // A blockingDrag of 0 means none was set, and the running drag is used instead.
    SetDrag(IsBlocking() ? (blockingDrag != 0 ? blockingDrag : runningDrag) : runningDrag);
  } else if (now - lastRunCommand > 1) {
    SetDrag(staticDrag);
  } else {
    SetDrag(stoppingDrag);
  }
}

// The entry for ordinary run orders, which a unit in a reaper's grip ignores. The pull itself goes
// through BaseRun.
void Unit::Run(float x, float y, bool shouldFaceDirection) {
  if (isBeingReaped) return;
  BaseRun(x, y, shouldFaceDirection);
}

void Unit::BaseRun(float x, float y, bool shouldFaceDirection) {
  // A zero vector is no order: it must not renew lastRunCommand, or a unit told to stand still
  // would keep its running drag.
  if (!CanRun() || (x == 0 && y == 0)) return;
  // Each axis is clamped separately, and the vertical force is then weakened. With a runPower of
  // 50, an order of (1000, 50) becomes a force of (50, 33.3).
  x = engine::Clamp(x, -runPower, runPower);
  y = engine::Clamp(y, -runPower, runPower);
  if (shouldFaceDirection) intendedRunDirection = engine::Sign(x);
  if (rigidbody2d) rigidbody2d->AddForce({x, y / 1.5f});
  lastRunCommand = Now();
}

bool Unit::CanRun() {
  if (IsStunned() || IsDead()) return false;
  if (!skeletonAnimation || !skeletonAnimation->HasEntry(0)) return true;
  return !IsAttacking(false);
}

void Unit::FaceDirection(float direction) {
  if (IsAtEndOfAttackAnimationAndSoCanNotChangeDirections()) return;
  directionFacing = direction;
  // Both values are set, because OnFrame copies intendedRunDirection into directionFacing while
  // the unit moves and would otherwise turn it straight back.
  intendedRunDirection = direction;
}

// ---- Health, poison, stun, garrison ----

void Unit::Heal(int amount, bool canCure) {
  // The dead stay dead: healing a corpse would give it health while it is out of its team.
  if (IsDead()) return;
  // Health stops at the maximum, but the pop-up shows the amount asked for: 96 of 100 healed by 10
  // gives 100 and the text "+10".
  health = std::min(health + static_cast<float>(amount), maxHealth);
  Game* game = TheGame();
  if (engine::SceneObject* tick = AssetCache::GetEffect("HealTick")) {
    if (game && game->screenSpaceCanvas) tick->SetParent(game->screenSpaceCanvas, true);
    engine::Bounds b = skeletonRenderer ? skeletonRenderer->RendererBounds() : engine::Bounds{position(), {}};
    float lo = EdgeX(game ? game->screenEdgeLeft : nullptr, false) + 0.4f;
    float hi = EdgeX(game ? game->screenEdgeRight : nullptr, true);
    // Keeps the pop-up between the screen edges when the unit itself is partly or wholly outside
    // them, with a margin of 0.4 on the left.
    float px = b.center.x < lo ? lo : (b.center.x > hi ? hi : b.center.x);
    tick->SetPosition({px, b.center.y + b.extents.y, b.center.z});
    if (auto* text = tick->GetComponentInChildren<TickText>()) text->SetText("+" + std::to_string(amount));
  }
  lastHealthChange = Now();
  if (canCure) poisonPerPeriod = 0;
}

void Unit::Poison(int amount) {
  engine::Store& store = engine::Store::Instance();
  // The tip appears only for the first poisoning ever: the flag is saved at once, so it also holds
  // in later sessions.
  if (store.GetInt("hasSeenPoison", 0) == 0) {
    store.SetInt("hasSeenPoison", 1);
    store.Save();
    UnitServices::Get().showTipForFourSeconds("tip_poison");
  }
  // Replaces the running dose and does not add to it: 3 followed by 5 leaves 5.
  poisonPerPeriod = amount;
}

void Unit::Stun(float t, bool shouldFall) {
  // A stun during a stun is ignored; it neither lengthens the first one nor restarts the fall.
  if (IsStunned()) return;
  if (!IsFriendly()) UnitServices::Get().analyticsEvent("StunnedEnemy", 1);
  timeStunnedTill = Now() + t;
  SetDrag(runningDrag);
  if (shouldFall && !IsDead() && !fallAnimations.empty()) PlayAnimation(RandomOf(fallAnimations), false);
}

bool Unit::IsStunned() const { return Now() < timeStunnedTill; }

// The flag alone says the unit was sent behind the wall; this also requires that it has arrived.
// OnPhysicsStep uses the flag to leave such a unit there, and this test to heal it.
bool Unit::IsGarrisoned() const {
  if (!isGarrisoned || !team || !team->wall) return false;
  int d = dir();
  return x() * d < team->wall->position().x * d;
}

bool Unit::IsBeingDamaged() const { return Now() - lastDamagedTime < 2; }

// ---- Selection and slots ----

void Unit::SetStar(bool isSelected) {
  if (!skeletonAnimation || starSlot.empty()) return;
  std::string attachment;
  // When the unit is not selected the name stays empty, and that clears the slot.
  if (isSelected) attachment = IsFriendly() ? "Starwdropshadow" : "StarEnemy";
  skeletonAnimation->SetAttachment(starSlot, attachment);
}

void Unit::SelectedUnit() {
  Play("UnitSelected", UnitServices::Get().cameraPosition(), 1, false, 128, Group::DEFAULT);
  bool large = type == GIANT_BOSS || type == GIANT_LEADER;
  if (engine::SceneObject* e = AssetCache::GetEffect(large ? "UnitSelectLarge" : "UnitSelect")) {
    // On the ground just behind the figure (figures sort by z = y).
    Vec3 p = position();
    e->SetPosition({p.x, p.y, p.y + 0.01f});
    e->SetParent(&object(), true);
  }
  // The gesture plays only from a standing pose, so selecting a unit does not cut off a run or an
  // attack.
  if (IsInStandAnimation()) PlayAnimation(unitSelectedAnimation, false);
}

void Unit::SetMultipliers(float newHealthMultiplier, float newDamageMultiplier) {
  healthMutliplier = newHealthMultiplier;
  damageMultiplier = newDamageMultiplier;
}

void Unit::RemoveAllArrows() {
  auto& s = UnitServices::Get();
  if (s.removeAllArrows) s.removeAllArrows(*this);
}

// Clears the names only, and leaves slot_bag alone. The figure keeps its attachments until the
// setup pose is restored, since SetSlot ignores empty names.
void Unit::ResetUpgradeSlots() {
  slot_helm.clear();
  slot_weapon.clear();
  slot_arrow1.clear();
  slot_quiver.clear();
}

void Unit::SetSlots(UnitSkeleton* s) {
  SetSlot(s, SLOT_ARROW, slot_arrow1);
  SetSlot(s, SLOT_HELMET, slot_helm);
  SetSlot(s, SLOT_WEAPON, slot_weapon);
  SetSlot(s, SLOT_BAG, slot_bag);
  SetSlot(s, SLOT_QUIVER, slot_quiver);
}

void Unit::SetCustomSlots(UnitSkeleton* s, const UnitOverrides& o) {
  SetCustomSlots(s, o.slot_arrow, o.slot_helm, o.slot_weapon, o.slot_bag, o.slot_quiver);
}

void Unit::SetCustomSlots(UnitSkeleton* s, const std::string& arrow, const std::string& helm,
                          const std::string& weapon, const std::string& bag, const std::string& quiver) {
  SetSlot(s, SLOT_ARROW, arrow);
  SetSlot(s, SLOT_HELMET, helm);
  SetSlot(s, SLOT_WEAPON, weapon);
  SetSlot(s, SLOT_BAG, bag);
  SetSlot(s, SLOT_QUIVER, quiver);
}

// An empty name means "leave the slot as it is". To empty a slot, call SetAttachment on the figure
// directly, as RemoveTheSwoosh and SetStar do.
void Unit::SetSlot(UnitSkeleton* s, const std::string& slot, const std::string& attachment) {
  if (s && !attachment.empty()) s->SetAttachment(slot, attachment);
}

// ---- End of battle ----

bool Unit::EndOfGameAnimationUpdate() {
  // A stun is sat out first: the unit only slides and stays in bounds, and returning false lets
  // OnFrame carry on as usual.
  if (IsStunned()) {
    PhysicsDragAndBounds();
    return false;
  }
  auto& s = UnitServices::Get();
  int d = dir();
  // The order of the three questions is their priority: running home comes before cheering, and
  // cheering before standing still.
  if (s.shouldRunHome(*this)) {
    SetDrag(runningDrag);
    // The force is added directly, without the checks in BaseRun, so an unfinished attack does not
    // hold the unit back.
    if (rigidbody2d) rigidbody2d->AddForce({runPower * -d, 0});
    if (skeletonAnimation) {
      Vec3 sc = skeletonAnimation->object().localScale();
      sc.x = std::fabs(sc.x) * (d == 1 ? -1 : 1);  // it faces home
      skeletonAnimation->object().SetLocalScale(sc);
      // Started only when it is not yet playing, because this runs on each frame and would
      // otherwise restart the run every time. Clearing track 1 drops a raised guard.
      if (!runAnimations.empty() && !TrackPlays(0, runAnimations[0])) {
        skeletonAnimation->ClearTrack(1);
        PlayAnimation(runAnimations[0], true);
        // A random starting point keeps the units from running in step; the cheer below does the
        // same.
        skeletonAnimation->SetTrackTime(0, engine::Random::Engine().Value());
      }
    }
    return true;
  }
  if (s.shouldUnitCheer(*this)) {
    if (skeletonAnimation && !TrackPlays(0, "Cheering")) {
      PlayAnimation("Cheering", true);
      skeletonAnimation->SetTrackTime(0, engine::Random::Engine().Value());
    }
    SetDrag(staticDrag);
    return true;
  }
  if (s.shouldUnitStandStill(*this)) {
    if (!standAnimations.empty()) PlayAnimation(standAnimations[0], true);
    SetDrag(staticDrag);
    return true;
  }
  return false;
}

}  // namespace veloria
