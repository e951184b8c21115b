// A battle must replay exactly: the same setup and the same seed give the same positions to
// the last bit, with forces, drag, arrows, sensors and pooled reuse all taking part.
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateHash.h"

using namespace physics_test;

namespace {
// Runs about like a unit: a random push every step, drag, and now and then a jump to a spot.
struct Runner : Component {
  Random* random = nullptr;
  void OnPhysicsStep() override {
    Body* body = GetComponent<Body>();
    body->AddForce({random->Range(-50.0f, 50.0f), random->Range(-30.0f, 30.0f)});
    if (random->Value() < 0.01f) object().SetPosition({random->Range(-10.0f, 10.0f), random->Range(-4.7f, -2.3f), 0});
  }
};

struct Result {
  std::vector<Vec3> positions;
  std::vector<Vec2> velocities;
  uint64_t hash = 0;
  int hits = 0;
};

Result RunBattle(uint64_t seed) {
  World world;
  world.AddSystem<PhysicsWorld>();
  Random random(seed);
  std::vector<SceneObject*> all;
  for (int i = 0; i < 40; ++i) {
    SceneObject& o = world.CreateObject("Unit" + std::to_string(i));
    o.SetPosition({random.Range(-10.0f, 10.0f), random.Range(-4.7f, -2.3f), 0});
    BodyDef def;
    def.gravityScale = 0;
    def.linearDrag = 4;
    def.fixedRotation = true;
    o.AddComponent<Body>(def);
    auto& hit = o.AddComponent<BoxCollider>(Vec2{0.6f, 1.2f}, Vec2{0, 0.6f}, true);
    hit.categoryBits = HITBOX;
    hit.maskBits = PROJECTILE;
    o.AddComponent<TriggerLog>();
    o.AddComponent<Runner>().random = &random;
    all.push_back(&o);
  }
  std::vector<SceneObject*> arrows;
  for (int i = 0; i < 10; ++i) {
    SceneObject& o = world.CreateObject("Arrow" + std::to_string(i));
    o.SetActive(false);
    o.AddComponent<Body>();
    auto& tip = o.AddComponent<BoxCollider>(Vec2{0.3f, 0.1f}, Vec2{}, true);
    tip.categoryBits = PROJECTILE;
    tip.maskBits = HITBOX;
    o.AddComponent<TriggerLog>();
    arrows.push_back(&o);
    all.push_back(&o);
  }
  for (int step = 0; step < 300; ++step) {
    if (step % 15 == 0) {  // fire one arrow, taking back the oldest
      SceneObject& a = *arrows[(step / 15) % arrows.size()];
      a.SetActive(false);
      a.SetActive(true);
      a.GetComponent<Body>()->SetPosition({random.Range(-12.0f, -8.0f), random.Range(-3.5f, -2.5f)});
      a.GetComponent<Body>()->SetVelocity({random.Range(8.0f, 15.0f), random.Range(1.0f, 4.0f)});
    }
    world.Frame(Clock::PHYSICS_STEP);
  }
  Result r;
  for (auto* o : all) {
    r.positions.push_back(o->position());
    r.velocities.push_back(o->GetComponent<Body>()->velocity());
    r.hits += static_cast<int>(o->GetComponent<TriggerLog>()->hits.size());
  }
  r.hash = HashWorldTransforms(world).value();
  return r;
}
}  // namespace

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveTheSamePositionsBitForBit) {
  Result first = RunBattle(7);
  Result second = RunBattle(7);
  ASSERT_EQ(first.positions.size(), second.positions.size());
  for (size_t i = 0; i < first.positions.size(); ++i) {
    // operator== on floats: equal to the last bit (no NaNs here).
    EXPECT_EQ(first.positions[i], second.positions[i]) << "object " << i;
    EXPECT_EQ(first.velocities[i], second.velocities[i]) << "object " << i;
  }
  EXPECT_EQ(first.hash, second.hash);
  EXPECT_EQ(first.hits, second.hits);
  EXPECT_GT(first.hits, 0);  // the arrows did hit something: contacts took part

  Result other = RunBattle(8);
  EXPECT_NE(other.hash, first.hash);  // and the hash does see a different battle
}
