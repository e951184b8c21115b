// A spell file: its class is checked when the folder loads, its fields when the spell is first
// made in a battle; both are driven here.
#include "engine/core/ContentFile.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"
#include "game/items/SpellTemplates.h"
#include "game/services/GameStartup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  static const bool classes = (veloria::RegisterGameClasses(), true);
  (void)classes;
  const auto path = veloria::fuzz::WriteInput(data, size, "spells/Fuzzed.json");
  try {
    engine::SceneRegistry scenes;
    engine::TemplateRegistry templates;
    veloria::SpellTemplates::LoadFolder(templates, path.parent_path());
    engine::World world;
    world.UseRegistries(scenes, templates);
    world.Instantiate("Spells/Fuzzed");
  } catch (const std::exception&) {
  }
  return 0;
}
