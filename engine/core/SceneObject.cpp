/*
 * Keeps the scene tree, storing local transforms and working out world ones by walking up the
 * parents on each call. SetParent moves an object between child lists and the world's root list,
 * then refreshes the cached active flags. That refresh is also where components are created,
 * enabled or disabled.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

// Applies the local pose first and the parent second. A parent with a = 2, c = 0 and tx = 10 puts
// a child at tx = 3 at 2 * 3 + 10 = 16. Depth has its own offset and scale and does not mix with x
// and y.
Pose Pose::Compose(const Pose& p, const Pose& l) {
  Pose r;
  r.a = p.a * l.a + p.c * l.b;
  r.b = p.b * l.a + p.d * l.b;
  r.c = p.a * l.c + p.c * l.d;
  r.d = p.b * l.c + p.d * l.d;
  r.tx = p.a * l.tx + p.c * l.ty + p.tx;
  r.ty = p.b * l.tx + p.d * l.ty + p.ty;
  r.z = p.z + p.scaleZ * l.z;
  r.scaleZ = p.scaleZ * l.scaleZ;
  return r;
}

Pose Pose::Inverse() const {
  Pose r;
  float det = a * d - b * c;
  // A flattened pose, such as one with zero x scale, has no inverse; a tiny determinant of the
  // same sign keeps the division finite.
  if (std::fabs(det) < 1e-12f) det = det < 0 ? -1e-12f : 1e-12f;
  float inv = 1.0f / det;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  // A zero depth scale cannot be undone, so its inverse maps every depth to 0.
  r.scaleZ = scaleZ == 0 ? 0 : 1.0f / scaleZ;
  r.z = -z * r.scaleZ;
  return r;
}

namespace {
Pose LocalPose(Vec3 position, float rotationDegrees, Vec3 scale) {
  float rad = rotationDegrees * DEG2RAD;
  float cs = std::cos(rad), sn = std::sin(rad);
  Pose p;
  p.a = cs * scale.x;
  p.b = sn * scale.x;
  p.c = -sn * scale.y;
  p.d = cs * scale.y;
  p.tx = position.x;
  p.ty = position.y;
  p.z = position.z;
  p.scaleZ = scale.z;
  return p;
}

// Splits a pose into position, rotation and scale. A mirrored pose (negative determinant)
// is read as a negative x scale, the way the game mirrors figures.
void Decompose(const Pose& p, Vec3& position, float& rotation, Vec3& scale) {
  position = {p.tx, p.ty, p.z};
  float det = p.a * p.d - p.b * p.c;
  float sy = std::sqrt(p.c * p.c + p.d * p.d);
  float sx = std::sqrt(p.a * p.a + p.b * p.b);
  // Lengths carry no sign, so the mirror has to be recovered from the determinant.
  if (det < 0) sx = -sx;
  // Rotation from the y column, which mirroring in x leaves alone.
  rotation = std::atan2(-p.c, p.d) * RAD2DEG;
  scale = {sx, sy, p.scaleZ};
}
}  // namespace

SceneObject::SceneObject(World& world, uint64_t id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root has no parent flag to inherit: it counts as under an active parent unless it is a
  // prototype.
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : !prototype_);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // An unchanged flag leaves the whole subtree as it was, so the walk stops here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // While the world is building, the flags still change but components get no calls.
  bool deliver = !world_->isBuilding();
  if (deliver) {
    // Indexing with a fresh size each round tolerates a hook that adds components and moves the
    // vector's storage.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (c.destroyed_) continue;
      if (now) {
        if (!c.created_) {
          // Set before the call, so a nested refresh from inside OnCreate does not create the
          // component twice.
          c.created_ = true;
          c.OnCreate();
        }
        // OnCreate may have deactivated the object, so the flag is read again instead of relying
        // on now.
        if (c.enabled_ && !c.live_ && activeInHierarchy_) world_->DeliverEnable(c);
      } else if (c.live_) {
        world_->DeliverDisable(c);
      }
    }
  }
  // Passes the current flag, which a hook above may have changed since now was computed.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::MarkPersistent() {
  // persistent() reads only the root's flag, so the object must become a root first.
  if (parent_) SetParent(nullptr, true);
  persistent_ = true;
}

bool SceneObject::persistent() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

Pose SceneObject::worldPose() const {
  Pose local = LocalPose(localPosition_, localRotation_, localScale_);
  if (!parent_) return local;
  return Pose::Compose(parent_->worldPose(), local);
}

Vec3 SceneObject::position() const {
  if (!parent_) return localPosition_;
  return parent_->worldPose().Apply(localPosition_);
}

void SceneObject::SetPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->worldPose().Inverse().Apply(p) : p;
}

float SceneObject::rotation() const {
  float r = localRotation_;
  // Angles are summed without wrapping: 350 under a parent at 20 gives 370.
  for (const SceneObject* o = parent_; o; o = o->parent_) r += o->localRotation_;
  return r;
}

void SceneObject::SetRotation(float degrees) {
  float parentRotation = parent_ ? parent_->rotation() : 0.0f;
  localRotation_ = degrees - parentRotation;
}

Vec3 SceneObject::lossyScale() const {
  Vec3 s = localScale_;
  for (const SceneObject* o = parent_; o; o = o->parent_) {
    s.x *= o->localScale_.x;
    s.y *= o->localScale_.y;
    s.z *= o->localScale_.z;
  }
  return s;
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsDescendantOf(*this))) return;  // no cycles
  // Must be taken before relinking, because worldPose() follows parent_.
  Pose world = worldPose();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else {
    auto& roots = world_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    persistent_ = false;
  } else {
    world_->roots_.push_back(this);
  }
  if (keepWorldPose) {
    // Undoing the new parent's pose leaves the local pose that lands on the old world pose.
    Pose local = parent_ ? Pose::Compose(parent_->worldPose().Inverse(), world) : world;
    Decompose(local, localPosition_, localRotation_, localScale_);
  }
  // Runs last, so hooks see the final parent, lists and transform.
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : !prototype_);
}

int SceneObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return static_cast<int>(it - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : world_->roots_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The object is already out of the list, so with three siblings in total the highest index is 2,
  // which appends it.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
  for (auto* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

SceneObject* SceneObject::FindPath(const std::string& path) const {
  const SceneObject* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty parts are skipped, so "Hud//Miner" finds the same object as "Hud/Miner" and an empty
    // path returns this object.
    if (!part.empty()) at = at->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<SceneObject*>(at);
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
  return path;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  // Starts at the parent, so an object is not its own descendant; SetParent tests that case
  // separately.
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  // The reference stays valid after the move, since only the owning pointer changes hands.
  Component& ref = *component;
  components_.push_back(std::move(component));
  world_->ComponentAttached(ref);
}

void SceneObject::DestroyComponent(Component& component) {
  world_->DestroyComponentNow(component);
}

}  // namespace engine
