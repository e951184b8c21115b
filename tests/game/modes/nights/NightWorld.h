// A night of the real night-survival level (content/nights, the undead of content/units) in a
// world of its own, with silent sounds that are counted and a fresh run in a memory store. The
// start scroll is closed and the night has begun when a test starts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/ai/TeamAiHooks.h"
#include "game/battle/BattleScenes.h"
#include "game/battle/Game.h"
#include "game/battle/LevelData.h"
#include "game/battle/StartOfGameScroll.h"
#include "game/battle/Team.h"
#include "game/battle/art/BattleArt.h"
#include "game/battle/hooks/BattleHud.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/modes/nights/EndlessRotlings.h"
#include "game/modes/nights/EndlessRotlingsData.h"
#include "game/modes/nights/NightMode.h"
#include "game/progress/CampaignData.h"
#include "game/services/GameStartup.h"
#include "game/units/AssetCache.h"
#include "game/units/CastleArchers.h"
#include "game/units/MinerClasses.h"
#include "game/units/UnitContent.h"
#include "game/units/Zombie.h"

namespace veloria::testing {

struct CountedSounds : SoundHooks::Sink {
  std::vector<std::string> played;
  void PlayRandomSound(const std::string& s, engine::Vec3, float, bool, int, SoundHooks::MIXER_GROUP) override {
    played.push_back(s);
  }
  int Count(const std::string& s) const { return static_cast<int>(std::count(played.begin(), played.end(), s)); }
};

// A fresh run in a memory store (night 1, slot 11).
inline void FreshRun() {
  engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
  CampaignData::ResetStaticState();
  EndlessRotlingsData::StartNewEndlessRotlingsCampaign();
}

class NightWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshRun();
    BattleHooks::Set(&hooks);
    SoundHooks::SetSink(&sounds);
    engine::Random::Engine().Seed(5);
    Zombie::nextZombieWalkingNoiseTime = 0;
  }
  // Builds the night (call after arranging the store) and closes its scroll.
  void StartNight() {
    world = std::make_unique<engine::World>();
    world->UseRegistries(scenes, templates);
    art::RegisterArtTemplates(templates);
    RegisterLevelTemplates(templates);
    RegisterGameClasses();
    RegisterSkirmishTemplates(templates);
    LoadUnitContent(templates);
    RegisterNightTemplates(templates);
    Game::levelToLoad = "Endless Rotlings/EndlessRotlings";
    BuildBattleScene(*world);
    world->Frame(1.0 / 60);
    game = world->FindComponent<Game>();
    night = EndlessRotlings::Current();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(night, nullptr);
    if (game->hud && game->hud->startOfGameScroll) game->hud->startOfGameScroll->object().SetActive(false);
    game->DelayedStartGame();
  }
  void TearDown() override {
    world.reset();
    CastleArchers::ForgetAll();
    AssetCache::Clear();
    BattleHooks::Set(nullptr);
    SoundHooks::SetSink(nullptr);
    Game::levelToLoad = "Level1";
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world->Frame(1.0 / 60);
  }
  // An undead of the night's own making, placed on the field.
  Zombie* Undead(Unit::Type type, float x, float y = -3.5f) {
    Unit* u = night->SpawnUnit(type);
    EXPECT_NE(u, nullptr) << Unit::TypeName(type);
    if (!u) return nullptr;
    u->SetPosition({x, y, 0});
    return dynamic_cast<Zombie*>(u);
  }
  Team& Friendly() { return *game->friendlyTeam; }
  Team& Enemy() { return *game->enemyTeam; }

  engine::SceneRegistry scenes;
  engine::TemplateRegistry templates;
  std::unique_ptr<engine::World> world;
  SkirmishHooks hooks;
  CountedSounds sounds;
  Game* game = nullptr;
  EndlessRotlings* night = nullptr;
};

}  // namespace veloria::testing
