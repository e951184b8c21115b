#include "game/battle/hooks/BattleHud.h"

#include "engine/core/SceneObject.h"

namespace veloria {

void BattleHud::HideAllChildren() {
  for (engine::SceneObject* child : object().children()) child->SetActive(false);
  for (auto& [panel, shown] : panels_) shown = false;
}

}  // namespace veloria
