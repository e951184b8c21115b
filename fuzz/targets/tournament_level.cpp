// A tournament battle's level file, read where the game reads it: from a content folder of its
// own that holds only this file (the opponents' statues come from the real content, read first).
#include "engine/core/ContentFile.h"
#include "engine/core/Templates.h"
#include "fuzz/FuzzSupport.h"
#include "game/ai/personality/Personality.h"
#include "game/levels/tournament/TournamentLevel.h"
#include "game/services/GameStartup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  static const bool ready = (veloria::RegisterGameClasses(), veloria::Personalities::All(), true);
  (void)ready;
  const auto path = veloria::fuzz::WriteInput(data, size, "content/levels/tournament/TournamentLevel1.json");
  engine::SetContentRoot(path.parent_path().parent_path().parent_path());
  try {
    engine::TemplateRegistry registry;
    veloria::RegisterTournamentTemplates(registry);
  } catch (const std::exception&) {
  }
  engine::SetContentRoot(std::nullopt);
  return 0;
}
