// A level file as a designer (or a mod) might write it: read and checked, never a crash.
#include "engine/core/ContentFile.h"
#include "fuzz/FuzzSupport.h"
#include "game/battle/LevelData.h"
#include "game/services/GameStartup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  static const bool classes = (veloria::RegisterGameClasses(), true);  // the level classes a file may name
  (void)classes;
  try {
    veloria::LoadLevelFile(veloria::fuzz::WriteInput(data, size, "Level1.json"));
  } catch (const std::exception&) {
    // A refused file is the expected answer; the message names the file and field.
  }
  return 0;
}
