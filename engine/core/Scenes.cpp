/*
 * Maps scene names to their builders; registering a name again replaces its builder, and Find
 * returns null for an unknown name.
 */
#include "engine/core/Scenes.h"

namespace engine {

void SceneRegistry::Register(const std::string& name, std::function<void(World&)> build) {
  builders_[name] = std::move(build);
}

const std::function<void(World&)>* SceneRegistry::Find(const std::string& name) const {
  auto it = builders_.find(name);
  return it == builders_.end() ? nullptr : &it->second;
}

SceneRegistry& SceneRegistry::Global() {
  static SceneRegistry registry;
  return registry;
}

}  // namespace engine
