// A raw Box2D world holding a copy of every body and fixture of the game's world: the
// yardstick the battle benchmarks put a game step beside.
#pragma once

#include <box2d/box2d.h>

#include <memory>

#include "engine/physics/Body.h"

namespace bench {

inline std::unique_ptr<b2World> CopyOf(b2World& from) {
  auto to = std::make_unique<b2World>(from.GetGravity());
  to->SetAllowSleeping(from.GetAllowSleeping());
  to->SetContinuousPhysics(from.GetContinuousPhysics());
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef d;
    d.type = b->GetType();
    d.position = b->GetPosition();
    d.angle = b->GetAngle();
    // A body that owes a turn (a flying arrow in the empty air) is copied as it is meant to stand.
    if (d.type != b2_staticBody)
      if (auto* body = reinterpret_cast<const engine::Body*>(b->GetUserData().pointer); body && body->angleOwed())
        d.angle = body->owedAngle();
    d.linearVelocity = b->GetLinearVelocity();
    d.angularVelocity = b->GetAngularVelocity();
    d.linearDamping = b->GetLinearDamping();
    d.angularDamping = b->GetAngularDamping();
    d.gravityScale = b->GetGravityScale();
    d.fixedRotation = b->IsFixedRotation();
    d.bullet = b->IsBullet();
    d.enabled = b->IsEnabled();
    d.allowSleep = b->IsSleepingAllowed();
    d.awake = b->IsAwake();
    b2Body* copy = to->CreateBody(&d);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      copy->CreateFixture(&fd);
    }
    if (d.type == b2_dynamicBody) {
      b2MassData mass;
      b->GetMassData(&mass);
      copy->SetMassData(&mass);
    }
  }
  return to;
}

}  // namespace bench
