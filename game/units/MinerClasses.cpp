#include "game/units/MinerClasses.h"

#include "engine/core/Templates.h"
#include "game/units/MineTemplate.h"
#include "game/units/Miner.h"

namespace veloria {

void RegisterSkirmishClasses() {
  Miner::RegisterClass();
}

void RegisterSkirmishTemplates(engine::TemplateRegistry& registry) {
  RegisterSkirmishClasses();
  RegisterMineTemplate(registry);
}

}  // namespace veloria
