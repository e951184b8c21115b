// The arrow's hit rule: lanes (1.0 for the shooter's own target, else 0.4; barricades in every
// lane; nobody behind their own wall), head shots in the top 45 % with the shooter's bonus, the
// killing head shot that does not stick, and how long a stopped arrow stays.
#include "tests/game/units/ArcherTestWorld.h"

namespace veloria::testing {
namespace {

constexpr float LANE = -3.5f;

class ArrowTest : public ArcherWorld {
 protected:
  void SetUp() override {
    ArcherWorld::SetUp();
    NoGravity();  // straight shots: the lane rules alone decide
  }
  // A level shot at `target`'s hit-box, `heightInBox` above its feet, from 1.5 to its left.
  Arrow* ShootAt(Unit* shooter, Unit* target, float launchY, float heightInBox, float damage = 20) {
    engine::Vec3 p = target->position();
    return Shoot(shooter, friendly, {p.x - 1.5f, p.y + heightInBox, 0}, launchY, {1, 0}, damage);
  }
};

TEST_F(ArrowTest, LaneToleranceOwnTargetOneElseFourTenthsBarricadesAnyLane) {
  struct Case {
    const char* what;
    Unit::Type type;
    bool ownTarget;
    float laneOffset;  // target lane − launch lane
    bool hit;
  } cases[] = {
      {"same lane", Unit::BLADEKIN, false, 0.0f, true},
      {"just inside 0.4", Unit::BLADEKIN, false, 0.35f, true},
      {"outside 0.4", Unit::BLADEKIN, false, 0.45f, false},
      {"own target inside 1.0", Unit::BLADEKIN, true, 0.9f, true},
      {"own target outside 1.0", Unit::BLADEKIN, true, 1.05f, false},
      {"barricade far lane", Unit::BARRICADE, false, 1.1f, true},
  };
  Archer* shooter = SpawnArcher(friendly, {-3, LANE - 1.5f, 0});
  float x = 0;
  for (const Case& c : cases) {
    x += 4;
    Unit* target = Spawn(c.type == Unit::BARRICADE ? nullptr : enemy, c.type, {x, LANE, 0});
    target->FaceDirection(-1);
    shooter->ai->target = c.ownTarget ? target : nullptr;
    Arrow* a = ShootAt(shooter, target, LANE - c.laneOffset, 0.5f);
    Frames(0.3);
    EXPECT_EQ(target->health < target->maxHealth, c.hit) << c.what;
    EXPECT_EQ(a->hasStopped, c.hit) << c.what;
    if (a->object().activeSelf()) a->SetInActive();
  }
}

TEST_F(ArrowTest, NeverHitsItsOwnTeamOrAUnitBehindItsOwnWall) {
  Unit* mate = Spawn(friendly, Unit::BLADEKIN, {0, LANE, 0});
  Arrow* a = ShootAt(nullptr, mate, LANE, 0.5f);
  // Its own side's hit-boxes are not even met: no contact is made to be turned away.
  auto& physics = engine::PhysicsWorld::Of(world);
  int contacts = 0;
  for (int i = 0; i < 18; ++i) {
    Frames(1.0 / 60);
    contacts += physics.lastTriggerCount();
  }
  EXPECT_EQ(contacts, 0);
  EXPECT_FLOAT_EQ(mate->health, mate->maxHealth);
  EXPECT_FALSE(a->hasStopped);
  a->SetInActive();

  // The enemy's wall is at 48 and it faces −1: 49 is behind it.
  Unit* sheltered = Spawn(enemy, Unit::BLADEKIN, {49, LANE, 0});
  a = ShootAt(nullptr, sheltered, LANE, 0.5f);
  for (int i = 0; i < 18; ++i) {
    Frames(1.0 / 60);
    contacts += physics.lastTriggerCount();
  }
  EXPECT_GT(contacts, 0);  // the other side's are met (and this one is refused for its wall)
  EXPECT_FLOAT_EQ(sheltered->health, sheltered->maxHealth);
  EXPECT_FALSE(a->hasStopped);
}

TEST_F(ArrowTest, HeadShotInTheTopFortyFivePercentAddsTheShootersBonus) {
  Archer* shooter = SpawnArcher(friendly, {-3, LANE, 0});
  shooter->headShotBonusDamage = 30;
  // The test hit-box is 1.2 high from the feet: the top 45 % starts 0.66 above them.
  struct Case {
    float height;
    float expectedHealth;
  } cases[] = {{1.1f, 100 - 50}, {0.7f, 100 - 50}, {0.6f, 100 - 20}, {0.2f, 100 - 20}};
  float x = 0;
  for (const Case& c : cases) {
    x += 4;
    Unit* target = Spawn(enemy, Unit::BLADEKIN, {x, LANE, 0});
    target->FaceDirection(-1);  // struck from the front
    ShootAt(shooter, target, LANE, c.height);
    Frames(0.3);
    EXPECT_FLOAT_EQ(target->health, c.expectedHealth) << "height " << c.height;
  }
  // Without a shooter there is no bonus; statues take no head shots.
  Unit* plain = Spawn(enemy, Unit::BLADEKIN, {x + 4, LANE, 0});
  plain->FaceDirection(-1);
  ShootAt(nullptr, plain, LANE, 1.1f);
  Unit* statue = Spawn(enemy, Unit::STATUE, {x + 8, LANE, 0});
  statue->FaceDirection(-1);
  ShootAt(shooter, statue, LANE, 1.1f);
  Frames(0.3);
  EXPECT_FLOAT_EQ(plain->health, 80);
  EXPECT_FLOAT_EQ(statue->health, 80);
}

TEST_F(ArrowTest, KillingHeadShotDoesNotStickOtherHitsStickAndGoAfterThreeTenths) {
  Archer* shooter = SpawnArcher(friendly, {-3, LANE, 0});
  Unit* tough = Spawn(enemy, Unit::BLADEKIN, {2, LANE, 0});
  tough->FaceDirection(-1);
  Unit* weak = Spawn(enemy, Unit::BLADEKIN, {6, LANE, 0});
  weak->FaceDirection(-1);
  weak->health = 40;
  Arrow* stuck = ShootAt(shooter, tough, LANE, 1.1f);
  Arrow* through = ShootAt(shooter, weak, LANE, 1.1f);
  Frames(0.15);
  ASSERT_TRUE(stuck->hasStopped);
  ASSERT_TRUE(weak->IsDead());
  EXPECT_TRUE(stuck->object().activeSelf());
  EXPECT_EQ(stuck->object().parent(), &tough->object());
  EXPECT_EQ(stuck->stuckIn, tough);
  EXPECT_FALSE(through->object().activeSelf());  // carried off by the head-shot death
  EXPECT_EQ(Figure(weak).AnimationName(0), "Death-Headshot");
  // A stuck arrow is out of the physics and rides along with the unit it struck.
  const auto& bodies = engine::PhysicsWorld::Of(world).bodies();
  EXPECT_EQ(std::find(bodies.begin(), bodies.end(), stuck->rigidbody2d), bodies.end());
  const float offset = stuck->object().position().x - tough->x();
  tough->object().SetPosition(tough->object().position() + engine::Vec3{1.5f, 0, 0});
  Frames(0.05);
  EXPECT_NEAR(stuck->object().position().x - tough->x(), offset, 1e-4f);
  Frames(0.2);
  EXPECT_FALSE(stuck->object().activeSelf());
  EXPECT_EQ(stuck->object().parent(), nullptr);
  // Back from the pool, the same arrow flies and strikes again.
  Arrow* again = ShootAt(shooter, tough, LANE, 1.1f);
  const float healthBefore = tough->health;
  Frames(0.15);
  EXPECT_TRUE(again->hasStopped);
  EXPECT_LT(tough->health, healthBefore);
}

TEST_F(ArrowTest, ArrowThatReachesItsLaneLandsSoundsAndStaysSixSecondsLikeOneInAStatue) {
  engine::PhysicsWorld::Of(world).gravity = engine::PhysicsWorld::DEFAULT_GRAVITY;
  Arrow* a = Shoot(nullptr, friendly, {0, LANE + 1, 0}, LANE, {1, 0.2f});
  for (int i = 0; i < 200 && !a->hasStopped; ++i) Frames(1.0 / 60);
  ASSERT_TRUE(a->hasStopped);
  EXPECT_TRUE(sounds.Played("ArrowImpact"));
  EXPECT_LT(a->object().position().y, LANE);
  Frames(5.9);
  EXPECT_TRUE(a->object().activeSelf());
  Frames(0.2);
  EXPECT_FALSE(a->object().activeSelf());

  NoGravity();
  Unit* statue = Spawn(enemy, Unit::STATUE, {5, LANE, 0});
  Arrow* s = ShootAt(nullptr, statue, LANE, 0.5f);
  for (int i = 0; i < 60 && !s->hasStopped; ++i) Frames(1.0 / 60);
  ASSERT_TRUE(s->hasStopped);
  EXPECT_EQ(s->stuckIn, statue);
  Frames(5.9);
  EXPECT_TRUE(s->object().activeSelf());
  Frames(0.2);
  EXPECT_FALSE(s->object().activeSelf());
}

TEST_F(ArrowTest, LaunchSpeedFollowsTheDrawPoisonAppliesAndStuckArrowsLeaveWithTheirUnit) {
  engine::SceneObject* o = AssetCache::GetEffect("Arrow");
  Arrow* a = o->GetComponent<Arrow>();
  a->team = friendly;
  a->launchY = LANE;
  o->SetPosition({0, LANE + 1, 0});
  a->Init({3, 4}, 0.5f, nullptr);
  EXPECT_NEAR(a->rigidbody2d->velocity().x, 0.6f * 7.5f, 1e-4f);
  EXPECT_NEAR(a->rigidbody2d->velocity().y, 0.8f * 7.5f, 1e-4f);
  a->SetInActive();

  Unit* foe = Spawn(enemy, Unit::BLADEKIN, {3, LANE, 0});
  foe->FaceDirection(-1);
  Arrow* poisoned = ShootAt(nullptr, foe, LANE, 0.5f);
  poisoned->poisonAmount = 5;
  Frames(0.2);
  EXPECT_EQ(foe->poisonPerPeriod, 5);
  ASSERT_TRUE(poisoned->object().activeSelf());
  Arrow::RemoveAllArrowsFrom(*foe);
  EXPECT_FALSE(poisoned->object().activeSelf());
  poisoned->poisonAmount = 0;
}

}  // namespace
}  // namespace veloria::testing
