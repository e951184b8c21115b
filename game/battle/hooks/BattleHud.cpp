/*
 * Hides the HUD's children and resolves its win texts for display.
 */
#include "game/battle/hooks/BattleHud.h"

#include "engine/core/SceneObject.h"
#include "game/battle/hooks/Services.h"

namespace veloria {

void BattleHud::HideAllChildren() {
  for (engine::SceneObject* child : object().children()) child->SetActive(false);
  // The flags are cleared directly, without calling SetPanelShown, so IsPanelShown in this base
  // agrees with the hidden children.
  for (auto& [panel, shown] : panels_) shown = false;
}

std::string BattleHud::WinTextOf(WinText which) const {
  auto it = winTexts_.find(which);
  if (it == winTexts_.end()) return {};
  return which == WinText::WIN_MESSAGE_TEXT && !it->second.empty() ? Services::Text(it->second) : it->second;
}

}  // namespace veloria
