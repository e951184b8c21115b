// A pool of ready-made instances of one template. Asking for one activates the first free
// instance (free = inactive, or under an inactive object); giving one back is deactivating
// it. Pools grow by one when every instance is in use and never shrink.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;
class World;
struct Template;

class ObjectPool {
 public:
  ObjectPool(World& world, const Template& prefab, int initialSize);

  SceneObject& Get();
  SceneObject& Grow();

  const Template& prefab() const { return *prefab_; }
  // The live instances, in the order they were made.
  std::vector<SceneObject*> pool() const;
  int size() const { return static_cast<int>(ids_.size()); }

 private:
  SceneObject& Make();

  World* world_;
  const Template* prefab_;
  std::vector<uint64_t> ids_;
  std::vector<SceneObject*> objects_;
};

}  // namespace engine
