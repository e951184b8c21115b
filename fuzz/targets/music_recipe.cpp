// A music recipe (instruments, sections, the arrangement): read and checked.
#include "engine/audio/synth/MusicRecipe.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  try {
    engine::LoadMusicRecipe(veloria::fuzz::WriteInput(data, size, "Music.json").string());
  } catch (const std::exception&) {
  }
  return 0;
}
