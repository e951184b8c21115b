// A unit file beside the real abstract bases it may extend: read, resolved and described.
#include "engine/core/ContentFile.h"
#include "engine/core/Templates.h"
#include "fuzz/FuzzSupport.h"
#include "game/services/GameStartup.h"
#include "game/units/UnitTemplates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  static const bool classes = (veloria::RegisterGameClasses(), true);
  (void)classes;
  static const std::string soldier = veloria::fuzz::ContentText("units/_Soldier.json");
  static const std::string zombie = veloria::fuzz::ContentText("units/_Zombie.json");
  try {
    std::vector<engine::ContentFile> files;
    files.push_back(engine::ContentFile::Parse(soldier, "units/_Soldier.json"));
    files.push_back(engine::ContentFile::Parse(zombie, "units/_Zombie.json"));
    files.push_back(engine::ContentFile::Parse(veloria::fuzz::Text(data, size), "units/Fuzzed.json"));
    engine::TemplateRegistry registry;
    veloria::UnitTemplates::LoadFiles(registry, files);
  } catch (const std::exception&) {
  }
  return 0;
}
