// The spell templates "Spells/<name>" of content/spells: each file names its spell class, its
// item and its active time, and may set the class's own numbers.
#pragma once

#include <filesystem>

namespace engine {
class TemplateRegistry;
}

namespace veloria {

namespace SpellTemplates {
// Throws engine::ContentError naming the file and field of the first bad datum.
void LoadFolder(engine::TemplateRegistry& registry, const std::filesystem::path& folder = {});
}  // namespace SpellTemplates

}  // namespace veloria
