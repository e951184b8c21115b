// The palettes file: read and checked.
#include "engine/anim/Palette.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  engine::PaletteSet set;
  std::string error;
  // Refusing the text is a normal outcome; only a refusal that leaves `error` empty stops the run,
  // as callers need a reason.
  if (!set.LoadText(veloria::fuzz::Text(data, size), "palettes.json", error) && error.empty())
    veloria::fuzz::Fail("a refused palette file without a reason");
  return 0;
}
