// Effect templates from content/effects/*.json: each file is the template "Effects/<file name>"
// built by the effect class it names ("TickText", "Blood", "SelectionRing", or one that another
// module registers). Also registers "HealthBarCanvas", the bar every unit carries.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ContentFile.h"
#include "engine/core/Templates.h"
#include "engine/render/VectorShape.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class EffectTemplates {
 public:
  // Reads the class's designer values from the file and fills the object. Must read every
  // field it accepts (the reader reports unknown ones).
  using Builder = std::function<void(engine::SceneObject&, engine::ContentReader&)>;
  static void RegisterClass(const std::string& className, Builder builder);

  static void LoadFolder(engine::TemplateRegistry& registry, const std::filesystem::path& folder = {});
  static void LoadFiles(engine::TemplateRegistry& registry, const std::vector<engine::ContentFile>& files);
  static void RegisterHealthBar(engine::TemplateRegistry& registry);
  // A colour field, [r, g, b] or [r, g, b, a]; `fallback` when absent.
  static engine::Color ReadColor(engine::ContentReader& r, const std::string& field, engine::Color fallback);
};

}  // namespace veloria
