#include "engine/physics/BoxCollider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Box2D cannot hold a box thinner than its contact slop.
constexpr float MIN_HALF = 0.005f;
// Shapes are measured each step from the transforms; differences below this are rounding
// from moving bodies, not changes, and leave the fixture alone.
constexpr float SHAPE_TOLERANCE = 1e-4f;

bool Near(float a, float b) { return std::fabs(a - b) <= SHAPE_TOLERANCE; }
}  // namespace

BoxCollider::WorldBox BoxCollider::ComputeWorldBox() const {
  Pose pose = object().worldPose();
  Vec3 c = pose.Apply(Vec3(offset.x, offset.y, 0));
  float hx = std::fabs(size.x) * 0.5f;
  float hy = std::fabs(size.y) * 0.5f;
  WorldBox box;
  box.center = {c.x, c.y};
  // Most objects are not rotated: skip the square roots and the arc tangent for them (this
  // runs for every collider every step).
  bool upright = pose.b == 0 && pose.c == 0 && pose.d >= 0;
  float scaleX = upright ? std::fabs(pose.a) : std::sqrt(pose.a * pose.a + pose.b * pose.b);
  float scaleY = upright ? pose.d : std::sqrt(pose.c * pose.c + pose.d * pose.d);
  box.half = {hx * scaleX, hy * scaleY};
  // The angle of the box's y axis: mirroring (a negative x scale) leaves it alone.
  box.angle = upright ? 0.0f : std::atan2(-pose.c, pose.d);
  box.extents = {std::fabs(pose.a) * hx + std::fabs(pose.c) * hy, std::fabs(pose.b) * hx + std::fabs(pose.d) * hy};
  box.z = c.z;
  return box;
}

Bounds BoxCollider::bounds() const {
  WorldBox box = ComputeWorldBox();
  Bounds b;
  b.center = Vec3(box.center, box.z);
  b.extents = Vec3(box.extents, 0);
  return b;
}

void BoxCollider::OnEnable() { Attach(); }

void BoxCollider::OnDisable() { Detach(); }

void BoxCollider::OnDestroy() {
  Detach();
  if (physics_) physics_->ForgetCollider(*this, true);
  if (staticBody_) {
    physics_->box2d().DestroyBody(staticBody_);
    staticBody_ = nullptr;
  }
}

void BoxCollider::Attach() {
  if (fixture_) return;
  physics_ = &PhysicsWorld::Of(world());
  body_ = object().GetComponentInParent<Body>();
  WorldBox box = ComputeWorldBox();
  if (body_) {
    owner_ = body_->EnsureBox2DBody();
    body_->colliders_.push_back(this);
  } else {
    // No body above: a fixed body of its own, placed on the box itself.
    if (!staticBody_) {
      b2BodyDef bd;
      bd.type = b2_staticBody;
      bd.position.Set(box.center.x, box.center.y);
      bd.angle = box.angle;
      bd.userData.pointer = reinterpret_cast<uintptr_t>(this);
      staticBody_ = physics_->box2d().CreateBody(&bd);
    } else {
      staticBody_->SetTransform(b2Vec2(box.center.x, box.center.y), box.angle);
      staticBody_->SetEnabled(true);
    }
    owner_ = staticBody_;
  }
  BuildShape(box, true);
  if (body_) body_->ApplyMass();
  physics_->AddCollider(*this);
}

void BoxCollider::Detach() {
  if (!physics_) return;
  physics_->ForgetCollider(*this, false);
  if (!fixture_) return;
  physics_->RemoveCollider(*this);
  owner_->DestroyFixture(fixture_);
  fixture_ = nullptr;
  if (body_) {
    auto& list = body_->colliders_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    body_->ApplyMass();
  } else if (staticBody_) {
    staticBody_->SetEnabled(false);
  }
  body_ = nullptr;
  owner_ = nullptr;
}

void BoxCollider::BodyGone() {
  physics_->RemoveCollider(*this);
  fixture_ = nullptr;  // destroyed with the Box2D body
  body_ = nullptr;
  owner_ = nullptr;
  physics_->QueueAttach(*this);
}

void BoxCollider::BuildShape(const WorldBox& box, bool create) {
  Vec2 center;
  float angle = 0;
  if (owner_ != staticBody_) {
    // In the owner body's frame.
    const b2Transform& xf = owner_->GetTransform();
    b2Vec2 local = b2MulT(xf.q, b2Vec2(box.center.x - xf.p.x, box.center.y - xf.p.y));
    center = {local.x, local.y};
    angle = box.angle - owner_->GetAngle();
  }
  Vec2 half{std::max(box.half.x, MIN_HALF), std::max(box.half.y, MIN_HALF)};
  shapeCenter_ = center;
  shapeHalf_ = half;
  shapeAngle_ = angle;
  if (create) {
    b2PolygonShape shape;
    shape.SetAsBox(half.x, half.y, b2Vec2(center.x, center.y), angle);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 0;  // the Body's mass is a setting of its own
    fd.friction = friction;
    fd.isSensor = isSensor;
    fd.filter.categoryBits = categoryBits;
    fd.filter.maskBits = maskBits;
    fd.filter.groupIndex = groupIndex;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = owner_->CreateFixture(&fd);
  } else {
    // Reshaped in place, so that the contacts it has (and their first-contact state) survive.
    auto* shape = static_cast<b2PolygonShape*>(fixture_->GetShape());
    shape->SetAsBox(half.x, half.y, b2Vec2(center.x, center.y), angle);
    owner_->SetTransform(owner_->GetPosition(), owner_->GetAngle());  // refreshes the broad phase
  }
}

void BoxCollider::SyncShape() {
  WorldBox box = ComputeWorldBox();
  if (owner_ == staticBody_) {
    b2Vec2 p = staticBody_->GetPosition();
    if (p.x != box.center.x || p.y != box.center.y || staticBody_->GetAngle() != box.angle)
      staticBody_->SetTransform(b2Vec2(box.center.x, box.center.y), box.angle);
    if (!Near(box.half.x, shapeHalf_.x) || !Near(box.half.y, shapeHalf_.y)) BuildShape(box, false);
  } else {
    // Measured against the body as it stands once an owed turn is made (Body::angleOwed).
    b2Transform xf = owner_->GetTransform();
    float ownerAngle = owner_->GetAngle();
    if (body_ && body_->angleOwed()) {
      ownerAngle = body_->owedAngle();
      xf.q.Set(ownerAngle);
    }
    b2Vec2 local = b2MulT(xf.q, b2Vec2(box.center.x - xf.p.x, box.center.y - xf.p.y));
    float angle = box.angle - ownerAngle;
    if (!Near(local.x, shapeCenter_.x) || !Near(local.y, shapeCenter_.y) || !Near(angle, shapeAngle_) ||
        !Near(std::max(box.half.x, MIN_HALF), shapeHalf_.x) || !Near(std::max(box.half.y, MIN_HALF), shapeHalf_.y)) {
      if (body_) body_->SettleAngle();
      BuildShape(box, false);
    }
  }
  if (fixture_->IsSensor() != isSensor) fixture_->SetSensor(isSensor);
  if (fixture_->GetFriction() != friction) fixture_->SetFriction(friction);
  const b2Filter& f = fixture_->GetFilterData();
  if (f.categoryBits != categoryBits || f.maskBits != maskBits || f.groupIndex != groupIndex) {
    b2Filter nf = f;
    nf.categoryBits = categoryBits;
    nf.maskBits = maskBits;
    nf.groupIndex = groupIndex;
    fixture_->SetFilterData(nf);
  }
}

}  // namespace engine
