// How a strike finds its victim, and the whole road of a swing: Attack plays the swing, its
// "Hit" event strikes the victim in front, which is damaged and pushed.
#include "tests/game/units/UnitTestWorld.h"

namespace veloria::testing {
namespace {

class StrikeTest : public UnitWorld {};

TEST_F(StrikeTest, TheAiTargetWinsEvenWhenANearerEnemyIsInReach) {
  Unit* striker = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});  // reach 1.5: struck within 2.25
  Unit* nearer = Spawn(enemy, Unit::BLADEKIN, {10.5f, -3.5f, 0});
  Unit* aimed = Spawn(enemy, Unit::BLADEKIN, {12.0f, -3.5f, 0});
  EXPECT_EQ(striker->FindTargetHit(), nearer);
  striker->ai->target = aimed;
  EXPECT_EQ(striker->FindTargetHit(), aimed);
  // The aim only wins inside the reach.
  aimed->SetPosition({12.3f, -3.5f, 0});
  EXPECT_EQ(striker->FindTargetHit(), nearer);
}

struct ReachCase {
  const char* name;
  float dx, dy;
  float facing;
  bool struck;
};

TEST_F(StrikeTest, OnlyTheNearestEnemyInFrontWithinTheLaneAndReachIsStruck) {
  const ReachCase cases[] = {
      {"in front, in reach", 2.2f, 0, 1, true},
      {"just beyond 1.5 x reach", 2.26f, 0, 1, false},
      {"behind", -1.0f, 0, 1, false},
      {"lane difference under 3", 1.0f, 2.9f, 1, true},
      {"lane difference of 3", 1.0f, 3.0f, 1, false},
      {"exactly at the striker's x, facing right", 0, 0, 1, true},
      {"exactly at the striker's x, facing left", 0, 0, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* striker = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
    Unit* other = Spawn(enemy, Unit::BLADEKIN, {10 + c.dx, -3.5f + c.dy, 0});
    striker->directionFacing = c.facing;
    EXPECT_EQ(striker->FindTargetHit() == other, c.struck);
    striker->RemoveWithoutKilling();
    other->RemoveWithoutKilling();
  }
}

TEST_F(StrikeTest, BarricadesAreStruckAtTwoAndAHalfReachInAnyLane) {
  Unit* striker = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  Unit* barricade = Spawn(nullptr, Unit::BARRICADE, {13.7f, -2.3f, 0});
  game->barricades.push_back(barricade);
  EXPECT_EQ(striker->FindTargetHit(), barricade);  // 3.7 < 2.5 x 1.5, lanes 1.2 apart
  barricade->SetPosition({13.8f, -2.3f, 0});
  EXPECT_EQ(striker->FindTargetHit(), nullptr);
  // A nearer soldier wins over a barricade that is not the aim.
  barricade->SetPosition({11.5f, -3.5f, 0});
  Unit* soldier = Spawn(enemy, Unit::BLADEKIN, {11.0f, -3.5f, 0});
  EXPECT_EQ(striker->FindTargetHit(), soldier);
  striker->ai->target = barricade;
  EXPECT_EQ(striker->FindTargetHit(), barricade);
}

TEST_F(StrikeTest, TheSwingsHitEventDamagesAndPushesTheVictimInFront) {
  Unit* striker = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  Unit* victim = Spawn(enemy, Unit::BLADEKIN, {11, -3.5f, 0});
  victim->directionFacing = -1;  // facing the striker: no bonus from behind
  striker->Attack();
  EXPECT_EQ(Figure(striker).AnimationName(0), "Attack1");
  EXPECT_TRUE(striker->IsAttacking(false));
  Frames(0.4);
  EXPECT_FLOAT_EQ(victim->health, 100);
  Frames(0.2);  // the event at 0.5 s
  EXPECT_FLOAT_EQ(victim->health, 50);
  EXPECT_GT(victim->rigidbody2d->velocity().x, 0);  // pushed away from the striker
  EXPECT_TRUE(sounds.Played("StrikeGeneric"));
}

TEST_F(StrikeTest, ASoldierInGarrisonCannotAttackButAGiantOrTheSteeredUnitCan) {
  Unit* soldier = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  friendly->Garrison();
  EXPECT_FALSE(soldier->CanAttack());
  soldier->formationGroup = Formation::GIANTS;
  EXPECT_TRUE(soldier->CanAttack());
  soldier->formationGroup = Formation::MEELEE;
  friendly->unitSelected = soldier;
  EXPECT_TRUE(soldier->CanAttack());
  friendly->unitSelected = nullptr;
  soldier->isBeingReaped = true;
  EXPECT_TRUE(soldier->CanAttack());
}

TEST_F(StrikeTest, AChainedSwingIsQueuedOnlyPastEightyFivePercent) {
  Unit* striker = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  striker->Attack();
  Frames(0.5);
  striker->Attack();  // still within 85 %: refused
  EXPECT_FALSE(Figure(striker).HasNext(0));
  Frames(0.4);  // at 0.9 s of a 1 s swing
  striker->Attack();
  EXPECT_EQ(Figure(striker).NextAnimationName(0), "Attack1");
}

TEST_F(StrikeTest, BlockingHoldsForHalfASecondAfterTheLastCall) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  Frames(0.05);
  for (int i = 0; i < 25; ++i) {  // every physics step for half a second
    u->Block();
    Frames(0.02);
    EXPECT_TRUE(u->IsBlocking());
  }
  EXPECT_TRUE(u->CanBlockAttack());
  Frames(0.45);
  EXPECT_TRUE(u->IsBlocking());
  Frames(0.1);
  EXPECT_FALSE(u->IsBlocking());
}

TEST_F(StrikeTest, PlayAnimationDoesNotRestartTheSameAnimationAtTheSameSpeed) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  u->PlayAnimation("Run", true, 1.7f);
  Figure(u).Advance(0.2f);
  EXPECT_FALSE(u->PlayAnimation("Run", true, 1.7f));
  EXPECT_NEAR(Figure(u).TrackTime(0), 0.34f, 1e-5);
  EXPECT_TRUE(u->PlayAnimation("Run", true, 1.0f));
  EXPECT_FLOAT_EQ(Figure(u).TrackTime(0), 0);
  EXPECT_FLOAT_EQ(Figure(u).TimeScale(0), 1.0f);
}

}  // namespace
}  // namespace veloria::testing
