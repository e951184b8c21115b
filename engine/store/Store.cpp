#include "engine/store/Store.h"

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
