// The world: every scene object of the running game, the clocks, timers and routines, the
// active scene, and the frame loop that calls the components' hooks in a fixed order:
//   starts -> physics steps (components, then systems) -> frame -> timers -> routines ->
//   late frame -> end of frame (destroys, then a requested scene change).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/PassHooks.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Timers.h"

namespace engine {

// A service that runs beside the components: physics, rendering bookkeeping and the like.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void PhysicsStep(float dt) {}  // after every component's physics step hook
  virtual void Frame() {}                // after every component's frame hook
  virtual void LateFrame() {}            // after every component's late-frame hook
  virtual void ComponentDestroyed(Component& component) {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running game (the most recently made one that is still alive).
  static World& Current();
  static World* CurrentOrNull();

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Timers& timers() { return timers_; }
  Routines& routines() { return routines_; }

  // Objects.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // A new instance named "<template>(Clone)".
  SceneObject& Instantiate(const Template& from, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const std::string& path, SceneObject* parent = nullptr);
  // The template's inspection copy (built once, inactive, never ticks, never found): read its
  // designer values without making an instance.
  SceneObject* Prototype(const std::string& path);
  SceneObject& Prototype(const Template& from);
  // Destroyed at the end of the frame (hooks run then).
  void Destroy(SceneObject& object);
  void DestroyImmediate(SceneObject& object);
  bool IsAlive(uint64_t objectId) const { return objects_.count(objectId) > 0; }
  SceneObject* Resolve(uint64_t objectId) const;
  bool IsComponentAlive(uint64_t componentId) const { return components_.count(componentId) > 0; }

  // Look-ups over active objects (inactive ones too with includeInactive).
  SceneObject* FindByName(const std::string& name, bool includeInactive = false) const;
  SceneObject* FindWithTag(const std::string& tag) const;
  std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
  SceneObject* FindPath(const std::string& path) const;  // "Hud/BuildButtons/Miner" from a root
  const std::vector<SceneObject*>& roots() const { return roots_; }
  template <class T> T* FindComponent(bool includeInactive = false) const {
    for (auto* root : roots_)
      if (!root->prototype_)
        if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
    for (auto* root : roots_)
      if (!root->prototype_) root->GetComponentsInChildren<T>(out, includeInactive);
  }

  // Scenes.
  void LoadScene(const std::string& name);              // applied at the end of this frame
  std::shared_ptr<SceneLoad> LoadSceneInBackground(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  bool isLoadingScene() const { return pendingLoad_ != nullptr || !pendingScene_.empty(); }
  SceneRegistry& scenes() { return *sceneRegistry_; }
  TemplateRegistry& templates() { return *templateRegistry_; }
  void UseRegistries(SceneRegistry& scenes, TemplateRegistry& templates);

  // Systems.
  template <class T, class... Args> T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    systems_.push_back(std::move(owned));
    systemIndex_[typeid(T)] = &ref;
    return ref;
  }
  template <class T> T* GetSystem() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // The loop. One display frame of `realSeconds`; the game clock advances by that × the time
  // scale × the speed.
  void Frame(double realSeconds);
  // Headless convenience: frames of 1/60 s until `gameSeconds` of game time have passed, or
  // `maxFrames` frames. The default cap (the frames the time needs at full speed, plus ten
  // seconds' worth) keeps a stopped clock from spinning forever.
  void RunFor(double gameSeconds, int maxFrames = -1);

  // Internals used by SceneObject and Component.
  void ComponentAttached(Component& component);
  void DeliverEnable(Component& component);
  void DeliverDisable(Component& component);
  void DestroyComponentNow(Component& component);
  bool isBuilding() const { return buildDepth_ > 0; }

 private:
  friend class SceneObject;
  void RunStarts();
  void PhysicsStep();
  void EndOfFrame();
  void ApplySceneLoad(const std::string& name);
  void FinishBuild();
  void ReleaseComponent(Component& component);
  void DestroyTree(SceneObject& object);
  void ForEachLive(PassHook hook);
  // Keeps the component's bits in passBits_ equal to "live, started and overriding the hook".
  void SyncPassBits(Component& component);
  void RebuildPassBits();
  void CollectFinds(const SceneObject& o, const std::string& tag, std::vector<SceneObject*>& out) const;

  Clock clock_;
  Timers timers_;
  Routines routines_;
  std::vector<SceneObject*> roots_;
  std::unordered_map<uint64_t, std::unique_ptr<SceneObject>> objects_;
  std::unordered_map<uint64_t, Component*> components_;
  std::vector<Component*> order_;  // every component in creation order; null when gone
  size_t nullsInOrder_ = 0;
  // Per pass hook, one bit per place in order_: the components a pass calls. The passes walk
  // these words instead of every component ever made (pooled and switched-off ones included).
  std::vector<uint64_t> passBits_[PASS_HOOK_COUNT];
  std::vector<Component*> pendingStarts_;
  std::vector<Component*> buildPending_;  // attached during a build: hooks when it ends
  std::vector<uint64_t> destroyQueue_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, WorldSystem*> systemIndex_;
  std::unordered_map<std::string, SceneObject*> prototypes_;
  SceneObject* prototypeRoot_ = nullptr;
  std::string activeScene_;
  std::string pendingScene_;
  std::shared_ptr<SceneLoad> pendingLoad_;
  SceneRegistry* sceneRegistry_;
  TemplateRegistry* templateRegistry_;
  uint64_t nextId_ = 1;
  int buildDepth_ = 0;
};

}  // namespace engine
