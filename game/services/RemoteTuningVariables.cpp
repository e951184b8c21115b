#include "game/services/RemoteTuningVariables.h"

#include <algorithm>
#include <random>

#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"

namespace veloria {

void RemoteTuningVariables::AddListener(const void* owner, RemoveVariableUpdate callback) {
  listeners_.push_back({owner, std::move(callback)});
}

void RemoteTuningVariables::RemoveListener(const void* owner) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.owner == owner; }),
                   listeners_.end());
}

void RemoteTuningVariables::OnCreate() {
  if (instance) return;  // a second copy stays passive
  instance = this;
  owner_ = true;
  object().MarkPersistent();
  engine::RemoteSettings& settings = engine::RemoteSettings::Instance();
  subscription_ = settings.AddUpdatedListener([this] { Updated(); });
  // The desktop fetched before any scene existed: take what it has now, then every fetch.
  endessRotlingsAdFrequency = settings.GetInt("endessRotlingsAdFrequency", endessRotlingsAdFrequency);
  isChristmas = settings.GetBool("isChristmas", isChristmas);
  rotlingsThemeOnMainMenu = settings.GetBool("rotlingsThemeOnMainMenu", rotlingsThemeOnMainMenu);
}

void RemoteTuningVariables::OnDestroy() {
  if (!owner_) return;
  engine::RemoteSettings::Instance().RemoveUpdatedListener(subscription_);
  if (instance == this) instance = nullptr;
}

void RemoteTuningVariables::Updated() {
  engine::RemoteSettings& settings = engine::RemoteSettings::Instance();
  endessRotlingsAdFrequency = settings.GetInt("endessRotlingsAdFrequency", 1);
  isChristmas = settings.GetBool("isChristmas", false);
  rotlingsThemeOnMainMenu = settings.GetBool("rotlingsThemeOnMainMenu", false);
  // Walk a copy: a listener may remove itself (or another) while it is told, and none that is
  // still registered may be skipped; one removed meanwhile is not told.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& l : listeners) {
    const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& c) { return c.owner == l.owner; });
    if (stillThere && l.callback) l.callback();
  }
}

void RemotelyTuned::OnCreate() {
  RemoteTuningVariables::AddListener(this, [this] { RemoteVariablesUpdated(); });
}

void RemotelyTuned::OnDestroy() { RemoteTuningVariables::RemoveListener(this); }

bool ABTestGroup::IsInAdTestGroup() {
  engine::Store& store = engine::Store::Instance();
  if (!store.HasKey(STORE_KEY)) {
    // Not the game's seeded generator: whether this is the first run must not change a battle.
    std::random_device device;
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(device);
    store.SetInt(STORE_KEY, r < 0.1 ? 1 : 0);
    store.Save();
  }
  return store.GetInt(STORE_KEY, 0) == 1;
}

}  // namespace veloria
