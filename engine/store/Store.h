// The persistent key-value store of integers, floats and texts that every progress record
// lives in. Writes are kept in memory until Save(), which writes them in one transaction:
// a kill at any moment leaves either the previous or the new state on disk.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Store {
 public:
  virtual ~Store() = default;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Writes every pending change in one transaction. False (and a log line) on failure; the
  // changes stay pending so that a later Save() can retry. Inside a StoreBatch the write waits
  // for the outermost batch to end, so that one event is one transaction.
  bool Save();
  // Changes that no save has written yet (a failed save, an open batch, saves switched off).
  virtual bool HasPendingChanges() const = 0;
  // Why this store cannot write (a read-only folder, another game on the same folder); empty
  // when saves work. Its Save() then keeps the changes in memory and answers false.
  virtual std::string SavesOffReason() const { return ""; }

  // Keeps the current text of `key` under "<key>.damaged-<UTC time>" (written with the next
  // save, so no later write of the key can lose it) and answers that name. A reader calls it
  // when the text does not parse or holds wrongly typed fields.
  std::string KeepAside(const std::string& key);
  // ".damaged-<UTC time>": the suffix of everything kept aside, keys and files alike.
  static std::string DamagedSuffix();

  // Changes with every write to any store, so that a reader may keep what it parsed from a
  // value until the revision moves.
  uint64_t revision() const { return revision_; }

  // The store the game uses. Until Open... is called this is an in-memory store.
  static Store& Instance();
  static void SetInstance(std::unique_ptr<Store> store);

 protected:
  Store();
  // The transaction itself.
  virtual bool Commit() = 0;
  // Every setter calls it.
  void Touch();

 private:
  uint64_t revision_ = 0;
};

// Every Save() made while one of these lives joins one transaction, written when the outermost
// one ends. Scopes nest. The end of a battle (level, time, points, gems, notices) runs inside
// one, so a kill leaves all of it or none.
class StoreBatch {
 public:
  StoreBatch();
  ~StoreBatch();
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

  static bool Active();
  // Called by Store::Save() inside a batch.
  static void Defer();
};

}  // namespace engine
