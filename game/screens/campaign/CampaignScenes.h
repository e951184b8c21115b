// The scenes of the campaign loop, registered by name: "CampaignMenu", "Map", "Armory" and
// "EndOfGame", and the effect templates of the rewards ("Effects/GemRewardEffect",
// "Effects/ItemRewardEffect").
#pragma once

namespace engine {
class World;
}

namespace veloria {

void BuildCampaignMenuScene(engine::World& world);
void BuildMapScene(engine::World& world);
void BuildArmoryScene(engine::World& world);
void BuildEndOfGameScene(engine::World& world);
void RegisterCampaignScenes();

}  // namespace veloria
