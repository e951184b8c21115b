#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

// Box2D calls this inside its step, with the world locked: only note the contact.
class PhysicsWorld::ContactRecorder : public b2ContactListener {
 public:
  explicit ContactRecorder(PhysicsWorld& physics) : physics_(physics) {}
  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    auto* a = reinterpret_cast<BoxCollider*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<BoxCollider*>(fb->GetUserData().pointer);
    if (!a || !b) return;
    physics_.RecordBeginContact(*a, *b, fa->IsSensor(), fb->IsSensor());
  }

 private:
  PhysicsWorld& physics_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(DEFAULT_GRAVITY.x, DEFAULT_GRAVITY.y))),
      recorder_(std::make_unique<ContactRecorder>(*this)) {
  world_->SetContactListener(recorder_.get());
  // Units are pushed every step and arrows fly: sleeping would only add states to reason about.
  world_->SetAllowSleeping(false);
  bodies_.reserve(512);
  colliders_.reserve(1024);
  pendingAttach_.reserve(64);
  events_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
  world_->SetContactListener(nullptr);
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
  if (auto* physics = world.GetSystem<PhysicsWorld>()) return *physics;
  return world.AddSystem<PhysicsWorld>();
}

void PhysicsWorld::PhysicsStep(float dt) {
  if (dt <= 0) return;
  world_->SetGravity(b2Vec2(gravity.x, gravity.y));
  AttachPending();
  // Game moves and forces first, so that the shapes below are measured against the bodies'
  // current places.
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PreStep();
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->SyncShape();
  events_.clear();
  world_->Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PostStep();
  DeliverTriggers();
}

void PhysicsWorld::AddBody(Body& body) {
  if (body.listIndex_ >= 0) return;
  body.listIndex_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&body);
}

void PhysicsWorld::RemoveBody(Body& body) {
  if (body.listIndex_ < 0) return;
  // Swap with the last: the order stays a function of the sequence of calls, so identical runs
  // step their bodies alike.
  size_t i = static_cast<size_t>(body.listIndex_);
  bodies_[i] = bodies_.back();
  bodies_[i]->listIndex_ = static_cast<int>(i);
  bodies_.pop_back();
  body.listIndex_ = -1;
}

void PhysicsWorld::AddCollider(BoxCollider& collider) {
  if (collider.listIndex_ >= 0) return;
  collider.listIndex_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(BoxCollider& collider) {
  if (collider.listIndex_ < 0) return;
  size_t i = static_cast<size_t>(collider.listIndex_);
  colliders_[i] = colliders_.back();
  colliders_[i]->listIndex_ = static_cast<int>(i);
  colliders_.pop_back();
  collider.listIndex_ = -1;
}

void PhysicsWorld::QueueAttach(BoxCollider& collider) {
  if (std::find(pendingAttach_.begin(), pendingAttach_.end(), &collider) == pendingAttach_.end())
    pendingAttach_.push_back(&collider);
}

void PhysicsWorld::ForgetCollider(BoxCollider& collider, bool destroyed) {
  for (auto& e : events_) {
    if (e.a == &collider) {
      e.aOff = true;
      if (destroyed) e.a = nullptr;
    }
    if (e.b == &collider) {
      e.bOff = true;
      if (destroyed) e.b = nullptr;
    }
  }
  if (destroyed)
    for (auto*& p : pendingAttach_)
      if (p == &collider) p = nullptr;
}

void PhysicsWorld::RecordBeginContact(BoxCollider& a, BoxCollider& b, bool aSensor, bool bSensor) {
  TriggerEvent e;
  bool swap = b.id() < a.id();
  e.a = swap ? &b : &a;
  e.b = swap ? &a : &b;
  e.idA = e.a->id();
  e.idB = e.b->id();
  e.aSensor = swap ? bSensor : aSensor;
  e.bSensor = swap ? aSensor : bSensor;
  events_.push_back(e);
}

void PhysicsWorld::AttachPending() {
  // A collider whose Body was destroyed moves to the next Body up, or to a static body.
  for (size_t i = 0; i < pendingAttach_.size(); ++i) {
    BoxCollider* c = pendingAttach_[i];
    if (c && !c->IsDestroyed() && c->IsActiveAndEnabled() && !c->fixture_) c->Attach();
  }
  pendingAttach_.clear();
}

void PhysicsWorld::DeliverTriggers() {
  // Component ids give an order that does not depend on Box2D's internals.
  std::sort(events_.begin(), events_.end(), [](const TriggerEvent& l, const TriggerEvent& r) {
    return l.idA != r.idA ? l.idA < r.idA : l.idB < r.idB;
  });
  for (size_t i = 0; i < events_.size(); ++i) {
    if (events_[i].aSensor) DeliverSide(i, true);
    if (events_[i].bSensor) DeliverSide(i, false);
  }
  lastTriggerCount_ = static_cast<int>(events_.size());
  events_.clear();
}

void PhysicsWorld::DeliverSide(size_t index, bool sideA) {
  auto self = [&]() { return sideA ? events_[index].a : events_[index].b; };
  auto other = [&]() { return sideA ? events_[index].b : events_[index].a; };
  const TriggerEvent& e = events_[index];
  if (!self() || !other() || e.aOff || e.bOff) return;
  SceneObject& object = self()->object();
  if (object.IsPendingDestroy() || other()->object().IsPendingDestroy()) return;
  // Every component of the sensor's object hears of it, even if an earlier one switches the
  // sensor off; only a destroyed collider (its object may be gone) ends the round.
  for (size_t k = 0; k < object.components().size(); ++k) {
    Component& c = *object.components()[k];
    if (!c.IsDestroyed() && c.IsActiveAndEnabled()) c.OnTriggerContact(*other());
    if (!self() || !other()) return;
  }
}

}  // namespace engine
