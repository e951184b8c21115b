/*
 * Keeps its own changes in a map and passes reads of untouched keys to the base store, which it
 * never writes to. Own() decides which side answers.
 */
#include "engine/store/OverlayStore.h"

namespace engine {

OverlayStore::OverlayStore(std::unique_ptr<Store> base) : base_(std::move(base)) {}

// The two levels matter: nullptr means the key was not touched here and the base may answer, while
// an empty optional means it was deleted here and the base must not be asked.
const std::optional<StoreValue>* OverlayStore::Own(const std::string& key) const {
  auto it = own_.find(key);
  return it == own_.end() ? nullptr : &it->second;
}

bool OverlayStore::HasKey(const std::string& key) const {
  if (const auto* own = Own(key)) return own->has_value();
  return !baseHidden_ && base_ && base_->HasKey(key);
}

int OverlayStore::GetInt(const std::string& key, int d) const {
  if (const auto* own = Own(key)) return ValueAsInt(own->has_value() ? &**own : nullptr, d);
  // A null base is allowed and behaves like an empty store.
  return !baseHidden_ && base_ ? base_->GetInt(key, d) : d;
}

float OverlayStore::GetFloat(const std::string& key, float d) const {
  if (const auto* own = Own(key)) return ValueAsFloat(own->has_value() ? &**own : nullptr, d);
  return !baseHidden_ && base_ ? base_->GetFloat(key, d) : d;
}

std::string OverlayStore::GetString(const std::string& key, const std::string& d) const {
  if (const auto* own = Own(key)) return ValueAsString(own->has_value() ? &**own : nullptr, d);
  return !baseHidden_ && base_ ? base_->GetString(key, d) : d;
}

void OverlayStore::SetInt(const std::string& key, int value) {
  Touch();
  own_[key] = StoreValue::Int(value);
}

void OverlayStore::SetFloat(const std::string& key, float value) {
  Touch();
  own_[key] = StoreValue::Float(value);
}

void OverlayStore::SetString(const std::string& key, const std::string& value) {
  Touch();
  own_[key] = StoreValue::Text(value);
}

void OverlayStore::DeleteKey(const std::string& key) {
  Touch();
  own_[key] = std::nullopt;
}

void OverlayStore::DeleteAll() {
  Touch();
  own_.clear();
  // The flag is never reset; keys set later are visible again because own_ is consulted first.
  baseHidden_ = true;
}

}  // namespace engine
