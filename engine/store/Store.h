// The persistent key-value store of integers, floats and texts that every progress record
// lives in. Writes are kept in memory until Save(), which writes them in one transaction:
// a kill at any moment leaves either the previous or the new state on disk.
#pragma once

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
  // changes stay pending so that a later Save() can retry.
  virtual bool Save() = 0;

  // The store the game uses. Until Open... is called this is an in-memory store.
  static Store& Instance();
  static void SetInstance(std::unique_ptr<Store> store);
};

}  // namespace engine
