// The night-survival mode's place in the program: its level class and level, its sky, the
// store's ties to the battle (kills, the bought barricade, a lost night) and its scenes.
#pragma once

#include "game/ai/TeamAiHooks.h"

namespace engine {
class TemplateRegistry;
}

namespace veloria {

// The battle's calls into the night-survival store.
class NightHooks : public SkirmishHooks {
 public:
  int ZombiesKilled() override;
  int ZombiesKilledBefore() override;
  void FinishEndlessRotlings() override;
  void StartNewEndlessRotlingsCampaign() override;
};

// "Levels/Endless Rotlings/EndlessRotlings", "LevelBackgrounds/Rotlings/Background" and the
// level class; the store's hooks into the undead and barricades.
void RegisterNightTemplates(engine::TemplateRegistry& registry);
// The mode's scenes: "EndlessRotlingsPlay", "EndlessRotlingsIntro", "EndOfRotlings".
void RegisterNightScenes();

}  // namespace veloria
