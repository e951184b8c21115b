// The undead of the night-survival mode: one class behind all nine kinds, chosen by template
// flags — rising out of the ground, crawling on after the first lethal blow, pouncing,
// throwing guts, raising further risers, seizing a soldier with the reaper's grip and shrugging
// off head shots. They walk at a randomised pace, ignore formations and never retreat.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/units/Unit.h"

namespace veloria {

class Arrow;
class ConversionChannel;

class Zombie : public Unit {
 public:
  // ---- Fields, in declaration order (template values override most) ----
  bool isInCrawlMode = false;
  std::string transitionToCrawlModeAnimation = "Zombie-Deathinto-Crawl";
  std::vector<std::string> crawlWalkAnimations{"Zombie-Crawl"};
  std::vector<std::string> crawlAttackAnimations{"Zombie-Crawler-Attack1", "Zombie-Crawler-Attack2"};
  std::vector<std::string> crawlStandAnimations{"Zombie-Stand"};
  std::vector<std::string> crawlDeathAnimations{"Zombie-Crawl-Death"};
  std::vector<std::string> normalWalkAnimations{"Zombie-Walk"};
  std::vector<std::string> normalAttackAnimations{"Zombie-Crawler-Attack1", "Zombie-Crawler-Attack2"};
  std::vector<std::string> normalStandAnimations{"Zombie-Crawl"};
  std::vector<std::string> normalDeathAnimations{"Zombie-Deathinto-Crawl"};
  float timeStartedCrawling = 0;
  bool canPounce = true;
  float pounceAttackDamage = 20;
  std::vector<std::string> pounceAttackAnimations{"Zombie-Pounce"};
  bool hasPounceHit = false;
  float lastPounceAttack = 0;
  float POUNCE_ATTACK_COOLDOWN = 10;
  float pouncePower = 5;
  bool isRiser = true;
  bool isAlwaysCrawler = false;
  std::string riseAnimation = "Zombie-Rise-Up";
  float crawlPower = 20;
  float baseWalkPower = 60;
  float walkPowerVariation = 5;
  float runScalingFactor = 1;
  bool isRangedZombie = false;
  std::string zombieThrowAnimation = "Zombie-Attack2";
  bool hasShot = false;
  bool isSummoner = false;
  float lastSummonTime = 0;
  float summonCooldown = 5;
  float summonMinCooldown = 2;
  int numberOfSummons = 0;
  int numSummonsTillMinCooldown = 20;
  bool isAbleToCrawl = true;
  bool isAbleToConvert = false;
  ConversionChannel* currentConversionChannel = nullptr;
  float convertCooldown = 10;
  float lastConvertEndTime = 0;
  bool isImmuneToHeadShots = false;
  // The look of the kind: a palette of content/skeletons/palettes.json.
  std::string palette = "undead";

  static inline float nextZombieWalkingNoiseTime = 0;  // shared by all undead

  // The night-survival level plugs these in: raising a riser for a summoner, and counting a kill
  // that lasts. Empty outside that mode.
  static inline std::function<Unit*(bool insideFriendlyArmy)> riserSpawn;
  static inline std::function<void()> zombieKilled;

  // ---- Overrides ----
  void Init(Team* team) override;
  // Undead carry no equipment; the pose itself still starts from the rig's setup pose.
  void SetToSetupPose() override { Unit::SetToSetupPose(); }
  void SetSlots(UnitSkeleton*) override {}
  void SetSlot(UnitSkeleton*, const std::string&, const std::string&) override {}
  void SetSlotsFromCampaignData(UnitSkeleton*) override {}
  void OnPhysicsStep() override;
  float GetRunModifier() override { return runScalingFactor * runPower; }
  void OnFrame() override;
  bool CanAttack() override;
  void Attack() override;
  void Hit() override;
  bool CanBePushed() override { return !IsRising(); }
  void Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable) override;
  void Kill(bool isHeadShot, int dir, bool isSpearHeadShot) override;
  bool IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() override;
  bool IsAttacking(bool checkIfCloseToFinishing) override;
  void Stun(float t, bool shouldFall) override;

  // ---- Operations ----
  void KnockBackAroundRise();
  bool IsChannelingConversion() const { return currentConversionChannel != nullptr; }
  void Convert();
  void SpawnRiser();
  Arrow* SpawnArrow();
  void EnableRenderer(bool enabled);
  void SwitchToCrawl();
  void PounceAttack();
  bool IsInPounceAttack();
  bool IsRising();
  // The wait between two summons after `numberOfSummons` of them.
  float SummonInterval() const;

  static void RegisterClass();

 private:
  bool TrackBelow(const std::vector<std::string>& names, float fraction);
  bool TrackBelow(const std::string& name, float fraction);
};

}  // namespace veloria
