#include "game/services/GameStartup.h"

#include "engine/core/Templates.h"
#include "game/battle/BattleScenes.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/controls/BattleControls.h"
#include "game/modes/nights/NightMode.h"
#include "game/screens/MenuScenes.h"
#include "game/services/GameHooks.h"
#include "game/services/GameServices.h"
#include "game/units/ArcherClasses.h"
#include "game/units/MinerClasses.h"
#include "game/units/SoldierClasses.h"
#include "game/units/UndeadClasses.h"
#include "game/units/UnitContent.h"

namespace veloria {

void RegisterGameClasses() {
  RegisterSkirmishClasses();
  RegisterArcherClasses();
  RegisterSpecialUnitClasses();
  RegisterUndeadClasses();
}

void RegisterGame() {
  static bool registered = false;
  static GameHooks hooks;
  static GameServices services;
  BattleHooks::Set(&hooks);
  Services::Set(&services);
  if (registered) return;
  registered = true;
  engine::TemplateRegistry& templates = engine::TemplateRegistry::Global();
  // Unit and effect classes first: the content files name them.
  RegisterGameClasses();
  RegisterSkirmishTemplates(templates);
  LoadUnitContent(templates);
  RegisterBattleScenes();
  RegisterControlledBattleScene();
  RegisterNightTemplates(templates);
  RegisterNightScenes();
  RegisterMenuScenes();
}

}  // namespace veloria
