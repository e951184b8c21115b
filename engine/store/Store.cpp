#include "engine/store/Store.h"

#include "engine/store/MemoryStore.h"

namespace engine {
namespace {
std::unique_ptr<Store>& Current() {
  static std::unique_ptr<Store> store = std::make_unique<MemoryStore>();
  return store;
}
}  // namespace

Store& Store::Instance() { return *Current(); }

void Store::SetInstance(std::unique_ptr<Store> store) {
  Current() = store ? std::move(store) : std::make_unique<MemoryStore>();
}

}  // namespace engine
