// Templates: object trees built from code plus designer data, registered by resource path
// ("Levels/Level3", "Units/Miner", "Effects/Blood") and listed by folder in a stable order.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

struct Template {
  std::string path;  // "Units/Miner"
  std::string name;  // the last path segment: "Miner"
  // Fills a fresh object (already named) with its children and components.
  std::function<void(SceneObject&)> build;
};

class TemplateRegistry {
 public:
  // Registers (or replaces) the template at `path`.
  void Register(const std::string& path, std::function<void(SceneObject&)> build);
  const Template* Find(const std::string& path) const;
  // Every template directly or indirectly under `folder` ("Units" lists "Units/Miner" and
  // "Units/Elite/Archer"), ordered by path.
  std::vector<const Template*> ListFolder(const std::string& folder) const;
  void Clear() { templates_.clear(); }

  // The registry the game registers its templates in at start-up.
  static TemplateRegistry& Global();

 private:
  std::map<std::string, Template> templates_;
};

}  // namespace engine
