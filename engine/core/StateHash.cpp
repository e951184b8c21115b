#include "engine/core/StateHash.h"

#include "engine/core/World.h"

namespace engine {

namespace {
void HashTree(const SceneObject& o, StateHash& h) {
  if (!o.activeInHierarchy() || o.IsPendingDestroy()) return;
  h.Add(std::string_view(o.name()));
  h.Add(o.position());
  for (const SceneObject* child : o.children()) HashTree(*child, h);
  h.Add(-1);  // end of this object's children: the same names in another shape differ
}
}  // namespace

void HashWorldTransforms(const World& world, StateHash& into) {
  for (const SceneObject* root : world.roots()) HashTree(*root, into);
}

StateHash HashWorldTransforms(const World& world) {
  StateHash h;
  HashWorldTransforms(world, h);
  return h;
}

}  // namespace engine
