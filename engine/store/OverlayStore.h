// A store laid over another one: reads see the base store's values until this one changes
// them, and nothing ever reaches the base. A simulated battle plays on it, so that it can spend
// the player's items and write its results without touching the player's progress.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/Store.h"
#include "engine/store/StoreValue.h"

namespace engine {

class OverlayStore : public Store {
 public:
  explicit OverlayStore(std::unique_ptr<Store> base);

  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  // Nothing is ever owed to a disk.
  bool HasPendingChanges() const override { return false; }

 protected:
  bool Commit() override { return true; }

 private:
  // The overlay's own value of the key: a value, a deletion (nullopt), or nothing (nullptr).
  const std::optional<StoreValue>* Own(const std::string& key) const;

  std::unique_ptr<Store> base_;
  std::map<std::string, std::optional<StoreValue>> own_;
  bool baseHidden_ = false;  // DeleteAll: the base's values are gone for this store
};

}  // namespace engine
