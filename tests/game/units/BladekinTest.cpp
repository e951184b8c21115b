// The sword soldier: its campaign upgrades, the leap's cooldown and damage, and rage.
#include "game/ai/BladekinAi.h"
#include "game/units/Bladekin.h"
#include "tests/game/units/MinerTestWorld.h"

namespace veloria::testing {
namespace {

// Checks the sword soldier's numbers and timing by calling its methods directly and moving its
// animation track by hand. Upgrades are set before the spawn because Init works them into health,
// drag and damage. JumpAttack depends on the game clock, while the damage Hit deals depends on how
// far the leap's track has run. Rage is read from the team's spell table, so StartRage affects a
// whole side. Soldiers share one lane so that blows can reach.
constexpr float LANE = -3.5f;

// Joins the rage values to a component, so a scene object can own them while the team's spell
// table holds only a pointer.
struct TestRage : engine::Component, BladekinRageValues {};

class BladekinTest : public SkirmishWorld {
 protected:
  Bladekin* SpawnBladekin(Team* team, float x) { return static_cast<Bladekin*>(Spawn(team, Unit::BLADEKIN, {x, LANE, 0})); }
  void StartRage(Team* team) {
    auto& spell = world.CreateObject("Rage").AddComponent<TestRage>();
    spell.bladekinAttackSpeedIncrease = 1.5f;
    spell.bladekinDamageIncrease = 2;
    team->spells[Bladekin::RAGE_ITEM] = &spell;
  }
};

TEST_F(BladekinTest, SpeedAndSwordUpgradesApplyToTheFriendlySideOnlyAndAreFloored) {
  SetUpgrade(CampaignData::U_BLADEKIN_SPEED, 2);
  SetUpgrade(CampaignData::U_BLADEKIN_SWORD, 1);
  Bladekin* b = SpawnBladekin(friendly, 0);
  EXPECT_FLOAT_EQ(b->maxHealth, 150 * 1.4f);
  EXPECT_FLOAT_EQ(b->health, b->maxHealth);
  EXPECT_NEAR(b->runningDrag, 10 * 0.9f, 1e-5f);
  EXPECT_FLOAT_EQ(b->attackDamage, 32);      // floor(25 x 1.3)
  EXPECT_FLOAT_EQ(b->jumpAttackDamage, 58);  // floor(45 x 1.3)
  EXPECT_EQ(Figure(b).Attachment(Unit::SLOT_WEAPON), "sword1");
  EXPECT_EQ(Figure(b).Attachment(Unit::SLOT_HELMET), "helm2");
  // Init has to start from the template values again: working from the upgraded 32 would give
  // floor(32 x 1.3) = 41.
  b->Init(friendly);  // built again from the pool: no second helping
  EXPECT_FLOAT_EQ(b->attackDamage, 32);
  b->Init(enemy);
  EXPECT_FLOAT_EQ(b->attackDamage, 25);
  EXPECT_FLOAT_EQ(b->maxHealth, 150);
  EXPECT_NE(dynamic_cast<BladekinAi*>(b->ai.get()), nullptr);
}

TEST_F(BladekinTest, SecondAiJumpWithinTenSecondsFailsTheControlledSoldierJumpsAtWill) {
  Frames(10.1);  // the clock starts at 0, and so does the last jump
  Bladekin* b = SpawnBladekin(friendly, 0);
  b->JumpAttack();
  EXPECT_TRUE(b->IsInJumpAttack());
  Frames(1.2);
  EXPECT_FALSE(b->IsInJumpAttack());
  b->JumpAttack();
  EXPECT_FALSE(b->IsInJumpAttack());
  // This makes 10.2 s since the first leap but only 9 s since the refused one, so a refused
  // attempt must not restart the cooldown.
  Frames(9);
  b->JumpAttack();
  EXPECT_TRUE(b->IsInJumpAttack());

  Frames(1.2);
  // From here the leaps are 1.2 s apart, far inside the ten seconds, and pass only because the
  // soldier is selected.
  friendly->SetUnitSelected(b);  // under the player's hand
  b->JumpAttack();
  EXPECT_TRUE(b->IsInJumpAttack());
  Frames(1.2);
  b->JumpAttack();
  EXPECT_TRUE(b->IsInJumpAttack());
}

TEST_F(BladekinTest, HitDuringTheLeapUsesTheJumpDamageAndAfterItTheSwordDamage) {
  Frames(10.1);
  Bladekin* b = SpawnBladekin(friendly, 0);
  Unit* foe = Spawn(enemy, Unit::HOPLAN, {1.0f, LANE, 0});
  // The foe faces the striker, so the extra damage for a blow from behind stays out of the sums.
  foe->FaceDirection(-1);
  b->JumpAttack();
  // Placing the track inside the leap avoids running frames, which would also move the soldier and
  // change who is in reach.
  Figure(b).SetTrackTime(0, 0.4f);
  b->Hit();
  EXPECT_FLOAT_EQ(foe->health, 100 - 45);
  EXPECT_TRUE(b->hasJumpAttackHit);
  Figure(b).SetTrackTime(0, 0.85f);  // past 0.8 of the leap
  EXPECT_FALSE(b->IsInJumpAttack());
  b->Hit();
  EXPECT_FLOAT_EQ(foe->health, 100 - 45 - 25);
}

TEST_F(BladekinTest, LeapCarriesTheSoldierForward) {
  Frames(10.1);
  Bladekin* b = SpawnBladekin(friendly, 0);
  // The starting point is read after the soldier has had time to settle, so movement from the
  // spawn isn't counted as part of the leap.
  Frames(1.5);
  const float before = b->x();
  b->JumpAttack();
  Frames(0.6);
  EXPECT_GT(b->x(), before + 0.3f);
}

TEST_F(BladekinTest, RageOnTheComputerSideSpeedsSwingsAndLowersDragButNotDamage) {
  Bladekin* b = SpawnBladekin(enemy, 10);
  Unit* foe = Spawn(friendly, Unit::HOPLAN, {9.0f, LANE, 0});
  b->FaceDirection(-1);
  StartRage(enemy);
  b->Attack();
  EXPECT_FLOAT_EQ(b->skeletonAnimation->TimeScale(0), 1.5f);
  // A run command given at this very moment makes UpdateDrag treat the soldier as running; rage
  // then takes 3 off the drag of 10.
  b->lastRunCommand = b->Now();
  b->UpdateDrag();
  EXPECT_NEAR(b->rigidbody2d->linearDrag(), 10 - 3, 1e-5f);
  b->Hit();
  EXPECT_FLOAT_EQ(foe->health, 100 - 25);

  Bladekin* mine = SpawnBladekin(friendly, 20);
  Unit* target = Spawn(enemy, Unit::HOPLAN, {21.0f, LANE, 0});
  StartRage(friendly);
  // The same rage on the player's side does double the sword's damage: 25 x 2 = 50.
  mine->Hit();
  EXPECT_FLOAT_EQ(target->health, 100 - 50);
}

TEST_F(BladekinTest, KilledRagingSoldierHidesItsRageAtOnce) {
  Bladekin* b = SpawnBladekin(enemy, 10);
  StartRage(enemy);
  // One physics step called by hand is enough to bring up the rage effect. After the lethal blow
  // no further step runs, so the death itself must hide it.
  b->OnPhysicsStep();
  ASSERT_NE(b->rageParticleEffect, nullptr);
  EXPECT_TRUE(b->rageParticleEffect->activeSelf());
  b->Damage(1000, 1, nullptr, false, false);
  EXPECT_FALSE(b->rageParticleEffect->activeSelf());
}

}  // namespace
}  // namespace veloria::testing
