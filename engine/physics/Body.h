// A physics body on a scene object: units run on it under forces and drag, arrows fly on it
// under gravity. The body follows its object when the game moves the object, and the object
// follows the body after every physics step (z, the draw depth, is left alone).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class BoxCollider;
class PhysicsWorld;

// Everything a body is made with, Box2D style: fill in what differs from the defaults, then
// `object.AddComponent<Body>(def)`. Values may also be changed on the body at any time.
struct BodyDef {
  bool kinematic = false;     // moved only by its velocity and by the game; forces do nothing
  float mass = 1.0f;          // in our own units; the forces of the rules are tuned against it
  float gravityScale = 1.0f;  // units 0 (the battlefield is a floor seen from the side), arrows 1
  float linearDrag = 0.0f;    // each step v <- v / (1 + dt * linearDrag), as Box2D damping
  float angularDrag = 0.0f;
  bool fixedRotation = false;
  bool bullet = false;        // continuous collision against static and kinematic bodies
  Vec2 velocity;              // the starting velocity
};

class Body : public Component {
 public:
  // The turning resistance given to a body that may rotate: a unit square of the body's mass.
  static constexpr float INERTIA_PER_MASS = 1.0f / 6.0f;

  explicit Body(const BodyDef& def = BodyDef{});
  ~Body() override;

  // Settings. Each takes effect at once (a change of kind keeps the velocity).
  bool isKinematic() const { return def_.kinematic; }
  void SetKinematic(bool kinematic);
  float mass() const { return def_.mass; }
  void SetMass(float mass);
  float gravityScale() const { return def_.gravityScale; }
  void SetGravityScale(float scale);
  float linearDrag() const { return def_.linearDrag; }
  void SetLinearDrag(float drag);
  float angularDrag() const { return def_.angularDrag; }
  void SetAngularDrag(float drag);
  bool fixedRotation() const { return def_.fixedRotation; }
  void SetFixedRotation(bool fixed);

  // Motion. Velocity in world units per second; angular velocity in degrees per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // A force in world units, applied during the next physics step (then forgotten). Forces
  // added before that step add up; a kinematic body ignores them.
  void AddForce(Vec2 force);
  Vec2 pendingForce() const { return force_; }

  // Placement: the object's world x, y (the body is moved to it before each step).
  Vec2 position() const;
  void SetPosition(Vec2 position);  // moves the object and the body together, z kept
  float rotation() const;           // degrees about z in the world
  void SetRotation(float degrees);
  // SetRotation for a body turned every frame (an arrow along its flight): the object turns at
  // once, the physics body only before a step in which its shapes might touch anything. Every
  // contact therefore sees exactly the angle SetRotation would have given it, while a turn in
  // the empty air costs no broadphase update. For bodies whose shapes never pair with another
  // body turned this way (the physics world turns them all at once otherwise).
  void SetRotationWhenItMatters(float degrees);
  // The turn SetRotationWhenItMatters still owes the physics body (radians).
  bool angleOwed() const { return angleOwed_; }
  float owedAngle() const { return owedAngle_; }

  // The definition as it stands now (the settings above write into it).
  const BodyDef& def() const { return def_; }
  // The Box2D body, made when the body is first enabled (or a collider needs it).
  b2Body* box2dBody() const { return body_; }
  const std::vector<BoxCollider*>& colliders() const { return colliders_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class BoxCollider;

  b2Body* EnsureBox2DBody();
  void ClaimColliders();
  void ApplyMass();
  void PreStep();
  void PostStep();
  void SettleAngle();  // the owed turn reaches the physics body now

  BodyDef def_;
  PhysicsWorld* physics_ = nullptr;
  b2Body* body_ = nullptr;
  Vec2 force_;
  // The object's placement as last seen or written by us: a difference means the game moved it.
  Vec2 syncedPosition_;
  float syncedRotation_ = 0;
  Vec2 stepStartPosition_;
  float stepStartAngle_ = 0;
  int listIndex_ = -1;  // place in PhysicsWorld's list of enabled bodies
  bool angleOwed_ = false;
  bool inOwedList_ = false;  // in PhysicsWorld's list of bodies that owe a turn
  float owedAngle_ = 0;
  std::vector<BoxCollider*> colliders_;  // colliders whose fixtures sit on this body
};

}  // namespace engine
