// Registers the economy and skirmish classes with the content loaders: the unit classes
// "Miner", "Statue", "MainStatue", "Barricade" and "Bladekin", the effect classes their
// effects use, and the mine's template "Gold". Run before the unit and effect folders load.
#pragma once

namespace engine {
class TemplateRegistry;
}

namespace veloria {

void RegisterSkirmishClasses();
// The same, and the mine's template in `registry` (the global registry when none is given).
void RegisterSkirmishTemplates(engine::TemplateRegistry& registry);

}  // namespace veloria
