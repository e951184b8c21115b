// A unit: everything that stands on the battlefield and can be hurt — soldiers, miners, giants,
// undead, statues and barricades. Pooled per template, initialised on every build, driven by its
// Ai (or the player), dies and goes back to its pool 25 s later.
//
// Sections (Unit.cpp, UnitCombat.cpp): data and statics | lifecycle (Init, death, removal) |
// physics-step work | per-frame work | movement and drag | health, poison, stun, garrison |
// selection and slots | end of battle || animation and predicates | attack and block | strike,
// damage and death | animation events.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/Formation.h"
#include "game/units/UnitSkeleton.h"

namespace veloria {

class Ai;
class Team;
class HealthBar;
struct UnitOverrides;

class Unit : public engine::Component {
 public:
  // The kinds of unit. The numbers are stored in level data and compared in code: the order is fixed.
  enum Type {
    MINION,
    BLADEKIN,
    ARCHER,
    HOPLAN,
    HEXMAR,
    GIANT,
    MINER,
    STATUE,
    BLADEKIN_GENERAL,
    GIANT_BOSS,
    GIANT_LEADER,
    HOPLAN_GOLD,
    HOPLAN_ELITE,
    ARCHER_ELITE,
    BARRICADE,
    ZOMBIE,
    ZOMBIE_RISER,
    ZOMBIE_TANK,
    ZOMBIE_THROWER,
    ZOMBIE_RUNNER,
    ZOMBIE_RISER_CRAWLER,
    ZOMBIE_GROLM,
    SALVEL,
    ZOMBIE_LEADER,
    ZOMBIE_TANK_LEADER,
    HOPLAN_THANDROS,
    BLADEKIN_ENDLESS_ROTLINGS,
  };
  static constexpr int TYPE_COUNT = 27;
  static const char* TypeName(Type type);                    // "BLADEKIN"
  static bool TypeFromName(std::string_view name, Type& out);

  // ---- Statics ----
  static const std::vector<Type> formationOrder;  // 24 types, front first
  static const std::vector<Type> buyOrder;        // GIANT, HEXMAR, HOPLAN, BLADEKIN, ARCHER, MINER
  static constexpr float BLOCK_COOLDOWN = 0.5f;
  static inline const std::string SLOT_ARROW = "Arrow1";
  static inline const std::string SLOT_QUIVER = "Quiver1";
  static inline const std::string SLOT_BAG = "bag";
  static inline const std::string SLOT_WEAPON = "weapon";
  static inline const std::string SLOT_HELMET = "helm";
  static inline float healthRegenPerSecondWhenUserControlled = 2;
  static inline float healthRegenTimePeriod = 5;
  static inline float lastHealthRegenTime = 0;  // one value for all units

  // ---- Fields (declaration order of the rules; "template" values come from content/units) ----
  int cost = 0;
  int buildTime = 0;
  int population = 1;
  Formation::Group formationGroup = Formation::MEELEE;
  float blockResetInterval = 0;  // not read by any rule
  float blockChance = 1;         // not read by any rule
  float userControlledDamageMultiplier = 2;
  UnitSkeleton* skeletonAnimation = nullptr;
  UnitSkeleton* skeletonRenderer = nullptr;  // the renderer is the figure itself
  float directionFacing = 1;
  float intendedRunDirection = 1;
  engine::Body* rigidbody2d = nullptr;
  engine::BoxCollider* collider2d = nullptr;
  // Puts the unit's hit-boxes in its side's physics group, so its own side's arrows never pair
  // with them (a barricade stands in every lane for every side: no group). Called whenever
  // the unit gets its side.
  void JoinSideGroup();
  engine::BoxCollider* boxCollider2d = nullptr;
  float attackRange = 1.5f;
  float attackRangeSecondLine = 1.5f;
  float lastDamagedTime = 0;
  float health = 100;
  std::string enemySkin, skin;
  float attackPushPower = 5000;
  float attackDamage = 50;
  float maxHealth = 100;
  float runModifier = 1.7f;
  std::vector<std::string> runAnimations, runWhileBlockingAnimations, standAnimations,
      standWhileBlockingAnimations, attackAnimations, attackAnimationsSecondLine, attackWhileBlockingAnimations,
      deathAnimations;
  std::vector<std::string> headShotDeathAnimations{"Death-Headshot"};
  std::string headShotFrontDeathAnimation = "Death-Headshot-Forward";
  std::vector<std::string> headShotSpearDeathAnimations{"Death-Headshot-Hoplan-Spear", "Death-Headshot-Spear"};
  std::string headShotSpearFrontDeathAnimation = "Death-Headshot-Forward-Spear";
  std::vector<std::string> blockAnimations, idleAnimations, fallAnimations;
  float stoppingDrag = 0, runningDrag = 0, blockingDrag = 0;
  float staticDrag = 10;
  float lastIdleAnimationPlayTime = 0;
  float idleAnimationChance = 0.0001f;
  float idleAnimationGapTime = 8;
  std::string unitSelectedAnimation = "Control-Unit1";
  int id = -1;
  Type type = BLADEKIN;
  Type prefabType = BLADEKIN;
  float runPower = 50;
  float lastBlockTime = 0;
  float lastRunCommand = 0;
  bool isGarrisoned = false;
  std::unique_ptr<Ai> ai;
  bool hasRunUpdate = false;     // not read by any rule
  engine::Vec2 runUpdate;        // not read by any rule
  Team* team = nullptr;
  float timeStunnedTill = 0;
  std::string starSlot;          // the slot "root" (empty until the first Init)
  float blockTime = 0;
  bool hasInited = false;
  std::string slot_helm, slot_weapon, slot_arrow1, slot_bag, slot_quiver;
  engine::Vec3 originalScale{1, 1, 1};
  HealthBar* healthBar = nullptr;
  float healthBarHeadOffset = 0.08f;
  float headShotBonusDamage = 30;
  float healthMutliplier = 1;
  float damageMultiplier = 1;
  std::string spawnSound = "Spawn";
  std::string deathSound = "Death";
  std::string headShotDeathSound;
  std::string painSound = "Pain";
  std::string impactSound = "ImpactGeneric";
  std::string strikeSound = "StrikeGeneric";
  std::string blockSound = "BlockGeneric";
  std::string neutralAnimationAfterBlocking;
  std::string basicRunWithOnlyArms;  // the animation's name once built ("RunWithOnlyArms")
  float lastGarrisonHealthTime = 0;
  float garrisonHealRatePerSecond = 4;
  float garrisonTimePeriod = 2;
  float lastDirectionChangeTime = 0;
  float healthPercentageToSkirmishUntil = 0.8f;
  float lastHealthChange = 0;
  float healthBarShowTimeAfterChange = 5;
  float attackRangeMultiplier = 1;
  std::string swooshSlot;  // the slot "Swoosh"
  int poisonPerPeriod = 0;
  float poisonTimePeriod = 2;
  float lastPoisonTime = 0;
  bool isBeingReaped = false;

  Unit();
  ~Unit() override;

  // ---- Virtual operations, in slot order ----
  virtual void Mine() {}
  virtual void Init(Team* team);
  virtual void SetToSetupPose();
  virtual void CreateHealthBar();
  virtual void SetSlots(UnitSkeleton* s);
  virtual void SetSlot(UnitSkeleton* s, const std::string& slot, const std::string& attachment);
  void OnPhysicsStep() override;  // the unit's physics-step work
  virtual void Poison(int amount);
  virtual void UpdateHealthBar();
  virtual float GetRunModifier() { return runModifier; }
  void OnFrame() override;  // the unit's per-frame work
  virtual void UpdateDrag();
  virtual void Run(float x, float y, bool shouldFaceDirection);
  virtual bool CanAttack();
  virtual void Attack();
  virtual void ReleaseAttack() {}
  virtual bool CanBlockAttack();
  virtual void Hit();
  virtual Unit* HitWithDamage(float damage);
  virtual bool CanBePushed() { return true; }
  virtual void Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable);
  virtual void Kill(bool isHeadShot, int dir, bool isSpearHeadShot);
  virtual bool IsAtEndOfAttackAnimationAndSoCanNotChangeDirections();
  virtual bool IsAttacking(bool checkIfCloseToFinishing);
  virtual bool IsAttackingWhileBlocking();
  virtual bool CanRun();
  virtual bool UpdatePlayerInterface() { return false; }
  virtual void Stun(float t, bool shouldFall);
  virtual void SetSlotsFromCampaignData(UnitSkeleton* s) {}

  // ---- Statics ----
  static const Unit* GetUnitData(Type unitType);  // the template's values, or none
  static Unit* CreateUnit(Type unitType);         // an active instance from the type's pool

  // ---- Instance operations ----
  void OnStart() override;  // CreateRunWithArmsAnimation
  void CreateRunWithArmsAnimation();
  void SelectedUnit();
  bool IsMilitaryUnit() const { return IsMilitaryUnit(type); }
  static bool IsMilitaryUnit(Type t) { return t != MINER && t != STATUE; }
  void SetStar(bool isSelected);
  void SetMultipliers(float healthMutliplier, float damageMultiplier);
  void RemoveAllArrows();
  void ResetUpgradeSlots();
  void SetCustomSlots(UnitSkeleton* s, const UnitOverrides& unitOverrides);
  void SetCustomSlots(const UnitOverrides& unitOverrides) { SetCustomSlots(skeletonAnimation, unitOverrides); }
  void SetCustomSlots(UnitSkeleton* s, const std::string& arrow, const std::string& helm, const std::string& weapon,
                      const std::string& bag, const std::string& quiver);
  void Heal(int amount, bool canCure);
  void FaceDirection(float direction);
  bool IsDead() const { return health <= 0; }
  bool EndOfGameAnimationUpdate();
  void PhysicsDragAndBounds();
  void BaseRun(float x, float y, bool shouldFaceDirection);
  bool IsStunned() const;
  void UnGarrison() { isGarrisoned = false; }
  void Garrison() { isGarrisoned = true; }
  bool IsGarrisoned() const;
  bool IsBeingDamaged() const;
  bool IsBeingReaped() const { return isBeingReaped; }
  void RemoveWithoutKilling();
  void RemoveTheSwoosh();
  void Remove();
  const std::vector<std::string>& DeathAnimations() const { return deathAnimations; }
  void SetSkin(const std::string& skinName);

  // Animation (the body on track 0, the guard on track 1).
  bool PlayAnimation(const std::string& animation, bool loop, float timeScale = 1, int track = 0,
                     bool playAfter = false);
  bool IsRunning();
  bool IsInStandAnimation();
  bool IsInUnitSelectAnimation();
  bool IsInBlockAnimation();
  bool IsInBlockTransition();
  bool IsInIdle();
  bool IsFalling();
  bool IsBlocking();
  void Block();
  void BlockAttack();
  Unit* FindTargetHit();
  void OnAnimationEvent(const AnimationEvent& e);
  static void UpdateDamageEventsForUnits(Unit* inflictor, int damage);
  static void UpdateAchievementsForUnitControlledKills(Unit* inflictor, Unit* target);

  // ---- Helpers ----
  engine::Vec3 position() const;
  void SetPosition(engine::Vec3 p);
  float x() const { return position().x; }
  float y() const { return position().y; }
  int dir() const;                  // the team's direction (+1 without a team)
  bool IsFriendly() const;          // belongs to the friendly team
  bool IsUnderDirectControl() const;  // the unit the player steers
  bool IsTeamsSelectedUnit() const;   // its own team's `unitSelected`
  float Speed() const;
  void SetDrag(float drag);
  float Now() const;

 protected:
  // The part of the per-frame work between the health bar and the facing (Part of combat).
  void UpdateAnimations();
  const std::string& RandomOf(const std::vector<std::string>& names) const;
  bool TrackPlays(int track, const std::vector<std::string>& names) const;
  bool TrackPlays(int track, const std::string& name) const;
  std::vector<uint64_t> pendingTimers_;

  // The designers' value of a field, restored on every Init before upgrades apply. The first
  // call captures the template's value; later calls put it back.
  template <class T>
  struct Original {
    T value{};
    bool captured = false;
    void Restore(T& field) {
      if (!captured) {
        value = field;
        captured = true;
      } else {
        field = value;
      }
    }
  };
};

}  // namespace veloria
