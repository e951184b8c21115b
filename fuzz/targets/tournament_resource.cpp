// The tournament's table of avatars and round levels: read and checked.
#include "fuzz/FuzzSupport.h"
#include "game/progress/TournamentData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  try {
    veloria::TournamentData::ReadResource(veloria::fuzz::WriteInput(data, size, "TournamentData.json").string());
  } catch (const std::exception&) {
  }
  return 0;
}
