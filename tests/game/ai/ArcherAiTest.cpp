// The archer's aim and its reach: the ballistic elevation with the designers' "− 7·v²" term,
// and arrows at the archers' launch speed under the world's gravity carrying as far as the
// field and castle ranges ask — the AI itself drawing, letting go and hitting at those ranges.
#include <cmath>

#include "tests/game/units/ArcherTestWorld.h"

namespace veloria::testing {
namespace {

constexpr float LANE = -3.5f;

TEST(ArcherAiAimAngleTest, ElevationTableWithTheSevenVSquaredTermAndItsFallbacks) {
  const float g = -9.81f * 0.75f;
  struct Case {
    float distance, v;
    bool able;
    float degrees;
  } cases[] = {
      {0, 15, true, 0},           {5, 15, true, -5.0161f},   {10, 15, true, -10.2133f},
      {15, 15, true, -15.8437f},  {20, 15, true, -22.4093f}, {22, 15, true, -25.5696f},
      {26, 15, true, -34.8791f},
      {28, 15, true, -33.1455f},  // the first k is negative: the level-ground fallback
      {30, 15, true, -39.4066f},  {31, 15, false, 0},        // out of reach
      {10, 10, true, -23.6853f},  {12, 10, true, -30.9971f}, {15, 10, false, 0},
  };
  for (const Case& c : cases) {
    bool able = !c.able;
    float a = ArcherAi::AimAngle(c.distance, able, c.v, g);
    EXPECT_EQ(able, c.able) << "distance " << c.distance << " v " << c.v;
    EXPECT_NEAR(a, c.degrees, 2e-3f) << "distance " << c.distance << " v " << c.v;
  }
}

TEST(ArcherAiAimAngleTest, ReadsTheWorldsGravity) {
  engine::SceneRegistry scenes;
  engine::TemplateRegistry templates;
  engine::World world;
  world.UseRegistries(scenes, templates);
  bool able = false;
  EXPECT_NEAR(ArcherAi::AimAngle(15, able, 15), -15.8437f, 2e-3f);
  engine::PhysicsWorld::Of(world).gravity = {0, -9.81f};
  float full = ArcherAi::AimAngle(15, able, 15);
  bool expectAble = false;
  EXPECT_FLOAT_EQ(full, ArcherAi::AimAngle(15, expectAble, 15, -9.81f));
  EXPECT_LT(full, -15.9f);  // a stronger pull aims higher
}

class ArcherReachTest : public ArcherWorld {};

// An arrow shot at the AI's elevation on flat ground carries at least the distance aimed at
// (the formula aims high; the shot's 0.9–0.95 damping brings it down onto the target).
TEST_F(ArcherReachTest, ArrowsAtLaunchSpeedFifteenCarryTheFieldAndCastleRanges) {
  for (float distance : {15.0f, 20.0f, 22.0f}) {
    bool able = false;
    float degrees = -ArcherAi::AimAngle(distance, able, 15);
    ASSERT_TRUE(able) << distance;
    float r = degrees / 57.29578f;
    Arrow* a = Shoot(nullptr, enemy, {0, LANE, 0}, LANE, {std::cos(r), std::sin(r)});
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->rigidbody2d->velocity().Length(), 15, 1e-3f);
    for (int i = 0; i < 400 && !a->hasStopped; ++i) Frames(1.0 / 60);
    ASSERT_TRUE(a->hasStopped) << distance;
    float landed = a->object().position().x;
    EXPECT_GT(landed, distance) << distance;
    EXPECT_LT(landed, distance + 3) << distance;
  }
}

TEST_F(ArcherReachTest, UnitsNeverFall) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, LANE, 0});
  Archer* a = SpawnArcher(friendly, {2, LANE, 0});
  Frames(2);
  EXPECT_FLOAT_EQ(u->y(), LANE);
  EXPECT_FLOAT_EQ(a->y(), LANE);
}

// The AI alone: a field archer at 14 and a castle archer on duty at 19.5 draw, let go and hit.
TEST_F(ArcherReachTest, FieldArcherDrawsReleasesAndHitsATargetFourteenAway) {
  Archer* archer = SpawnArcher(friendly, {0, LANE, 0});
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, {14, LANE, 0});
  foe->maxHealth = foe->health = 1000;
  archer->ai->target = foe;
  for (int i = 0; i < 60 * 8 && foe->health == 1000; ++i) {
    archer->ai->Update();
    archer->ai->target = foe;
    Frames(1.0 / 60);
  }
  EXPECT_LT(foe->health, 1000);
  EXPECT_TRUE(sounds.Played("DrawBow"));
  EXPECT_TRUE(sounds.Played("ShootBow"));
  EXPECT_GT(friendly->lastProjectileLaunchTime, 0);
  EXPECT_NEAR(archer->x(), 0, 0.5f);  // in range it holds its place
}

TEST_F(ArcherReachTest, ArcherOutOfBallisticReachCancelsItsDraw) {
  Archer* archer = SpawnArcher(friendly, {0, LANE, 0});
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, {10, LANE, 0});
  archer->ai->target = foe;
  for (int i = 0; i < 30; ++i) {
    archer->ai->Update();
    Frames(1.0 / 60);
  }
  ASSERT_TRUE(archer->IsDrawingBowBack());
  // Kept aiming for 2 s, but at a distance no elevation reaches the draw is cancelled.
  foe->SetPosition({40, LANE, 0});
  archer->ai->target = foe;
  archer->ai->Update();
  EXPECT_FALSE(archer->IsDrawingBowBack());
  EXPECT_TRUE(archer->hasReleased);
  EXPECT_FLOAT_EQ(archer->drawPower, 0);
}


class ArcherAiRulesTest : public ArcherWorld {
 protected:
  ArcherAi& AiOf(Archer* a) { return *static_cast<ArcherAi*>(a->ai.get()); }
};

TEST_F(ArcherAiRulesTest, CanAttackTooCloseLanesWallAndDuty) {
  Archer* a = SpawnArcher(friendly, {0, LANE, 0});
  ArcherAi& ai = AiOf(a);
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, {10, LANE, 0});
  EXPECT_TRUE(ai.CanAttack(foe, a));
  foe->SetPosition({0.7f, LANE, 0});
  EXPECT_FALSE(ai.CanAttack(foe, a));  // too close to draw
  foe->SetPosition({14.9f, LANE, 0});
  EXPECT_TRUE(ai.CanAttack(foe, a));
  foe->SetPosition({15.1f, LANE, 0});
  EXPECT_FALSE(ai.CanAttack(foe, a));  // out of the field range
  foe->SetPosition({10, LANE + 0.15f, 0});
  EXPECT_FALSE(ai.CanAttack(foe, a));  // another lane for a standing target
  foe->rigidbody2d->SetVelocity({0, 1.5f});
  EXPECT_TRUE(ai.CanAttack(foe, a));   // a target changing lanes gets 0.6
  foe->rigidbody2d->SetVelocity({0, 0});
  friendly->stance = Team::GARRISON;
  foe->SetPosition({10, LANE, 0});
  EXPECT_FALSE(ai.CanAttack(foe, a));
  friendly->stance = Team::DEFEND;
  a->SetPosition({-9, LANE, 0});  // behind its own wall (at −8)
  EXPECT_FALSE(ai.CanAttack(foe, a));

  // A castle archer: on duty and on the wall line (wall − dir = −9), castle range 20.
  a->isCastleArcher = true;
  foe->SetPosition({10.5f, LANE, 0});
  EXPECT_FALSE(ai.CanAttack(foe, a));  // not on duty
  a->isCastleArcherActivated = true;
  EXPECT_TRUE(ai.CanAttack(foe, a));
  friendly->stance = Team::GARRISON;
  EXPECT_TRUE(ai.CanAttack(foe, a));   // the garrison is what mans it
  a->SetPosition({-8.5f, LANE, 0});
  EXPECT_FALSE(ai.CanAttack(foe, a));  // off the wall line
}

TEST_F(ArcherAiRulesTest, AttackSpotHoldsInRangeCastleAtTheWallAndAProKites) {
  Archer* a = SpawnArcher(friendly, {0, LANE, 0});
  ArcherAi& ai = AiOf(a);
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, {10, LANE - 0.5f, 0});
  EXPECT_FLOAT_EQ(ai.GetTargetAttackSpot(foe, a).x, 0);         // in range: keeps its place
  EXPECT_FLOAT_EQ(ai.GetTargetAttackSpot(foe, a).y, LANE - 0.5f);  // in the target's lane
  foe->SetPosition({20, LANE, 0});
  EXPECT_FLOAT_EQ(ai.GetTargetAttackSpot(foe, a).x, 17);        // 3 short of it
  EXPECT_FALSE(ai.ShouldKite());

  // Steered by a pro computer opponent: it backs off to 0.9 of its range when the foe comes near.
  UnitServices::Get().isProPersonalityTournament = [] { return true; };
  friendly->unitSelected = a;
  ai.target = foe;
  foe->SetPosition({3, LANE, 0});
  EXPECT_TRUE(ai.ShouldKite());
  EXPECT_FLOAT_EQ(ai.GetTargetAttackSpot(foe, a).x, 3 - 15 * 0.9f);
  a->SetPosition({-6, LANE, 0});  // within 3 of its wall: stands its ground
  EXPECT_FALSE(ai.ShouldKite());

  a->isCastleArcher = true;
  EXPECT_FLOAT_EQ(ai.GetTargetAttackSpot(foe, a).x, -9);
  EXPECT_FLOAT_EQ(ai.WallPositionX(), -9);
}

TEST_F(ArcherAiRulesTest, AimsForTwoSecondsOnceStartedAndNeverRaisesAGuard) {
  Archer* a = SpawnArcher(friendly, {0, LANE, 0});
  ArcherAi& ai = AiOf(a);
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, {16.5f, LANE, 0});
  ai.target = foe;
  EXPECT_TRUE(ai.ShouldAim());  // within range + 2
  ai.Update();
  EXPECT_TRUE(ai.isAiming);
  EXPECT_GT(a->targetAim, 10);  // up, towards a foe on its right
  foe->SetPosition({30, LANE, 0});
  Frames(1.5);
  EXPECT_TRUE(ai.ShouldAim());   // still within 2 s of the last step it did not aim
  Frames(0.6);
  EXPECT_FALSE(ai.ShouldAim());
  ai.Update();
  EXPECT_FALSE(ai.isAiming);
  EXPECT_FLOAT_EQ(a->targetAim, 0);
  enemy->lastProjectileLaunchTime = static_cast<float>(engine::Clock::Now());
  ai.Update();
  EXPECT_FALSE(a->IsBlocking());
}

}  // namespace
}  // namespace veloria::testing
