// Scenes by name, built by registered builders. A load is requested during a frame and
// applied between frames; a background load completes on a later frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

struct SceneLoad {
  std::string name;
  bool isDone = false;
  bool allowActivation = true;  // a held-back load waits until this is set
  float progress = 0;           // 0 to 0.9 while loading, 1 when done
  int framesLeft = 2;
};

class SceneRegistry {
 public:
  void Register(const std::string& name, std::function<void(World&)> build);
  bool Has(const std::string& name) const { return builders_.count(name) > 0; }
  const std::function<void(World&)>* Find(const std::string& name) const;
  // Every registered name, in order (for an error that lists them).
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, build] : builders_) names.push_back(name);
    return names;
  }
  static SceneRegistry& Global();

 private:
  std::map<std::string, std::function<void(World&)>> builders_;
};

}  // namespace engine
