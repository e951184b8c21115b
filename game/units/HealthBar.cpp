#include "game/units/HealthBar.h"

#include "engine/core/SceneObject.h"

namespace veloria {

void HealthBar::OnStart() { ShowPoison(false); }

void HealthBar::ShowPoison(bool shown) {
  if (poison && poison->activeSelf() != shown) poison->SetActive(shown);
}

bool HealthBar::IsPoisonShown() const { return poison && poison->activeSelf(); }

void HealthBar::Show() {
  if (!object().activeSelf()) object().SetActive(true);
}

void HealthBar::Hide() {
  if (object().activeSelf()) object().SetActive(false);
}

bool HealthBar::IsShown() const { return object().activeSelf(); }

}  // namespace veloria
