/*
 * Registers three level classes under the names that level files can use, each with a factory that
 * adds the matching component to the scene object it is given and hands it back as a Level.
 */
#include "game/levels/tutorial/GuidedLevels.h"

#include "engine/core/SceneObject.h"
#include "game/battle/LevelData.h"
#include "game/levels/ambush/AmbushLevel.h"
#include "game/levels/ambush/LastAmbushLevel.h"
#include "game/levels/tutorial/Tutorial.h"

namespace veloria {

void RegisterGuidedLevelClasses() {
  LevelClasses::Register("Tutorial", [](engine::SceneObject& o) -> Level& { return o.AddComponent<Tutorial>(); });
  LevelClasses::Register("AmbushLevel", [](engine::SceneObject& o) -> Level& { return o.AddComponent<AmbushLevel>(); });
  LevelClasses::Register("LastAmbushLevel",
                         [](engine::SceneObject& o) -> Level& { return o.AddComponent<LastAmbushLevel>(); });
}

}  // namespace veloria
