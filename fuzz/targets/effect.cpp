// An effect file (particles, lines, sounds of a hit or a spell): read and checked.
#include "engine/core/ContentFile.h"
#include "engine/core/Templates.h"
#include "fuzz/FuzzSupport.h"
#include "game/services/GameStartup.h"
#include "game/units/EffectTemplates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  static const bool classes = (veloria::RegisterGameClasses(), true);
  (void)classes;
  try {
    std::vector<engine::ContentFile> files;
    files.push_back(engine::ContentFile::Parse(veloria::fuzz::Text(data, size), "effects/Fuzzed.json"));
    engine::TemplateRegistry registry;
    veloria::EffectTemplates::LoadFiles(registry, files);
  } catch (const std::exception&) {
  }
  return 0;
}
