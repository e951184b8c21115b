/*
 * Shows or hides the box at its start, depending on the mode, and sets the fill bars from the
 * stored barricade flag both then and after a purchase attempt.
 */
#include "game/modes/nights/BarricadeUpgrade.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/modes/nights/EndlessRotlingsData.h"
#include "game/progress/CampaignData.h"

namespace veloria {

void EndlessRotlingsBarricadeUpgrade::OnStart() {
  object().SetActive(CampaignData::IsInEndlessRotlingsMode());
  Refresh();
}

void EndlessRotlingsBarricadeUpgrade::Refresh() {
  std::vector<engine::Image*> images;
  object().GetComponentsInChildren<engine::Image>(images, true);
  const float fill = EndlessRotlingsData::_hasBarricade ? 1.0f : 0.0f;
  for (engine::Image* image : images)
    if (image->object().tag() == "UpgradeFill") image->SetFillAmount(fill);
}

bool EndlessRotlingsBarricadeUpgrade::Buy() {
  const bool bought = EndlessRotlingsData::BuyBarricade();
  // Runs after a refused purchase too, so the bars match the store either way.
  Refresh();
  return bought;
}

}  // namespace veloria
