// The bow soldier, in the field (ARCHER, ARCHER_ELITE) and on the castle wall. It draws its bow
// over time, aims by turning its upper body, lets go, and the shooting animation's strike
// launches an Arrow. The draw is posed by hand: the bow track's animation stands still at
// drawPower × 0.46 s while the string comes back.
#pragma once

#include <string>
#include <vector>

#include "game/units/CastleArchers.h"
#include "game/units/Unit.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class Arrow;

class Archer : public Unit, public CastleArcherRole {
 public:
  static inline const std::string HOLD_ANIMATION = "Fletchan-Hold";
  static inline const std::string RUN_ANIMATION = "Fletchan-Run";
  static inline const std::string WALK_ANIMATION = "Fletchan-Walk";
  static inline const std::string WALK_BACKWARDS_ANIMATION = "Fletchan-Walk2";
  static inline const std::string AIM_BONE = "bone3";
  static inline const std::string BOW_HAND_BONE = "minerarm4";
  static constexpr int BOW = 1;                      // the arms-and-bow track
  static constexpr float DRAW_POSE_SECONDS = 0.46f;  // the pose of a full draw
  static constexpr float RELEASE_FROM = 0.575f;
  static constexpr float CANCEL_FROM = 0.98f;
  static constexpr float MIN_RELEASE_POWER = 0.3f;
  static constexpr float TOURNAMENT_AVATAR_BONUS = 1.4f;

  // ---- Fields, in declaration order (isCastleArcher, isCastleArcherActivated: CastleArcherRole) ----
  float currentAim = 0;
  float targetAim = 0;
  bool hasReleased = true;
  bool hasShot = true;
  float drawPower = 0;
  float timeReleased = 0;
  float walkPower = 64;
  int castleArcherAttackDamage = 20;
  float castleArcherUpgradePercentagePerLevel = 0.3f;
  float archerDamageUpgradePercentagePerLevel = 0.3f;
  float range = 15;
  float directionToShootArrow = 1;
  float castleArcherRange = 20;
  std::vector<std::string> castleArcherQuiverUpgrades;
  std::vector<std::string> castleArcherHelmentUpgrades;
  std::vector<std::string> quiverUpgrades;

  // ---- Overrides ----
  void Init(Team* team) override;
  void Hit() override;
  bool IsAttacking(bool checkIfCloseToFinishing) override;
  void Attack() override;
  void ReleaseAttack() override;
  bool CanRun() override;
  void OnFrame() override;  // replaces the base unit's per-frame work
  void Run(float x, float y, bool shouldFaceDirection) override;
  bool UpdatePlayerInterface() override { return false; }
  void SetSlotsFromCampaignData(UnitSkeleton* s) override;

  // ---- Operations ----
  int GetAttackDamage();
  Arrow* SpawnArrow();
  void Aim(float angle);
  bool IsAimed() const;
  void UpdateAim();
  bool IsReloading();
  void OnLateFrame() override;  // the draw pose and the aim, after the animation
  bool IsBowDrawn() const { return drawPower > 0.99f; }
  void DrawBowGradually(float power);
  void DrawBow(float power);
  void UnDrawBow();
  bool IsDrawingBowBack();

  // The castle range on the wall, else the field range.
  float GetRange() const { return isCastleArcher ? castleArcherRange : range; }
  // Where the arrow leaves the bow (world units, depth 0).
  engine::Vec3 BowHandPosition() const;

  static void RegisterClass();

 private:
  bool IsDrawing() { return IsAttacking(false) && !hasReleased; }
  bool InRunOrWalk() const;
  void UpdateBodyAnimation();
};

}  // namespace veloria
