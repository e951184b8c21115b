#include "game/battle/hooks/Services.h"

#include "engine/core/World.h"

namespace veloria {

void Services::Hooks::LoadLevel(const std::string& levelName, bool, float) {
  if (auto* world = engine::World::CurrentOrNull()) world->LoadScene(levelName);
}

std::string Services::Hooks::Localize(const std::string& term) { return term; }

}  // namespace veloria
