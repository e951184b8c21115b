/*
 * Keeps templates in a map sorted by path, which lets ListFolder read a folder as one run of
 * neighbouring keys.
 */
#include "engine/core/Templates.h"

namespace engine {

void TemplateRegistry::Register(const std::string& path, std::function<void(SceneObject&)> build) {
  Template t;
  t.path = path;
  size_t slash = path.rfind('/');
  // "Units/Elite/Archer" is named "Archer"; a path without a slash is its own name.
  t.name = slash == std::string::npos ? path : path.substr(slash + 1);
  t.build = std::move(build);
  templates_[path] = std::move(t);
}

const Template* TemplateRegistry::Find(const std::string& path) const {
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : &it->second;
}

std::vector<const Template*> TemplateRegistry::ListFolder(const std::string& folder) const {
  std::vector<const Template*> out;
  // The added slash keeps "Units" from matching "UnitsOld/Miner"; an empty folder lists
  // everything.
  std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  for (auto it = templates_.lower_bound(prefix); it != templates_.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    out.push_back(&it->second);
  }
  return out;
}

TemplateRegistry& TemplateRegistry::Global() {
  static TemplateRegistry registry;
  return registry;
}

}  // namespace engine
