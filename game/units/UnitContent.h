// Everything the unit side registers at start-up: the "HealthBarCanvas" template, the effect
// templates of content/effects, the unit templates of content/units and the battle items'
// spell templates of content/spells. The classes those files
// name (unit types, effect kinds) must be registered before.
#pragma once

namespace engine {
class TemplateRegistry;
}

namespace veloria {

// Throws engine::ContentError naming the file and field of the first bad datum.
void LoadUnitContent(engine::TemplateRegistry& registry);

}  // namespace veloria
