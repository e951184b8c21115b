// A sound recipe (layers of noise and oscillators): read and checked.
#include "engine/audio/synth/SoundRecipe.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  try {
    engine::LoadSoundRecipe(veloria::fuzz::WriteInput(data, size, "Sound.json").string());
  } catch (const std::exception&) {
  }
  return 0;
}
