// The shop's catalogue (items, offers, gem packs): read and checked.
#include "fuzz/FuzzSupport.h"
#include "game/progress/ShopData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  try {
    veloria::ShopData::LoadResource(veloria::fuzz::WriteInput(data, size, "ShopData.json").string());
  } catch (const std::exception&) {
  }
  return 0;
}
