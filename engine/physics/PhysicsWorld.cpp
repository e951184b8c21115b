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
  filterBoxes_.clear();
  const bool owed = !owedAngles_.empty();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    colliders_[i]->SyncShape();
    if (owed) AddToFilterBoxes(*colliders_[i]);
  }
  SettleOwedAngles();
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

void PhysicsWorld::NoteOwedAngle(Body& body) {
  body.inOwedList_ = true;
  owedAngles_.push_back(&body);
}

void PhysicsWorld::ForgetOwedAngle(Body& body) {
  if (!body.inOwedList_) return;
  body.inOwedList_ = false;
  owedAngles_.erase(std::remove(owedAngles_.begin(), owedAngles_.end(), &body), owedAngles_.end());
}

// Sensor events are the steps at which two shapes go from apart to overlapping, as Box2D's
// contact update samples them at the start of its step; which pairs the broadphase happens to
// hold as contacts in between changes nothing about that. So a body's angle only has to be
// exact at a step where one of its shapes is tested against another: where it has a contact,
// or would get one (a proxy that moved meets it), or its shape turned as owed meets another
// body's box. Everywhere else the owed turn waits, and the next frame's turn replaces it.
void PhysicsWorld::SettleOwedAngles() {
  if (owedAngles_.empty()) return;
  // New pairs from proxies moved since the last step, now rather than at the start of the step:
  // the same contacts, so that the contact lists below are the ones the step will test.
  const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
  // Owed bodies that could pair with each other would have to be decided together: make those
  // turns at once (nothing in the battle is such a body: projectiles meet hit-boxes only).
  uint16_t categories = 0, masks = 0;
  bool grouped = false;
  for (Body* body : owedAngles_)
    for (b2Fixture* f = body->body_->GetFixtureList(); f; f = f->GetNext()) {
      categories |= f->GetFilterData().categoryBits;
      masks |= f->GetFilterData().maskBits;
      grouped |= f->GetFilterData().groupIndex > 0;
    }
  const bool together = (categories & masks) != 0 || grouped;
  size_t kept = 0;
  for (Body* body : owedAngles_) {
    if (!body->angleOwed_ || body->listIndex_ < 0) {
      body->inOwedList_ = false;
      continue;
    }
    if (together || body->body_->GetContactList() || MightTouchAnything(*body)) {
      body->SettleAngle();
      body->inOwedList_ = false;
      continue;
    }
    owedAngles_[kept++] = body;
  }
  owedAngles_.resize(kept);
}

void PhysicsWorld::AddToFilterBoxes(const BoxCollider& collider) {
  const b2Fixture* f = collider.fixture_;
  const b2Filter& filter = f->GetFilterData();
  // The fixture's box from its last synchronisation: it holds the shape where it stands now.
  const b2AABB& box = f->GetAABB(0);
  for (FilterBox& b : filterBoxes_) {
    if (b.category != filter.categoryBits || b.mask != filter.maskBits || b.group != filter.groupIndex) continue;
    b.lo[0] = std::min(b.lo[0], box.lowerBound.x);
    b.lo[1] = std::min(b.lo[1], box.lowerBound.y);
    b.hi[0] = std::max(b.hi[0], box.upperBound.x);
    b.hi[1] = std::max(b.hi[1], box.upperBound.y);
    return;
  }
  filterBoxes_.push_back({filter.categoryBits, filter.maskBits, filter.groupIndex, {box.lowerBound.x, box.lowerBound.y},
                          {box.upperBound.x, box.upperBound.y}});
}

bool PhysicsWorld::MightTouchAnything(Body& body) {
  // The shapes as the owed turn places them, against every other proxy's fat box.
  struct Query : b2QueryCallback {
    b2Fixture* self = nullptr;
    b2ContactFilter filter;  // Box2D's own rule for which fixtures pair
    bool found = false;
    bool ReportFixture(b2Fixture* other) override {
      if (other->GetBody() == self->GetBody()) return true;
      if (self->GetBody()->GetType() != b2_dynamicBody && other->GetBody()->GetType() != b2_dynamicBody) return true;
      if (!filter.ShouldCollide(self, other)) return true;
      found = true;
      return false;
    }
  };
  b2Transform turned;
  turned.p = body.body_->GetPosition();
  turned.q.Set(body.owedAngle_);
  Query query;
  for (b2Fixture* f = body.body_->GetFixtureList(); f && !query.found; f = f->GetNext()) {
    query.self = f;
    const b2Filter& mine = f->GetFilterData();
    for (int32 child = 0; child < f->GetShape()->GetChildCount() && !query.found; ++child) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, turned, child);
      // Only shapes that would pair with this one count (Box2D's filter rule), and only if their
      // settings' box reaches it at all.
      bool near = false;
      for (const FilterBox& b : filterBoxes_) {
        const bool pairs = mine.groupIndex == b.group && mine.groupIndex != 0
                               ? mine.groupIndex > 0
                               : (mine.maskBits & b.category) != 0 && (b.mask & mine.categoryBits) != 0;
        if (pairs && box.lowerBound.x <= b.hi[0] && b.lo[0] <= box.upperBound.x && box.lowerBound.y <= b.hi[1] &&
            b.lo[1] <= box.upperBound.y) {
          near = true;
          break;
        }
      }
      if (near) world_->QueryAABB(&query, box);
    }
  }
  return query.found;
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
