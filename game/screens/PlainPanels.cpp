/*
 * Shows or hides the object each panel sits on, telling the host service first; only hiding the
 * description panel sends no message.
 */
#include "game/screens/PlainPanels.h"

#include "engine/core/SceneObject.h"
#include "game/battle/hooks/Services.h"

namespace veloria {

void DescPanel::ShowPanel() {
  Services::Get().AdCom();
  object().SetActive(true);
}

void DescPanel::HidePanel() { object().SetActive(false); }

void ResPanel::ShowPanel() {
  Services::Get().AdCom();
  object().SetActive(true);
}

void ResPanel::HidePanel() {
  Services::Get().AdHome();
  object().SetActive(false);
}

}  // namespace veloria
