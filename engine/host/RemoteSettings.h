// Settings that the designers can change without a new build: an int or a bool by key, with
// the caller's default when the key is not set, and a notice whenever fresh values arrive.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class RemoteSettings {
 public:
  virtual ~RemoteSettings() = default;

  virtual int GetInt(const std::string& key, int defaultValue) const = 0;
  virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
  // Gets fresh values, then tells every listener that they have been fetched.
  virtual void Fetch() = 0;

  using ListenerId = int;
  // Listeners are told in the order they were added; one removed during a notice is not
  // told afterwards.
  ListenerId AddUpdatedListener(std::function<void()> listener);
  void RemoveUpdatedListener(ListenerId id);

  // The service the game uses: a MemoryRemoteSettings without values until replaced.
  static RemoteSettings& Instance();
  static void SetInstance(std::unique_ptr<RemoteSettings> settings);

 protected:
  void NotifyUpdated();

 private:
  std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
  ListenerId nextId_ = 1;
};

// Values set from code: the default service and the one tests script.
class MemoryRemoteSettings : public RemoteSettings {
 public:
  int GetInt(const std::string& key, int defaultValue) const override;
  bool GetBool(const std::string& key, bool defaultValue) const override;
  // The values become visible at the next Fetch(), as fetched values would.
  void SetInt(const std::string& key, int value) { staged_[key] = Value{true, value}; }
  void SetBool(const std::string& key, bool value) { staged_[key] = Value{false, value ? 1 : 0}; }
  void Fetch() override;

 private:
  struct Value {
    bool isInt = true;
    int number = 0;
  };
  std::map<std::string, Value> staged_, fetched_;
};

// The desktop's service: optional overrides in a JSON object file in the data folder
// (e.g. {"rotlingsThemeOnMainMenu": true, "endessRotlingsAdFrequency": 2}), read at each
// Fetch(). No file means no overrides; a malformed file is logged and gives none.
class DesktopRemoteSettings : public RemoteSettings {
 public:
  static constexpr const char* FILE_NAME = "remote-settings.json";

  explicit DesktopRemoteSettings(std::filesystem::path file) : file_(std::move(file)) {}
  int GetInt(const std::string& key, int defaultValue) const override;
  bool GetBool(const std::string& key, bool defaultValue) const override;
  void Fetch() override;

 private:
  std::filesystem::path file_;
  std::map<std::string, double> numbers_;
  std::map<std::string, bool> bools_;
};

}  // namespace engine
