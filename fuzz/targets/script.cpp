// A script for the scripted player (--script): read and checked line by line.
#include "app/script/ScriptPlayer.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  veloria::app::ScriptPlayer player;
  if (!player.LoadText(std::string(veloria::fuzz::Text(data, size))) && player.failureMessage().empty())
    veloria::fuzz::Fail("a refused script without a reason");
  return 0;
}
