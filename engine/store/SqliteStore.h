// The store on disk: one SQLite file in the player's data folder. Every Save() is one
// transaction (WAL, synchronous=FULL), so a crash or a kill at any moment leaves either the
// previous or the new state. A damaged file is moved aside, never deleted.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "engine/store/DataDirLock.h"
#include "engine/store/Store.h"
#include "engine/store/StoreValue.h"

struct sqlite3;

namespace engine {

class SqliteStore : public Store {
 public:
  // Our own layout of the file, kept in PRAGMA user_version. Raise it when the table changes.
  static constexpr int SCHEMA_VERSION = 1;

  // Opens (or creates) the store file. A file that is not a database or fails the integrity
  // check is renamed "<file>.damaged-<UTC time>" with a logged error and a fresh store is made.
  // Null (with a logged error) only when no usable file can be had: the folder cannot be
  // written, another program holds the file locked, or the file comes from a newer build.
  // A row that does not fit the table (a foreign writer's NULL key, a key or type that is not
  // text or integer) is damage too. A value whose type code this build does not know is kept
  // under "<key>.damaged-<UTC time>" (logged) so that no later write of the key loses it.
  // `readOnly`: nothing is written to the file; the stored values are read, saves are off with
  // `savesOffReason` as the reason.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, bool readOnly = false,
                                           const std::string& savesOffReason = "");

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool HasPendingChanges() const override { return !pending_.empty() || pendingDeleteAll_; }
  std::string SavesOffReason() const override { return savesOffReason_; }

  const std::filesystem::path& file() const { return file_; }
  // The data folder's lock lives as long as the store that writes there.
  void HoldLock(std::unique_ptr<DataDirLock> lock) { lock_ = std::move(lock); }
  // Where a damaged file was moved at Open, if it was.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

 protected:
  bool Commit() override;

 private:
  SqliteStore(sqlite3* db, std::filesystem::path file, std::map<std::string, StoreValue> saved);
  const StoreValue* Find(const std::string& key) const;
  bool WritePending();

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  std::optional<std::filesystem::path> movedAside_;
  // The committed contents, read once at Open; reads never touch the disk.
  std::map<std::string, StoreValue> saved_;
  std::map<std::string, std::optional<StoreValue>> pending_;  // nullopt = deleted
  bool pendingDeleteAll_ = false;
  std::string savesOffReason_;
  bool savesOffReported_ = false;
  std::unique_ptr<DataDirLock> lock_;
};

// The store the game uses: the SQLite file "store.db" in `dataDir`, holding the folder's lock.
// When another game holds the lock, or the folder cannot be written, the file is opened
// read-only: the stored progress is played and saves are off (SavesOffReason() says why). When
// no file can be read at all, an in-memory store with saves off. Each case is logged.
std::unique_ptr<Store> OpenGameStore(const std::filesystem::path& dataDir);

}  // namespace engine
