// A box collider: the hit-box an arrow strikes, an arrow's own trigger area, a unit's body
// box. It sits on the nearest Body up its object's parents, or on a fixed (static) body of
// its own when there is none (statues, barricades). Switching it off takes it out of the
// physics while its bounds stay readable.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

class b2Body;
class b2Fixture;

namespace engine {

class Body;
class PhysicsWorld;

class BoxCollider : public Component {
 public:
  static constexpr uint16_t DEFAULT_CATEGORY = 0x0001;
  static constexpr uint16_t ALL_CATEGORIES = 0xFFFF;

  BoxCollider() = default;
  explicit BoxCollider(Vec2 size, Vec2 offset = {}, bool isSensor = false)
      : size(size), offset(offset), isSensor(isSensor) {}

  // Designer values, in the object's local units (scaled, rotated and mirrored with it).
  // Changes reach the physics before the next step.
  Vec2 size{1, 1};
  Vec2 offset;
  bool isSensor = false;  // a trigger area: reports first contacts, pushes nothing
  // Two colliders meet only when each one's category is in the other's mask. Hit-boxes and
  // projectiles use this so that hit-boxes never pair with each other.
  uint16_t categoryBits = DEFAULT_CATEGORY;
  uint16_t maskBits = ALL_CATEGORIES;
  // Colliders sharing a negative group never pair, whatever their bits say (an arrow and the
  // hit-boxes of its own side): no contact is made only to be turned away. 0: no group.
  int16_t groupIndex = 0;
  float friction = 0.0f;

  // The world box of the collider from its object's transform, whether enabled or not.
  Bounds bounds() const;

  // The Body it sits on (nullptr on its own static body or while detached).
  Body* attachedBody() const { return body_; }
  bool isAttached() const { return fixture_ != nullptr; }
  b2Fixture* box2dFixture() const { return fixture_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Body;

  // The collider's box in world space.
  struct WorldBox {
    Vec2 center;
    Vec2 half;    // half sizes along the box's own axes
    float angle;  // radians
    Vec2 extents; // half sizes of the axis-aligned box around it
    float z;
  };
  WorldBox ComputeWorldBox() const;

  void Attach();
  void Detach();
  void BodyGone();  // the Body it sat on was destroyed (its fixture went with it)
  void SyncShape();
  void BuildShape(const WorldBox& box, bool create);

  PhysicsWorld* physics_ = nullptr;
  Body* body_ = nullptr;          // the Body it sits on, if any
  b2Body* owner_ = nullptr;       // the Box2D body holding the fixture
  b2Body* staticBody_ = nullptr;  // its own, kept for the next attach when it has no Body
  b2Fixture* fixture_ = nullptr;
  // The box as last given to Box2D, in the owner body's frame.
  Vec2 shapeCenter_;
  Vec2 shapeHalf_;
  float shapeAngle_ = 0;
  int listIndex_ = -1;  // place in PhysicsWorld's list of attached colliders
};

}  // namespace engine
