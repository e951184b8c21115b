/*
 * Forwards scene changes, fades and campaign requests to the screen classes that carry them out.
 * It keeps no state; the fade object and the campaign menu are looked up at the moment of the
 * call.
 */
#include "game/services/GameServices.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/screens/FadeOutIn.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/campaign/CampaignMenu.h"
#include "game/screens/campaign/MapTrail.h"

namespace veloria {

void GameServices::LoadLevel(const std::string& levelName, bool shouldShowLoadingImage, float minimumLoadingTime) {
  LoadingScreen::LoadLevel(levelName, shouldShowLoadingImage, minimumLoadingTime);
}

void GameServices::ShowLoadingScreen() { LoadingScreen::ShowLoadingScreen(); }

std::string GameServices::PreviousLevel() { return LoadingScreen::previousLevel; }

bool GameServices::StartFadeOut() {
  engine::World* world = engine::World::CurrentOrNull();
  engine::SceneObject* fade = world ? world->FindWithTag("Fade") : nullptr;
  FadeOutIn* component = fade ? fade->GetComponent<FadeOutIn>() : nullptr;
  // No world, no object tagged "Fade" or no FadeOutIn on it all end here; false tells the caller
  // that no fade was started.
  if (!component) return false;
  component->StartFadeOut();
  return true;
}

void GameServices::ResetMapTrail() { MapTrail::Reset(); }

void GameServices::StartNewCampaignButton() {
  if (CampaignMenu::instance) CampaignMenu::instance->StartNewCampaignButton();
}

}  // namespace veloria
