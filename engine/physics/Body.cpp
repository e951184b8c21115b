#include "engine/physics/Body.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr float MIN_MASS = 1e-4f;
}

Body::Body(const BodyDef& def) : def_(def) {
  def_.mass = std::max(def_.mass, MIN_MASS);
  colliders_.reserve(4);
}

Body::~Body() = default;

b2Body* Body::EnsureBox2DBody() {
  if (body_) return body_;
  physics_ = &PhysicsWorld::Of(world());
  b2BodyDef bd;
  bd.type = def_.kinematic ? b2_kinematicBody : b2_dynamicBody;
  Vec3 p = object().position();
  float r = object().rotation();
  bd.position.Set(p.x, p.y);
  bd.angle = r * DEG2RAD;
  bd.linearVelocity.Set(def_.velocity.x, def_.velocity.y);
  bd.linearDamping = def_.linearDrag;
  bd.angularDamping = def_.angularDrag;
  bd.gravityScale = def_.gravityScale;
  bd.fixedRotation = def_.fixedRotation;
  bd.bullet = def_.bullet;
  bd.allowSleep = false;
  bd.enabled = false;  // OnEnable switches it on
  bd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = physics_->box2d().CreateBody(&bd);
  ApplyMass();
  syncedPosition_ = p.xy();
  syncedRotation_ = r;
  ClaimColliders();
  return body_;
}

void Body::ClaimColliders() {
  // Colliders enabled before this body existed sit on a static body (or on a Body further
  // up); those for which this is now the nearest Body move onto it. Only at creation, so a
  // pooled object's reuse costs nothing here.
  std::vector<BoxCollider*> found;
  object().GetComponentsInChildren<BoxCollider>(found);
  for (BoxCollider* c : found) {
    if (c->isAttached() && c->attachedBody() != this && c->object().GetComponentInParent<Body>() == this) {
      c->Detach();
      c->Attach();
    }
  }
}

void Body::ApplyMass() {
  // Box2D recomputes the mass from the fixtures whenever they or the kind change; our mass is
  // a setting of its own, so put it back each time.
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  b2MassData md;
  md.mass = def_.mass;
  md.center.SetZero();
  md.I = def_.fixedRotation ? 0.0f : def_.mass * INERTIA_PER_MASS;
  body_->SetMassData(&md);
}

void Body::OnEnable() {
  EnsureBox2DBody();
  // Start where the object is now: a pooled object is usually placed while it was inactive.
  Vec3 p = object().position();
  float r = object().rotation();
  body_->SetTransform(b2Vec2(p.x, p.y), r * DEG2RAD);
  syncedPosition_ = p.xy();
  syncedRotation_ = r;
  angleOwed_ = false;
  body_->SetEnabled(true);
  physics_->AddBody(*this);
}

void Body::OnDisable() {
  if (!body_) return;
  physics_->RemoveBody(*this);
  // Out of the simulation until enabled again, at rest: a pooled arrow must not fly on with
  // the speed of its last use.
  body_->SetLinearVelocity(b2Vec2(0, 0));
  body_->SetAngularVelocity(0);
  body_->SetEnabled(false);
  force_ = {};
  angleOwed_ = false;  // enabling again places the body where its object is
}

void Body::OnDestroy() {
  if (!body_) return;
  physics_->RemoveBody(*this);
  physics_->ForgetOwedAngle(*this);
  // The fixtures go with the Box2D body; their colliders look for another body next step.
  std::vector<BoxCollider*> attached;
  attached.swap(colliders_);
  for (BoxCollider* c : attached) c->BodyGone();
  physics_->box2d().DestroyBody(body_);
  body_ = nullptr;
}

void Body::SetKinematic(bool kinematic) {
  if (def_.kinematic == kinematic) return;
  def_.kinematic = kinematic;
  if (kinematic) force_ = {};
  if (!body_) return;
  b2Vec2 v = body_->GetLinearVelocity();
  float w = body_->GetAngularVelocity();
  body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
  body_->SetLinearVelocity(v);
  body_->SetAngularVelocity(w);
  ApplyMass();
}

void Body::SetMass(float mass) {
  def_.mass = std::max(mass, MIN_MASS);
  ApplyMass();
}

void Body::SetGravityScale(float scale) {
  def_.gravityScale = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Body::SetLinearDrag(float drag) {
  def_.linearDrag = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Body::SetAngularDrag(float drag) {
  def_.angularDrag = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Body::SetFixedRotation(bool fixed) {
  def_.fixedRotation = fixed;
  if (!body_) return;
  body_->SetFixedRotation(fixed);
  ApplyMass();
}

Vec2 Body::velocity() const {
  if (!body_) return def_.velocity;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Body::SetVelocity(Vec2 velocity) {
  if (!body_) {
    def_.velocity = velocity;
    return;
  }
  body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Body::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * RAD2DEG : 0.0f; }

void Body::SetAngularVelocity(float degreesPerSecond) {
  if (body_) body_->SetAngularVelocity(degreesPerSecond * DEG2RAD);
}

void Body::AddForce(Vec2 force) {
  if (def_.kinematic) return;
  force_ += force;
}

Vec2 Body::position() const { return object().position().xy(); }

void Body::SetPosition(Vec2 position) {
  SceneObject& o = object();
  float localZ = o.localPosition().z;
  o.SetPosition(Vec3(position, o.position().z));
  Vec3 local = o.localPosition();
  local.z = localZ;
  o.SetLocalPosition(local);
  if (!body_) return;
  Vec3 p = o.position();
  body_->SetTransform(b2Vec2(position.x, position.y), angleOwed_ ? owedAngle_ : body_->GetAngle());
  angleOwed_ = false;
  syncedPosition_ = p.xy();
}

float Body::rotation() const { return object().rotation(); }

void Body::SetRotation(float degrees) {
  SceneObject& o = object();
  o.SetRotation(degrees);
  if (!body_) return;
  syncedRotation_ = o.rotation();
  angleOwed_ = false;
  body_->SetTransform(body_->GetPosition(), syncedRotation_ * DEG2RAD);
}

void Body::SetRotationWhenItMatters(float degrees) {
  SceneObject& o = object();
  o.SetRotation(degrees);
  if (!body_ || listIndex_ < 0) {  // not in the simulation: nothing can touch it
    SetRotation(degrees);
    return;
  }
  syncedRotation_ = o.rotation();
  const float angle = syncedRotation_ * DEG2RAD;
  angleOwed_ = angle != body_->GetAngle();
  owedAngle_ = angle;
  if (angleOwed_ && !inOwedList_) physics_->NoteOwedAngle(*this);
}

void Body::SettleAngle() {
  if (!angleOwed_) return;
  angleOwed_ = false;
  body_->SetTransform(body_->GetPosition(), owedAngle_);
  stepStartAngle_ = body_->GetAngle();  // a turn before the step, not made by the step
}

void Body::PreStep() {
  SceneObject& o = object();
  Vec3 p = o.position();
  float r = o.rotation();
  if (p.x != syncedPosition_.x || p.y != syncedPosition_.y || r != syncedRotation_) {
    body_->SetTransform(b2Vec2(p.x, p.y), r * DEG2RAD);
    syncedPosition_ = p.xy();
    syncedRotation_ = r;
    angleOwed_ = false;
  }
  if (force_.x != 0 || force_.y != 0) {
    body_->ApplyForceToCenter(b2Vec2(force_.x, force_.y), true);
    force_ = {};
  }
  b2Vec2 q = body_->GetPosition();
  stepStartPosition_ = {q.x, q.y};
  stepStartAngle_ = body_->GetAngle();
}

void Body::PostStep() {
  SceneObject& o = object();
  b2Vec2 q = body_->GetPosition();
  if (q.x != stepStartPosition_.x || q.y != stepStartPosition_.y) {
    if (!o.parent()) {
      Vec3 local = o.localPosition();
      o.SetLocalPosition({q.x, q.y, local.z});
      syncedPosition_ = {q.x, q.y};
    } else {
      // Through the parents' transform; the local z (the draw depth) is restored exactly.
      float localZ = o.localPosition().z;
      o.SetPosition({q.x, q.y, o.position().z});
      Vec3 local = o.localPosition();
      local.z = localZ;
      o.SetLocalPosition(local);
      syncedPosition_ = o.position().xy();
    }
  }
  float angle = body_->GetAngle();
  if (angle != stepStartAngle_) {
    o.SetRotation(angle * RAD2DEG);
    syncedRotation_ = o.rotation();
  }
}

}  // namespace engine
