/*
 * Ties each campaign scene name to its builder and adds the reward effect templates, so it must
 * run before anything is loaded by name.
 */
#include "game/screens/campaign/CampaignScenes.h"

#include "engine/core/Scenes.h"
#include "game/screens/campaign/GemRewardEffect.h"

namespace veloria {

void RegisterCampaignScenes() {
  engine::SceneRegistry& scenes = engine::SceneRegistry::Global();
  scenes.Register("CampaignMenu", BuildCampaignMenuScene);
  scenes.Register("Map", BuildMapScene);
  scenes.Register("Armory", BuildArmoryScene);
  scenes.Register("EndOfGame", BuildEndOfGameScene);
  RegisterRewardEffectTemplates();
}

}  // namespace veloria
