/*
 * Loads a SQLite table of typed key-value rows into memory, serves reads from there and writes
 * changes back in one transaction. TryOpen() checks and reads the file, Open() decides what to do
 * with a damaged one, and Commit() sends the pending map to disk before updating the in-memory
 * copy. OpenGameStore() ties this to the folder lock: a writable store if the lock is held and the
 * file opens, otherwise a read-only one or a store in memory.
 */
#include "engine/store/SqliteStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <ctime>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/DataDir.h"
#include "engine/store/MemoryStore.h"

namespace engine {
namespace {

// The difference decides the file's fate: in a writable open, DAMAGED makes Open() move the file
// away and start afresh, while UNUSABLE leaves it where it is.
enum class OpenStatus { OK, DAMAGED, UNUSABLE };

struct OpenResult {
  OpenStatus status = OpenStatus::UNUSABLE;
  // Set only when status is OK; the receiver then owns the connection and must close it.
  sqlite3* db = nullptr;
  std::map<std::string, StoreValue> saved;
  std::string reason;
};

bool IsDamage(int code) {
  // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
  // 267 & 0xff is 11, SQLITE_CORRUPT.
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenResult Fail(OpenResult& r, int code, const std::string& what) {
  r.status = IsDamage(code) ? OpenStatus::DAMAGED : OpenStatus::UNUSABLE;
  // The message belongs to the connection, so it is copied before the close. A failed open usually
  // still leaves a handle that has to be closed; without one the text comes from the code alone.
  r.reason = what + ": " + (r.db ? sqlite3_errmsg(r.db) : sqlite3_errstr(code));
  if (r.db) sqlite3_close_v2(r.db);
  r.db = nullptr;
  r.saved.clear();
  return std::move(r);
}

// Runs one statement and hands each row to `row`; returns the SQLite result code.
template <typename RowFn>
int Query(sqlite3* db, const char* sql, RowFn&& row) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  // A failed prepare leaves no statement, so there is nothing to finalize.
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
  sqlite3_finalize(stmt);
  // SQLITE_DONE is the normal end of the rows and is turned into SQLITE_OK, so callers compare
  // with a single value.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }


constexpr const char* DAMAGED_SUFFIX = ".damaged-";  // the start of Store::DamagedSuffix()

OpenResult TryOpen(const std::filesystem::path& file, bool readOnly) {
  OpenResult r;
  int rc = sqlite3_open_v2(file.c_str(), &r.db,
                           readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(r, rc, "cannot open");
  // Waits up to two seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(r.db, 2000);

  // The first read of the header: garbage in the file shows up here as "not a database".
  std::string integrity;
  // The argument stops the check at the first problem; a sound database answers with the single
  // row "ok".
  rc = Query(r.db, "PRAGMA integrity_check(1)", [&](sqlite3_stmt* s) {
    if (integrity.empty()) integrity = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  });
  if (rc != SQLITE_OK) return Fail(r, rc, "integrity check");
  if (integrity != "ok") {
    sqlite3_close_v2(r.db);
    r.db = nullptr;
    r.status = OpenStatus::DAMAGED;
    r.reason = "integrity check: " + integrity;
    return r;
  }
  // WAL keeps the old state readable until a commit is complete; FULL syncs at every commit
  // so that a finished Save() survives a power cut, not just a killed process.
  if (!readOnly) {
    rc = Exec(r.db, "PRAGMA journal_mode=WAL");
    if (rc != SQLITE_OK) return Fail(r, rc, "journal mode");
    rc = Exec(r.db, "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return Fail(r, rc, "synchronous mode");
  }

  int version = 0;
  rc = Query(r.db, "PRAGMA user_version", [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); });
  if (rc != SQLITE_OK) return Fail(r, rc, "schema version");
  // Reported as UNUSABLE rather than DAMAGED so that Open() does not move a newer build's file
  // away.
  if (version > SqliteStore::SCHEMA_VERSION) {
    sqlite3_close_v2(r.db);
    r.db = nullptr;
    r.status = OpenStatus::UNUSABLE;
    r.reason = "it was written by a newer version of the game (layout " + std::to_string(version) + ")";
    return r;
  }
  if (version < SqliteStore::SCHEMA_VERSION && readOnly) {
    r.status = OpenStatus::OK;  // nothing stored yet, and nothing may be created
    return r;
  }
  if (version < SqliteStore::SCHEMA_VERSION) {
    // The table and the version number are set in one transaction, so an interrupted start cannot
    // leave one without the other. The value column has no declared type, so SQLite keeps
    // integers, doubles and texts as they are bound.
    std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
        " WITHOUT ROWID;"
        "PRAGMA user_version=" + std::to_string(SqliteStore::SCHEMA_VERSION) + ";COMMIT;";
    rc = Exec(r.db, sql.c_str());
    if (rc != SQLITE_OK) return Fail(r, rc, "creating the table");
  }

  std::vector<std::string> unknownTypes;
  std::string misfit;
  rc = Query(r.db, "SELECT key, type, value FROM kv", [&](sqlite3_stmt* s) {
    // The callback cannot stop the query, so after the first bad row the remaining ones are
    // skipped here.
    if (!misfit.empty()) return;
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
      misfit = "a row whose key is not a text or whose type is not an integer";
      return;
    }
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    switch (sqlite3_column_int64(s, 1)) {
      case static_cast<int>(StoreValue::Type::INT):
        r.saved[key] = StoreValue::Int(sqlite3_column_int64(s, 2));
        break;
      case static_cast<int>(StoreValue::Type::FLOAT):
        r.saved[key] = StoreValue::Float(sqlite3_column_double(s, 2));
        break;
      case static_cast<int>(StoreValue::Type::TEXT): {
        // The text is fetched before its length, because fetching may convert the value and the
        // byte count must describe the converted form. A NULL value yields a null pointer and is
        // read as an empty text.
        const unsigned char* text = sqlite3_column_text(s, 2);
        int bytes = sqlite3_column_bytes(s, 2);
        r.saved[key] = StoreValue::Text(text ? std::string(reinterpret_cast<const char*>(text), bytes) : "");
        break;
      }
      default:
        // Keys already set aside by an earlier run are passed over, or they would be renamed again
        // at each start. The others are just collected, since changing the table during its own
        // SELECT could make a row show up twice or not at all.
        if (key.find(DAMAGED_SUFFIX) == std::string::npos) unknownTypes.push_back(key);
    }
  });
  if (rc != SQLITE_OK) return Fail(r, rc, "reading the values");
  if (!misfit.empty()) {
    sqlite3_close_v2(r.db);
    r.db = nullptr;
    r.saved.clear();
    r.status = OpenStatus::DAMAGED;
    r.reason = "the table holds " + misfit;
    return r;
  }
  for (const std::string& key : unknownTypes) {
    if (readOnly) {
      Log::Warning("Store: key \"" + key + "\" has a value type this version does not know; it is not read");
      continue;
    }
    const std::string aside = key + Store::DamagedSuffix();
    sqlite3_stmt* move = nullptr;
    // OR IGNORE leaves the row alone if the new key is already taken; the step still succeeds
    // then, so the change count below is what proves the move.
    bool moved = sqlite3_prepare_v2(r.db, "UPDATE OR IGNORE kv SET key = ?2 WHERE key = ?1", -1, &move, nullptr) ==
                 SQLITE_OK;
    if (moved) {
      // SQLITE_STATIC means SQLite does not copy the bytes; `key` and `aside` both outlive the
      // statement.
      sqlite3_bind_text(move, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(move, 2, aside.data(), static_cast<int>(aside.size()), SQLITE_STATIC);
      moved = sqlite3_step(move) == SQLITE_DONE && sqlite3_changes(r.db) == 1;
    }
    sqlite3_finalize(move);
    if (moved)
      Log::Warning("Store: key \"" + key + "\" has a value type this version does not know; it was kept as \"" +
                   aside + "\" and the key starts empty");
    else
      Log::Error("Store: key \"" + key + "\" has a value type this version does not know and cannot be kept aside: " +
                 sqlite3_errmsg(r.db));
  }
  r.status = OpenStatus::OK;
  return r;
}


// Renames the file (and its WAL and shared-memory companions, which belong to the old file and
// must not be replayed into the fresh one) to a name that does not exist yet.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
  std::string base = file.string() + Store::DamagedSuffix();
  std::filesystem::path aside = base;
  // Looks for a free name so that an earlier damaged file is not overwritten: the plain suffix,
  // then the same with -1, -2 and so on.
  for (int n = 1; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    Log::Error("Store file " + file.string() + " is damaged and cannot be moved to " + aside.string() +
               ": " + ec.message());
    return std::nullopt;
  }
  // SQLite finds these by adding the suffix to the database's name, so they take the new name plus
  // the same suffix and stay paired with the moved file.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path companion = file.string() + suffix;
    if (std::filesystem::exists(companion)) std::filesystem::rename(companion, aside.string() + suffix, ec);
  }
  return aside;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, bool readOnly,
                                               const std::string& savesOffReason) {
  OpenResult r = TryOpen(file, readOnly);
  std::optional<std::filesystem::path> aside;
  // A read-only open must not rename anything, so there a damaged file ends in nullptr below.
  if (r.status == OpenStatus::DAMAGED && !readOnly) {
    aside = MoveAside(file);
    if (!aside) return nullptr;
    Log::Error("Store file " + file.string() + " is damaged (" + r.reason + "); it was moved to " +
               aside->string() + " and a fresh store was started in " + file.string());
    // The path is free now, so this second attempt creates a new file. It is not repeated: another
    // failure returns nullptr.
    r = TryOpen(file, readOnly);
  }
  if (r.status != OpenStatus::OK) {
    Log::Error("Store file " + file.string() + " cannot be used: " + r.reason);
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(r.db, file, std::move(r.saved)));
  store->movedAside_ = aside;
  // Commit() takes a non-empty reason as the sign that saving is off, so an empty argument is
  // replaced by a general text.
  if (readOnly) store->savesOffReason_ = savesOffReason.empty() ? "the store is open read-only" : savesOffReason;
  return store;
}

SqliteStore::SqliteStore(sqlite3* db, std::filesystem::path file, std::map<std::string, StoreValue> saved)
    : db_(db), file_(std::move(file)), saved_(std::move(saved)) {}

SqliteStore::~SqliteStore() {
  // Closing does not save; pending changes are lost with the object, so Save() has to come first.
  if (HasPendingChanges()) Log::Warning("Store: closing " + file_.string() + " with unsaved changes");
  sqlite3_close_v2(db_);
}

// Pending entries come first, then a pending DeleteAll, then the saved copy. The result points
// into one of the maps, so it must be used before the next change or commit.
const StoreValue* SqliteStore::Find(const std::string& key) const {
  if (auto p = pending_.find(key); p != pending_.end()) return p->second ? &*p->second : nullptr;
  if (pendingDeleteAll_) return nullptr;
  auto s = saved_.find(key);
  return s == saved_.end() ? nullptr : &s->second;
}

bool SqliteStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }
int SqliteStore::GetInt(const std::string& key, int d) const { return ValueAsInt(Find(key), d); }
float SqliteStore::GetFloat(const std::string& key, float d) const { return ValueAsFloat(Find(key), d); }
std::string SqliteStore::GetString(const std::string& key, const std::string& d) const {
  return ValueAsString(Find(key), d);
}

void SqliteStore::SetInt(const std::string& key, int value) {
  Touch();
  pending_[key] = StoreValue::Int(value);
}
// A float is kept as the double of the same value, so it reads back bit for bit.
void SqliteStore::SetFloat(const std::string& key, float value) {
  Touch();
  pending_[key] = StoreValue::Float(value);
}
void SqliteStore::SetString(const std::string& key, const std::string& value) {
  Touch();
  pending_[key] = StoreValue::Text(value);
}
void SqliteStore::DeleteKey(const std::string& key) {
  Touch();
  // Dropping the pending entry instead would let the saved value show through again, and Commit()
  // would not know to delete the row.
  pending_[key] = std::nullopt;
}
void SqliteStore::DeleteAll() {
  Touch();
  pending_.clear();
  pendingDeleteAll_ = true;
}

// Writes the changes in one transaction. On failure it may return with the transaction still open:
// Commit() reads the error text and then rolls back.
bool SqliteStore::WritePending() {
  // IMMEDIATE takes the write lock at the start, so a busy database fails here and not halfway
  // through the changes.
  if (Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return false;
  // This must come before the loop, or it would erase values set after DeleteAll().
  if (pendingDeleteAll_ && Exec(db_, "DELETE FROM kv") != SQLITE_OK) return false;

  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  bool ok = sqlite3_prepare_v2(db_,
                               "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                               -1, &upsert, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &erase, nullptr) == SQLITE_OK;
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    const std::string& key = it->first;
    sqlite3_stmt* stmt = it->second ? upsert : erase;
    // A statement that has been stepped must be reset before new values can be bound to it.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto& value = it->second) {
      // The enumerator's number goes into the file and TryOpen() switches on it, so renumbering
      // the types would make existing files misread.
      sqlite3_bind_int(stmt, 2, static_cast<int>(value->type));
      switch (value->type) {
        case StoreValue::Type::INT: sqlite3_bind_int64(stmt, 3, value->intValue); break;
        case StoreValue::Type::FLOAT: sqlite3_bind_double(stmt, 3, value->floatValue); break;
        case StoreValue::Type::TEXT:
          sqlite3_bind_text(stmt, 3, value->textValue.data(), static_cast<int>(value->textValue.size()),
                            SQLITE_STATIC);
          break;
      }
    }
    ok = sqlite3_step(stmt) == SQLITE_DONE;
  }
  sqlite3_finalize(upsert);
  sqlite3_finalize(erase);
  return ok && Exec(db_, "COMMIT") == SQLITE_OK;
}

bool SqliteStore::Commit() {
  if (!HasPendingChanges()) return true;
  if (!savesOffReason_.empty()) {
    if (!savesOffReported_)
      Log::Error("Store: progress is not saved because " + savesOffReason_ + "; it is kept for this run only");
    savesOffReported_ = true;
    return false;
  }
  if (!WritePending()) {
    // Copied first, because a ROLLBACK would replace the connection's error text.
    std::string reason = sqlite3_errmsg(db_);
    // Autocommit is on when no transaction is open, either because BEGIN failed or because SQLite
    // has already rolled back by itself; a ROLLBACK would then be an error.
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    Log::Error("Store: saving to " + file_.string() + " failed (" + reason +
               "); the changes are kept and will be written by the next save");
    return false;
  }
  // The copy in memory follows only after COMMIT has succeeded, so saved_ does not claim values
  // the file lacks.
  if (pendingDeleteAll_) saved_.clear();
  for (auto& [key, value] : pending_) {
    if (value) saved_[key] = std::move(*value);
    else saved_.erase(key);
  }
  pending_.clear();
  pendingDeleteAll_ = false;
  return true;
}

namespace {
// `why` must not be empty, since MemoryStore treats an empty reason as saving being on.
std::unique_ptr<Store> MemoryOnly(const std::string& why) {
  Log::Error("Store: " + why + "; progress of this run is kept in memory only and will not be saved");
  auto store = std::make_unique<MemoryStore>();
  store->SetSavesOff(why);
  return store;
}
}  // namespace

std::unique_ptr<Store> OpenGameStore(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / STORE_FILE_NAME;
  std::unique_ptr<DataDirLock> lock;
  std::string why;
  const DataDirLock::Result claim = DataDirLock::Acquire(dataDir, lock, why);
  if (claim == DataDirLock::Result::HELD) {
    if (auto store = SqliteStore::Open(file)) {
      // The store takes the lock over; left in the local variable it would be released on return.
      store->HoldLock(std::move(lock));
      return store;
    }
    // A file we may write that still cannot be opened (a newer build's, one that cannot be
    // moved aside) is not read either: reading would leave journal files beside it.
    if (::access(dataDir.c_str(), W_OK) == 0 && ::access(file.c_str(), W_OK) == 0) {
      return MemoryOnly("the store file " + file.string() + " cannot be used");
    }
    why = "the data folder " + dataDir.string() + " cannot be written";
  } else if (claim == DataDirLock::Result::UNAVAILABLE) {
    // The `why` on the right still holds the text from Acquire(), which ends up in the brackets.
    why = "the data folder " + dataDir.string() + " cannot be written (" + why + ")";
  }
  // Another game on this folder, or a folder we cannot write: play what is stored, save nothing.
  std::error_code ec;
  // A read-only open cannot create the file, so a missing one goes straight to the store in
  // memory.
  if (std::filesystem::exists(file, ec)) {
    if (auto store = SqliteStore::Open(file, true, why)) {
      Log::Error("Store: " + why + "; the stored progress is played but nothing will be saved");
      return store;
    }
  }
  return MemoryOnly(why);
}

}  // namespace engine
