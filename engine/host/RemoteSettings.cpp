/*
 * Serves settings from one of two stores behind a replaceable service: values staged by code, or
 * numbers and booleans read from a JSON file. A fetch replaces the whole visible set first and
 * notifies listeners last, so a listener that reads a setting already gets the fresh value. A key
 * that is missing, or that holds the other type, yields the caller's default.
 */
#include "engine/host/RemoteSettings.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::unique_ptr<RemoteSettings>& Current() {
  static std::unique_ptr<RemoteSettings> settings = std::make_unique<MemoryRemoteSettings>();
  return settings;
}
}  // namespace

RemoteSettings& RemoteSettings::Instance() { return *Current(); }

// Null installs an empty MemoryRemoteSettings, so Instance() has an object to dereference.
// Listeners belong to the service object, so those added to the old one are not carried over.
void RemoteSettings::SetInstance(std::unique_ptr<RemoteSettings> settings) {
  Current() = settings ? std::move(settings) : std::make_unique<MemoryRemoteSettings>();
}

RemoteSettings::ListenerId RemoteSettings::AddUpdatedListener(std::function<void()> listener) {
  ListenerId id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void RemoteSettings::RemoveUpdatedListener(ListenerId id) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
    if (it->first == id) {
      listeners_.erase(it);
      return;
    }
}

void RemoteSettings::NotifyUpdated() {
  // The ids are a snapshot: a listener added during the notice waits for the next one, and a
  // removed one is no longer found below.
  std::vector<ListenerId> ids;
  for (const auto& [id, listener] : listeners_) ids.push_back(id);
  for (ListenerId id : ids)
    for (auto& [current, listener] : listeners_)
      if (current == id) {
        // The copy keeps the function alive if the listener removes itself, and the break leaves
        // the loop before its iterators, which the call may have invalidated, are used again.
        auto call = listener;
        call();
        break;
      }
}

int MemoryRemoteSettings::GetInt(const std::string& key, int defaultValue) const {
  auto it = fetched_.find(key);
  return it != fetched_.end() && it->second.isInt ? it->second.number : defaultValue;
}

bool MemoryRemoteSettings::GetBool(const std::string& key, bool defaultValue) const {
  auto it = fetched_.find(key);
  return it != fetched_.end() && !it->second.isInt ? it->second.number != 0 : defaultValue;
}

void MemoryRemoteSettings::Fetch() {
  fetched_ = staged_;
  NotifyUpdated();
}

int DesktopRemoteSettings::GetInt(const std::string& key, int defaultValue) const {
  auto it = numbers_.find(key);
  if (it == numbers_.end()) return defaultValue;
  double v = std::trunc(it->second);
  // Limits are checked before the cast, because converting an out-of-range double to int is
  // undefined: 3e9 gives 2147483647, while 2.9 simply becomes 2.
  if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

bool DesktopRemoteSettings::GetBool(const std::string& key, bool defaultValue) const {
  auto it = bools_.find(key);
  return it == bools_.end() ? defaultValue : it->second;
}

void DesktopRemoteSettings::Fetch() {
  numbers_.clear();
  bools_.clear();
  std::ifstream in(file_, std::ios::binary);
  if (in) {
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in the warning below.
    nlohmann::json values = nlohmann::json::parse(text.str(), nullptr, false);
    if (!values.is_object()) {
      Log::Warning("Remote settings " + file_.string() + ": not a JSON object, no overrides used");
    } else {
      for (const auto& [key, value] : values.items()) {
        if (value.is_boolean()) bools_[key] = value.get<bool>();
        else if (value.is_number()) numbers_[key] = value.get<double>();
        else Log::Warning("Remote settings " + file_.string() + ": \"" + key + "\" is neither a number nor a boolean");
      }
    }
  }
  NotifyUpdated();
}

}  // namespace engine
