// The one list of the level classes a level record may name ("levelClass"). It is filled before
// the first record is read, so a record naming a class the game lacks is refused at load.
#pragma once

namespace engine {
class TemplateRegistry;
}

namespace veloria {

// Registers every level class with LevelClasses (once; later calls do nothing).
void RegisterLevelClasses();
// The templates only the level classes use (the boss level's statue, the tournament's levels
// and its opponents' statues).
void RegisterLevelArt(engine::TemplateRegistry& registry);

}  // namespace veloria
