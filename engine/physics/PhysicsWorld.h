// The battlefield's physics: one single-threaded Box2D world stepped at the fixed 50 Hz after
// every component's physics-step hook. Before a step, bodies follow objects the game moved;
// after it, objects follow their bodies and trigger first contacts are delivered.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

class b2World;

namespace engine {

class Body;
class BoxCollider;

class PhysicsWorld : public WorldSystem {
 public:
  // Only arrows, spears and thrown missiles feel gravity. At 0.75 g an arrow at the archers'
  // launch speed of 15 still has a solution of the aiming formula (which aims 3.5 above the
  // target) out to about 27 units, and lands flat out to about 30, so the 20-unit castle range
  // plus the 2-unit aiming margin and the lead on a running target are within reach.
  static constexpr float GRAVITY_FACTOR = 0.75f;
  static constexpr Vec2 DEFAULT_GRAVITY{0.0f, -9.81f * GRAVITY_FACTOR};
  static constexpr int VELOCITY_ITERATIONS = 8;
  static constexpr int POSITION_ITERATIONS = 3;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world's physics, added to it on first use.
  static PhysicsWorld& Of(World& world);

  // Read before every step.
  Vec2 gravity = DEFAULT_GRAVITY;

  void PhysicsStep(float dt) override;

  // Bodies that take part in the simulation now, in a stable order.
  const std::vector<Body*>& bodies() const { return bodies_; }
  int attachedColliderCount() const { return static_cast<int>(colliders_.size()); }
  // Begin contacts with a sensor that the last step reported (pairs, delivered or skipped).
  int lastTriggerCount() const { return lastTriggerCount_; }
  // The underlying Box2D world (benchmarks, debug drawing). Do not step it yourself.
  b2World& box2d() { return *world_; }

 private:
  friend class Body;
  friend class BoxCollider;
  class ContactRecorder;

  // A begin contact with at least one sensor, kept until it is delivered after the step.
  struct TriggerEvent {
    BoxCollider* a = nullptr;  // the collider with the smaller id; nullptr once destroyed
    BoxCollider* b = nullptr;
    uint64_t idA = 0, idB = 0;
    bool aSensor = false, bSensor = false;
    bool aOff = false, bOff = false;  // switched off or deactivated since the contact
  };

  void AddBody(Body& body);
  void RemoveBody(Body& body);
  void AddCollider(BoxCollider& collider);
  void RemoveCollider(BoxCollider& collider);
  void QueueAttach(BoxCollider& collider);
  // A collider that is going away: pending events and attachments forget it.
  void ForgetCollider(BoxCollider& collider, bool destroyed);
  void RecordBeginContact(BoxCollider& a, BoxCollider& b, bool aSensor, bool bSensor);
  void AttachPending();
  // Bodies turned by SetRotationWhenItMatters.
  void NoteOwedAngle(Body& body);
  void ForgetOwedAngle(Body& body);
  // Before the step: each owed turn that a contact could see is made (see the .cpp).
  void SettleOwedAngles();
  bool MightTouchAnything(Body& body);
  void DeliverTriggers();
  void DeliverSide(size_t index, bool sideA);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactRecorder> recorder_;
  std::vector<Body*> bodies_;
  std::vector<BoxCollider*> colliders_;
  std::vector<BoxCollider*> pendingAttach_;
  std::vector<Body*> owedAngles_;
  // While turns are owed: the box around every attached collider of one filter setting, so that
  // a turn far from anything it could pair with needs no broadphase query.
  struct FilterBox {
    uint16_t category, mask;
    int16_t group;
    float lo[2], hi[2];
  };
  std::vector<FilterBox> filterBoxes_;
  void AddToFilterBoxes(const BoxCollider& collider);
  std::vector<TriggerEvent> events_;
  int lastTriggerCount_ = 0;
};

}  // namespace engine
