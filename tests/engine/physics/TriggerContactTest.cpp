// Trigger first contacts: delivered once, after the step, to every live component of each
// sensor's object; filtered hit-boxes never pair; destroyed or switched-off colliders and
// objects hear nothing more.
#include <box2d/box2d.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/SceneObject.h"

using namespace physics_test;

namespace {
// Switches its collider off when hit, as an arrow stops on its first target.
struct StopOnHit : Component {
  int hits = 0;
  void OnTriggerContact(BoxCollider&) override {
    ++hits;
    object().SetActive(false);
  }
};

struct DestroyOnHit : Component {
  void OnTriggerContact(BoxCollider&) override { world().DestroyImmediate(object()); }
};

struct CountHits : Component {
  int hits = 0;
  void OnTriggerContact(BoxCollider&) override { ++hits; }
};
}  // namespace

TEST_F(PhysicsTest, FirstContactIsDeliveredOnceAfterTheStepToBothSensors) {
  SceneObject& unit = MakeUnit("Unit", {3, 0});
  auto& second = unit.AddComponent<CountHits>();
  auto& disabled = unit.AddComponent<CountHits>();
  disabled.SetEnabled(false);
  SceneObject& arrow = MakeArrow("Arrow", {2, 0.6f}, {10, 0});
  arrow.GetComponent<Body>()->SetGravityScale(0);

  Step(30);  // flies into the hit-box and out the far side
  auto& unitLog = *unit.GetComponent<TriggerLog>();
  auto& arrowLog = *arrow.GetComponent<TriggerLog>();
  ASSERT_EQ(unitLog.names(), std::vector<std::string>{"Arrow"});
  ASSERT_EQ(arrowLog.names(), std::vector<std::string>{"Unit"});
  EXPECT_EQ(second.hits, 1);
  EXPECT_EQ(disabled.hits, 0);
  // After the step: the world is unlocked and objects already stand where their bodies are.
  EXPECT_FALSE(unitLog.hits[0].worldLocked);
  EXPECT_EQ(unitLog.hits[0].otherObjectPosition, unitLog.hits[0].otherBodyPosition);
  EXPECT_EQ(physics.box2d().GetBodyCount(), 2);
}

TEST_F(PhysicsTest, ArrowStayingInsideAHitBoxIsReportedOnlyOnce) {
  SceneObject& unit = MakeUnit("Unit", {0, 0});
  MakeArrow("Arrow", {0, 0.6f}, {0, 0}).GetComponent<Body>()->SetGravityScale(0);
  Step(50);
  EXPECT_EQ(unit.GetComponent<TriggerLog>()->hits.size(), 1u);
}

TEST_F(PhysicsTest, SensorsPairOnlyWhenTheirCategoriesAndMasksAllowIt) {
  struct Case {
    const char* what;
    uint16_t categoryA, maskA, categoryB, maskB;
    bool contact;
  };
  const Case cases[] = {
      {"two hit-boxes", HITBOX, PROJECTILE, HITBOX, PROJECTILE, false},
      {"two plain sensors", BoxCollider::DEFAULT_CATEGORY, BoxCollider::ALL_CATEGORIES,
       BoxCollider::DEFAULT_CATEGORY, BoxCollider::ALL_CATEGORIES, true},
      {"hit-box and arrow", HITBOX, PROJECTILE, PROJECTILE, HITBOX, true},
      {"one-sided mask", HITBOX, PROJECTILE, PROJECTILE, PROJECTILE, false},
  };
  for (const Case& c : cases) {
    World w;
    w.AddSystem<PhysicsWorld>();
    SceneObject* objects[2];
    for (int i = 0; i < 2; ++i) {
      SceneObject& o = w.CreateObject(i == 0 ? "A" : "B");
      BodyDef def;
      def.gravityScale = 0;
      o.AddComponent<Body>(def);
      auto& box = o.AddComponent<BoxCollider>(Vec2{1, 1}, Vec2{}, true);
      box.categoryBits = i == 0 ? c.categoryA : c.categoryB;
      box.maskBits = i == 0 ? c.maskA : c.maskB;
      o.AddComponent<TriggerLog>();
      objects[i] = &o;
    }
    for (int i = 0; i < 3; ++i) w.Frame(Clock::PHYSICS_STEP);
    EXPECT_EQ(objects[0]->GetComponent<TriggerLog>()->hits.size(), c.contact ? 1u : 0u) << c.what;
    EXPECT_EQ(objects[1]->GetComponent<TriggerLog>()->hits.size(), c.contact ? 1u : 0u) << c.what;
    // Filtered pairs never even become Box2D contacts (that is what keeps the step cheap).
    EXPECT_EQ(w.GetSystem<PhysicsWorld>()->box2d().GetContactCount(), c.contact ? 1 : 0) << c.what;
  }
}

TEST_F(PhysicsTest, OnlySensorSidesHearOfAContact) {
  SceneObject& wall = world.CreateObject("Wall");
  wall.AddComponent<BoxCollider>(Vec2{1, 4});  // solid, static
  wall.AddComponent<TriggerLog>();
  SceneObject& arrow = MakeArrow("Arrow", {0, 0}, {0, 0});
  arrow.GetComponent<BoxCollider>()->maskBits = BoxCollider::ALL_CATEGORIES;
  arrow.GetComponent<Body>()->SetGravityScale(0);
  Step(2);
  EXPECT_EQ(arrow.GetComponent<TriggerLog>()->names(), std::vector<std::string>{"Wall"});
  EXPECT_TRUE(wall.GetComponent<TriggerLog>()->hits.empty());
}

TEST_F(PhysicsTest, AnArrowPutAwayByItsFirstHitHearsNothingMoreInThatStep) {
  // Two hit-boxes overlap where the arrow appears; the first delivery returns it to its pool.
  SceneObject& first = MakeUnit("First", {0, 0});
  SceneObject& second = MakeUnit("Second", {0.1f, 0});
  SceneObject& arrow = MakeArrow("Arrow", {0.05f, 0.6f}, {0, 0});
  auto& stop = arrow.AddComponent<StopOnHit>();
  Step(1);
  EXPECT_EQ(stop.hits, 1);
  // Events go in the order of the collider ids: First's pair comes before Second's.
  EXPECT_EQ(first.GetComponent<TriggerLog>()->hits.size(), 1u);
  EXPECT_EQ(arrow.GetComponent<TriggerLog>()->names(), std::vector<std::string>{"First"});
  // Second's contact was with an arrow that was put away before its turn.
  EXPECT_TRUE(second.GetComponent<TriggerLog>()->hits.empty());
  EXPECT_FALSE(arrow.activeSelf());
}

TEST_F(PhysicsTest, AHandlerDestroyingItsObjectEndsThatObjectsDeliverySafely) {
  SceneObject& unit = MakeUnit("Unit", {0, 0});
  SceneObject& arrow = world.CreateObject("Arrow");
  arrow.SetPosition({0, 0.6f, 0});
  BodyDef def;
  def.gravityScale = 0;
  arrow.AddComponent<Body>(def);
  auto& tip = arrow.AddComponent<BoxCollider>(Vec2{0.3f, 0.1f}, Vec2{}, true);
  tip.categoryBits = PROJECTILE;
  tip.maskBits = HITBOX;
  arrow.AddComponent<DestroyOnHit>();
  arrow.AddComponent<CountHits>();  // after the destroyer: never called on freed memory
  uint64_t arrowId = arrow.id();
  Step(1);
  EXPECT_FALSE(world.IsAlive(arrowId));
  EXPECT_EQ(unit.GetComponent<TriggerLog>()->hits.size(), 1u);  // the unit's side came first
  Step(5);
  EXPECT_EQ(unit.GetComponent<TriggerLog>()->hits.size(), 1u);
}

TEST_F(PhysicsTest, AnObjectDestroyedAtTheEndOfTheFrameHearsNothingMore) {
  SceneObject& unit = MakeUnit("Unit", {0, 0});
  SceneObject& arrow = MakeArrow("Arrow", {0, 0.6f}, {0, 0});
  arrow.GetComponent<Body>()->SetGravityScale(0);
  world.Destroy(unit);  // pending until the end of the frame; the step comes before that
  Step(1);
  EXPECT_TRUE(arrow.GetComponent<TriggerLog>()->hits.empty());
}

namespace {
// Turns its body along its flight every frame, as arrows do: at once or only where it matters.
struct AlongFlight : Component {
  bool whenItMatters = false;
  void OnFrame() override {
    Body& body = *GetComponent<Body>();
    const Vec2 v = body.velocity();
    const float degrees = std::atan2(v.y, v.x) * RAD2DEG;
    if (whenItMatters)
      body.SetRotationWhenItMatters(degrees);
    else
      body.SetRotation(degrees);
  }
};

struct Flight {
  std::vector<std::string> hits;  // "<step> <what> <arrow angle bits>"
  int stepsInAir = 0;             // steps with a turn still owed
  std::vector<float> angles;      // the physics body's angle after every step
};

// Long thin arrows lobbed over a row of hit-boxes at several heights: whether a tip touches a
// box at a given step depends on its exact angle.
Flight Lob(bool whenItMatters) {
  World world;
  world.AddSystem<PhysicsWorld>();
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < 12; ++i) {
    SceneObject& o = world.CreateObject("Box" + std::to_string(i));
    o.SetPosition({4.0f + 1.3f * static_cast<float>(i), -1.5f + 0.37f * static_cast<float>(i % 5), 0});
    BodyDef def;
    def.gravityScale = 0;
    def.fixedRotation = true;
    o.AddComponent<Body>(def);
    auto& hit = o.AddComponent<BoxCollider>(Vec2{0.5f, 1.4f}, Vec2{0, 0.7f}, true);
    hit.categoryBits = HITBOX;
    hit.maskBits = PROJECTILE;
  }
  std::vector<SceneObject*> arrows;
  for (int i = 0; i < 6; ++i) {
    SceneObject& o = world.CreateObject("Arrow" + std::to_string(i));
    o.SetPosition({0, 0, 0});
    BodyDef def;
    const float a = (30.0f + 8.0f * static_cast<float>(i)) * DEG2RAD;
    def.velocity = {12 * std::cos(a), 12 * std::sin(a)};
    Body& body = o.AddComponent<Body>(def);
    auto& tip = o.AddComponent<BoxCollider>(Vec2{0.9f, 0.06f}, Vec2{0.3f, 0}, true);
    tip.categoryBits = PROJECTILE;
    tip.maskBits = HITBOX;
    o.AddComponent<TriggerLog>();
    o.AddComponent<AlongFlight>().whenItMatters = whenItMatters;
    body.SetAngularVelocity(0);
    arrows.push_back(&o);
  }
  Flight f;
  for (int step = 0; step < 150; ++step) {
    world.Frame(Clock::PHYSICS_STEP);
    for (SceneObject* a : arrows) {
      Body& body = *a->GetComponent<Body>();
      f.stepsInAir += body.angleOwed();
      f.angles.push_back(body.box2dBody()->GetAngle());
      auto& log = *a->GetComponent<TriggerLog>();
      for (const auto& h : log.hits) {
        uint32_t bits;
        const float angle = body.angleOwed() ? body.owedAngle() : body.box2dBody()->GetAngle();
        std::memcpy(&bits, &angle, sizeof bits);
        f.hits.push_back(std::to_string(step) + " " + a->name() + ">" + h.other + " " + std::to_string(bits));
      }
      log.hits.clear();
    }
  }
  return f;
}
}  // namespace

// A turn owed while nothing is near is made before any step in which the arrow's shape could
// touch a box, so every first contact comes at the same step and angle as with turns made at once.
TEST(PhysicsTurnWhenItMatters, StrikesAtTheSameStepsAsTurningEveryFrame) {
  const Flight eager = Lob(false);
  const Flight lazy = Lob(true);
  ASSERT_GE(eager.hits.size(), 6u);
  EXPECT_EQ(lazy.hits, eager.hits);
  EXPECT_EQ(eager.stepsInAir, 0);
  EXPECT_GT(lazy.stepsInAir, 100);  // the turns did wait in the air
  EXPECT_NE(lazy.angles, eager.angles);
}
