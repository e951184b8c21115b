/*
 * Ties the level class names used in level records to code that attaches the matching class to a
 * scene object, and passes on the registry for the templates those levels need. Registration only
 * stores the functions; a level component is made when one of them is called.
 */
#include "game/levels/LevelClassRegistry.h"

#include "engine/core/SceneObject.h"
#include "game/battle/LevelData.h"
#include "game/levels/ambush/AmbushLevel.h"
#include "game/levels/ambush/LastAmbushLevel.h"
#include "game/levels/boss/GiantBossLevel.h"
#include "game/levels/boss/GiantBossStatue.h"
#include "game/levels/arena/ArenaLevel.h"
#include "game/levels/counter/BladekinCounterLevel.h"
#include "game/levels/tournament/SuperDeathMatchLevel.h"
#include "game/levels/tournament/TournamentLevel.h"
#include "game/levels/tutorial/Tutorial.h"
#include "game/modes/nights/EndlessRotlings.h"

namespace veloria {

namespace {
template <class T>
void Add(const char* name) {
  // T must derive from Level, since the new component is returned as a Level reference.
  LevelClasses::Register(name, [](engine::SceneObject& o) -> Level& { return o.AddComponent<T>(); });
}
}  // namespace

void RegisterLevelClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // These strings are what records must spell exactly; they are not derived from the C++ names, so
  // renaming a class leaves the records valid.
  Add<Tutorial>("Tutorial");
  Add<AmbushLevel>("AmbushLevel");
  Add<LastAmbushLevel>("LastAmbushLevel");
  Add<GiantBossLevel>("GiantBossLevel");
  Add<BladekinCounterLevel>("BladekinCounterLevel");
  Add<ArenaLevel>("ArenaLevel");
  Add<TournamentLevel>("TournamentLevel");
  Add<SuperDeathMatchLevel>("SuperDeathMatchLevel");
  Add<EndlessRotlings>("EndlessRotlings");
}

void RegisterLevelArt(engine::TemplateRegistry& registry) {
  RegisterGiantBossStatue(registry);
  RegisterTournamentTemplates(registry);
}

}  // namespace veloria
