// A small battlefield for the physics tests: a world with its physics, units with a sensor
// hit-box and arrows with a sensor tip, filtered so that only arrows pair with hit-boxes.
#pragma once

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics_test {

using namespace engine;

constexpr uint16_t HITBOX = 0x0002;
constexpr uint16_t PROJECTILE = 0x0004;
constexpr float DT = static_cast<float>(Clock::PHYSICS_STEP);

// Remembers every trigger contact its object hears, with what could be seen at that moment.
struct TriggerLog : Component {
  struct Hit {
    std::string other;
    const BoxCollider* collider;
    bool worldLocked;
    Vec2 otherObjectPosition;
    Vec2 otherBodyPosition;
  };
  std::vector<Hit> hits;
  void OnTriggerContact(BoxCollider& other) override {
    Hit h;
    h.other = other.object().name();
    h.collider = &other;
    auto* physics = world().GetSystem<PhysicsWorld>();
    h.worldLocked = physics->box2d().IsLocked();
    h.otherObjectPosition = other.object().position().xy();
    Body* body = other.attachedBody();
    h.otherBodyPosition = body ? body->position() : h.otherObjectPosition;
    hits.push_back(h);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.other);
    return out;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Frame(Clock::PHYSICS_STEP);
  }

  SceneObject& MakeUnit(const std::string& name, Vec2 at) {
    SceneObject& o = world.CreateObject(name);
    o.SetPosition({at.x, at.y, at.y});
    BodyDef def;
    def.gravityScale = 0;
    def.fixedRotation = true;
    o.AddComponent<Body>(def);
    auto& hit = o.AddComponent<BoxCollider>(Vec2{0.6f, 1.2f}, Vec2{0, 0.6f}, true);
    hit.categoryBits = HITBOX;
    hit.maskBits = PROJECTILE;
    o.AddComponent<TriggerLog>();
    return o;
  }

  SceneObject& MakeArrow(const std::string& name, Vec2 at, Vec2 velocity) {
    SceneObject& o = world.CreateObject(name);
    o.SetPosition({at.x, at.y, 0});
    BodyDef def;
    def.velocity = velocity;
    def.fixedRotation = true;
    o.AddComponent<Body>(def);
    auto& tip = o.AddComponent<BoxCollider>(Vec2{0.3f, 0.1f}, Vec2{}, true);
    tip.categoryBits = PROJECTILE;
    tip.maskBits = HITBOX;
    o.AddComponent<TriggerLog>();
    return o;
  }

  World world;
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
};

}  // namespace physics_test
