/*
 * Creates instances in a World and reuses inactive ones. ids_ and objects_ run in parallel, and an
 * id is checked for life before its pointer is used.
 */
#include "engine/core/ObjectPool.h"

#include "engine/core/World.h"

namespace engine {

// Keeps pointers to world and prefab, so both must outlive the pool.
ObjectPool::ObjectPool(World& world, const Template& prefab, int initialSize) : world_(&world), prefab_(&prefab) {
  ids_.reserve(initialSize * 2);
  objects_.reserve(initialSize * 2);
  for (int i = 0; i < initialSize; ++i) Make().SetActive(false);
}

// Both lists are extended together to keep their indices matched; callers set the active state.
SceneObject& ObjectPool::Make() {
  SceneObject& o = world_->Instantiate(*prefab_);
  ids_.push_back(o.id());
  objects_.push_back(&o);
  return o;
}

SceneObject& ObjectPool::Get() {
  for (size_t i = 0; i < ids_.size(); ++i) {
    // An instance destroyed with its scene (or by its parent) is no longer in the pool.
    if (!world_->IsAlive(ids_[i])) continue;
    SceneObject* o = objects_[i];
    if (!o->activeInHierarchy()) {
      o->SetActive(true);
      return *o;
    }
  }
  return Grow();
}

SceneObject& ObjectPool::Grow() {
  SceneObject& o = Make();
  o.SetActive(true);
  return o;
}

std::vector<SceneObject*> ObjectPool::pool() const {
  std::vector<SceneObject*> out;
  for (size_t i = 0; i < ids_.size(); ++i)
    if (world_->IsAlive(ids_[i])) out.push_back(objects_[i]);
  return out;
}

}  // namespace engine
