// The few settings the designers can change without a new build (on the desktop they keep
// their defaults unless the data folder's remote-settings file overrides them), and the
// components that want to hear when fresh values arrive.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/host/RemoteSettings.h"

namespace veloria {

class RemoteTuningVariables : public engine::Component {
 public:
  int endessRotlingsAdFrequency = 1;
  bool isChristmas = false;
  bool rotlingsThemeOnMainMenu = false;

  static inline RemoteTuningVariables* instance = nullptr;

  using RemoveVariableUpdate = std::function<void()>;
  // A listener is known by its owner, so the owner can take it back.
  static void AddListener(const void* owner, RemoveVariableUpdate callback);
  static void RemoveListener(const void* owner);
  static size_t ListenerCount() { return listeners_.size(); }

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Updated();
  struct Listener {
    const void* owner;
    RemoveVariableUpdate callback;
  };
  static inline std::vector<Listener> listeners_;
  bool owner_ = false;
  engine::RemoteSettings::ListenerId subscription_ = 0;
};

// A component that is told when remote values change.
class RemotelyTuned : public engine::Component {
 public:
  virtual void RemoteVariablesUpdated() {}
  void OnCreate() override;
  void OnDestroy() override;
};

// The advert test group: drawn once per installation (one in ten joins) and stored.
class ABTestGroup {
 public:
  static inline const char* STORE_KEY = "AB_IsInAdTestGroup";
  static bool IsInAdTestGroup();
};

}  // namespace veloria
