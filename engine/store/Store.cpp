#include "engine/store/Store.h"

#include <ctime>

#include "engine/store/MemoryStore.h"

namespace engine {
namespace {
std::unique_ptr<Store>& Current() {
  static std::unique_ptr<Store> store = std::make_unique<MemoryStore>();
  return store;
}

// One counter for every store, so that a new store never repeats an old store's revision.
uint64_t nextRevision = 0;

struct BatchState {
  int depth = 0;
  bool deferred = false;
};
BatchState& Batch() {
  static BatchState state;
  return state;
}
}  // namespace

Store::Store() : revision_(++nextRevision) {}
void Store::Touch() { revision_ = ++nextRevision; }

bool Store::Save() {
  if (StoreBatch::Active()) {
    StoreBatch::Defer();
    return true;
  }
  return Commit();
}

std::string Store::DamagedSuffix() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
  return std::string(".damaged-") + buffer;
}

std::string Store::KeepAside(const std::string& key) {
  const std::string text = GetString(key);
  const std::string base = key + DamagedSuffix();
  std::string aside = base;
  // Two damaged texts in one second each get their own key; the same text is kept once.
  for (int n = 1; HasKey(aside); ++n) {
    if (GetString(aside) == text) return aside;
    aside = base + "-" + std::to_string(n);
  }
  SetString(aside, text);
  return aside;
}

Store& Store::Instance() { return *Current(); }

void Store::SetInstance(std::unique_ptr<Store> store) {
  Current() = store ? std::move(store) : std::make_unique<MemoryStore>();
}

StoreBatch::StoreBatch() { ++Batch().depth; }

StoreBatch::~StoreBatch() {
  BatchState& b = Batch();
  if (--b.depth > 0 || !b.deferred) return;
  b.deferred = false;
  Store::Instance().Save();
}

bool StoreBatch::Active() { return Batch().depth > 0; }
void StoreBatch::Defer() { Batch().deferred = true; }

}  // namespace engine
