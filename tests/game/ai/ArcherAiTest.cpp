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

}  // namespace
}  // namespace veloria::testing
