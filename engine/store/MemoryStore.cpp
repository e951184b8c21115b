/*
 * Keeps committed values in one map and changes since the last commit in another, and answers
 * reads from both. Setters and deletions touch just the pending side; Commit() folds it into the
 * saved map and empties it.
 */
#include "engine/store/MemoryStore.h"

#include "engine/core/Log.h"

namespace engine {

// Looks at the newest information first: a pending entry wins, then a pending DeleteAll hides the
// saved values. After DeleteAll() and SetInt("a", 1), "a" is found and a saved "b" is not.
const StoreValue* MemoryStore::Find(const std::string& key) const {
  if (auto p = pending_.find(key); p != pending_.end()) return p->second ? &*p->second : nullptr;
  if (pendingDeleteAll_) return nullptr;
  auto s = saved_.find(key);
  return s == saved_.end() ? nullptr : &s->second;
}

bool MemoryStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }
int MemoryStore::GetInt(const std::string& key, int d) const { return ValueAsInt(Find(key), d); }
float MemoryStore::GetFloat(const std::string& key, float d) const { return ValueAsFloat(Find(key), d); }
std::string MemoryStore::GetString(const std::string& key, const std::string& d) const {
  return ValueAsString(Find(key), d);
}

void MemoryStore::SetInt(const std::string& key, int value) {
  Touch();
  pending_[key] = StoreValue::Int(value);
}
void MemoryStore::SetFloat(const std::string& key, float value) {
  Touch();
  pending_[key] = StoreValue::Float(value);
}
void MemoryStore::SetString(const std::string& key, const std::string& value) {
  Touch();
  pending_[key] = StoreValue::Text(value);
}
void MemoryStore::DeleteKey(const std::string& key) {
  Touch();
  pending_[key] = std::nullopt;
}
void MemoryStore::DeleteAll() {
  Touch();
  pending_.clear();
  pendingDeleteAll_ = true;
}

bool MemoryStore::Commit() {
  // With saving off, this succeeds when nothing is pending and otherwise fails, leaving the
  // changes readable.
  if (!savesOffReason_.empty()) return !HasPendingChanges();  // said once when the store was chosen
  if (failSaves_) {
    Log::Error("Store: save failed (simulated), changes kept for the next save");
    return false;
  }
  if (pendingDeleteAll_) saved_.clear();
  for (auto& [key, value] : pending_) {
    if (value) saved_[key] = *value;
    else saved_.erase(key);
  }
  pending_.clear();
  pendingDeleteAll_ = false;
  ++saveCount_;
  return true;
}

}  // namespace engine
