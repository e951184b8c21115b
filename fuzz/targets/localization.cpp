// A file of translated terms: read and checked; a refused file leaves the table as it was.
#include "engine/text/Localization.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  const auto path = veloria::fuzz::WriteInput(data, size, "localization/terms.json");
  try {
    engine::Localization::LoadFolder(path.parent_path());
  } catch (const std::exception&) {
  }
  return 0;
}
