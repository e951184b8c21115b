// A scene object: a named node of the scene tree with a 3-D transform (x, y, z; z is the draw
// depth, kept apart from y), a tag, an active flag and its components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A 2-D affine pose (rotation about z, non-uniform scale, mirror by negative x scale) plus z.
struct Pose {
  // | a c tx |
  // | b d ty |
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  float z = 0, scaleZ = 1;

  static Pose Compose(const Pose& parent, const Pose& local);
  Pose Inverse() const;
  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, z + scaleZ * p.z}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
};

class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  World& world() const { return *world_; }
  uint64_t id() const { return id_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // Active flags: its own, and in the hierarchy (false when it or any ancestor is inactive).
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Survives scene changes (moved to the root when it is not one).
  void MarkPersistent();
  bool persistent() const;
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // Local transform.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  void SetLocalScale(float s) { localScale_ = {s, s, s}; }
  float localRotation() const { return localRotation_; }  // degrees about z
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }

  // World transform.
  Pose worldPose() const;
  Vec3 position() const;
  void SetPosition(Vec3 p);
  float rotation() const;  // degrees about z, in the world
  void SetRotation(float degrees);
  Vec3 lossyScale() const;  // the product of the scales up the tree (sign of x kept)
  Vec3 TransformPoint(Vec3 local) const { return worldPose().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return worldPose().Inverse().Apply(world); }

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  SceneObject* root();
  // keepWorldPose: the object stays where it is on screen; otherwise its local placement is
  // kept and it moves with the new parent. nullptr detaches to the scene root.
  void SetParent(SceneObject* parent, bool keepWorldPose = true);
  const std::vector<SceneObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* child(int index) const { return children_.at(index); }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  SceneObject* FindChild(const std::string& name) const;  // a direct child by name
  // A descendant by slash path ("Hud/BuildButtons/Miner"), relative to this object.
  SceneObject* FindPath(const std::string& path) const;
  // The object's path from its root, joined by '/'.
  std::string Path() const;
  bool IsDescendantOf(const SceneObject& ancestor) const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T> T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T> void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Depth-first, self first; inactive objects are skipped unless includeInactive.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (auto* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  // Self first, then up the tree.
  template <class T> T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  void DestroyComponent(Component& component);

 private:
  friend class World;
  SceneObject(World& world, uint64_t id, std::string name);
  void Attach(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy(bool parentActive);

  World* world_;
  uint64_t id_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  bool persistent_ = false;
  bool prototype_ = false;  // a template's inspection copy: never ticks, never found
  Vec3 localPosition_;
  Vec3 localScale_{1, 1, 1};
  float localRotation_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return object_->GetComponentInParent<T>(); }

}  // namespace engine
