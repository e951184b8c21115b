// A unit file beside the real abstract bases it may extend: read, resolved and described.
#include "engine/core/ContentFile.h"
#include "engine/core/Templates.h"
#include "fuzz/FuzzSupport.h"
#include "game/services/GameStartup.h"
#include "game/units/UnitTemplates.h"

namespace {
// The bases are the real, unchanging content: parsed once, they are shared by every input (a
// parsed file is immutable), so each run parses only the fuzzed file. Parsing the bases anew for
// every input was most of this target's time.
const std::vector<engine::ContentFile>& Bases() {
  static const std::vector<engine::ContentFile> bases = [] {
    std::vector<engine::ContentFile> files;
    for (const char* name : {"units/_Soldier.json", "units/_Zombie.json"})
      files.push_back(engine::ContentFile::Parse(veloria::fuzz::ContentText(name), name));
    return files;
  }();
  return bases;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  static const bool classes = (veloria::RegisterGameClasses(), true);
  (void)classes;
  try {
    std::vector<engine::ContentFile> files = Bases();
    files.push_back(engine::ContentFile::Parse(veloria::fuzz::Text(data, size), "units/Fuzzed.json"));
    engine::TemplateRegistry registry;
    veloria::UnitTemplates::LoadFiles(registry, files);
  } catch (const std::exception&) {
  }
  return 0;
}
