// The store kept only in memory: the default until the game opens its file, and the store of
// tests. It keeps the same pending-until-Save() behaviour as the file store.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/store/Store.h"
#include "engine/store/StoreValue.h"

namespace engine {

class MemoryStore : public Store {
 public:
  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  // The values as they were at the last Save() (what a restart would see).
  const std::map<std::string, StoreValue>& saved() const { return saved_; }
  bool HasPendingChanges() const override { return !pending_.empty() || pendingDeleteAll_; }
  // Tests: make the next Save() calls fail, as a full disk would.
  void SetFailSaves(bool fail) { failSaves_ = fail; }
  int saveCount() const { return saveCount_; }
  // The game's fallback when no file can be used: every save fails with this reason.
  void SetSavesOff(std::string reason) { savesOffReason_ = std::move(reason); }
  std::string SavesOffReason() const override { return savesOffReason_; }

 protected:
  bool Commit() override;

 private:
  const StoreValue* Find(const std::string& key) const;

  std::map<std::string, StoreValue> saved_;
  // nullopt = deleted since the last save.
  std::map<std::string, std::optional<StoreValue>> pending_;
  bool pendingDeleteAll_ = false;
  bool failSaves_ = false;
  int saveCount_ = 0;
  std::string savesOffReason_;
};

}  // namespace engine
