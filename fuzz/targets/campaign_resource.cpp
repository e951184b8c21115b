// The campaign's difficulty modifiers file: read and checked.
#include "fuzz/FuzzSupport.h"
#include "game/progress/CampaignData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  try {
    veloria::CampaignData::ReadResource(veloria::fuzz::WriteInput(data, size, "CampaignData.json").string());
  } catch (const std::exception&) {
  }
  return 0;
}
