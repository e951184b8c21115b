// The night-survival file (the level, the night's clock, the waves), read where the game reads
// it: from a content folder of its own that holds only this file.
#include "engine/core/ContentFile.h"
#include "engine/core/Templates.h"
#include "fuzz/FuzzSupport.h"
#include "game/modes/nights/NightMode.h"
#include "game/services/GameStartup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  static const bool classes = (veloria::RegisterGameClasses(), true);
  (void)classes;
  const auto path = veloria::fuzz::WriteInput(data, size, "content/nights/EndlessRotlings.json");
  engine::SetContentRoot(path.parent_path().parent_path());
  try {
    engine::TemplateRegistry registry;
    veloria::RegisterNightTemplates(registry);
  } catch (const std::exception&) {
  }
  engine::SetContentRoot(std::nullopt);
  return 0;
}
