// A campaign level of the real content (its level file, the soldiers of content/units) in a
// world of its own with the skirmish's hooks, a fresh memory store and no HUD, as the battle
// runner has it; the start scroll is closed when a test starts. The hooks count the arrow's
// calls so a test can see where a lesson pointed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "engine/text/Localization.h"
#include "game/ai/TeamAiHooks.h"
#include "game/battle/BattleScenes.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/battle/LevelData.h"
#include "game/battle/StartOfGameScroll.h"
#include "game/battle/Team.h"
#include "game/battle/art/BattleArt.h"
#include "game/battle/hooks/BattleHud.h"
#include "game/controls/BattleControls.h"
#include "game/progress/CampaignData.h"
#include "game/progress/ShopData.h"
#include "game/services/GameStartup.h"
#include "game/units/AssetCache.h"
#include "game/units/CastleArchers.h"
#include "game/units/MinerClasses.h"
#include "game/units/UnitContent.h"

namespace veloria::testing {

struct ArrowCountingHooks : SkirmishHooks {
  int pointed = 0, hidden = 0;
  float lastDistance = 0, lastTimeToLive = 0;
  void PointTutorialArrowAt(engine::Vec3, float distance, float timeToLive) override {
    ++pointed;
    lastDistance = distance;
    lastTimeToLive = timeToLive;
  }
  void HideTutorialArrow() override { ++hidden; }
};

class LessonWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    CampaignData::ResetStaticState();
    ShopData::ResetStaticState();
    engine::Localization::Load();
    BattleHooks::Set(&hooks);
    engine::Random::Engine().Seed(7);
  }
  // Builds the level's battle (after the store is arranged) and closes its scroll.
  // With `withHud`, the battle's real HUD (its arrow, message box and buttons) is built too.
  void Start(const std::string& levelName, bool withHud = false) {
    world = std::make_unique<engine::World>();
    world->UseRegistries(scenes, templates);
    art::RegisterArtTemplates(templates);
    RegisterLevelTemplates(templates);
    RegisterGameClasses();
    RegisterSkirmishTemplates(templates);
    LoadUnitContent(templates);
    Game::levelToLoad = levelName;
    BuildBattleScene(*world);
    if (withHud) InstallBattleControls(*world);
    world->Frame(1.0 / 60);
    game = world->FindComponent<Game>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(Level::instance, nullptr);
    if (game->hud && game->hud->startOfGameScroll) game->hud->startOfGameScroll->object().SetActive(false);
    game->DelayedStartGame();
  }
  // Ends the battle the way leaving the scene does: every object goes, the level's included.
  void Leave() {
    world.reset();
    CastleArchers::ForgetAll();
    AssetCache::Clear();
  }
  void TearDown() override {
    if (world) engine::Clock::SetScale(1);
    Leave();
    BattleHooks::Set(nullptr);
    Game::levelToLoad = "Level1";
    CampaignData::ResetStaticState();
    ShopData::ResetStaticState();
    engine::Store::SetInstance(nullptr);
  }
  void Frame() {
    if (player) player();
    world->Frame(1.0 / 60);
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
  }
  // Frames until `done` holds (true) or `seconds` of frames have passed (false).
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  double Now() const { return world->clock().time(); }
  Team& Friendly() { return *game->friendlyTeam; }
  Team& Enemy() { return *game->enemyTeam; }

  engine::SceneRegistry scenes;
  engine::TemplateRegistry templates;
  std::unique_ptr<engine::World> world;
  ArrowCountingHooks hooks;
  Game* game = nullptr;
  // Run before every frame: the test's stand-in for the player (none by default).
  std::function<void()> player;
};

}  // namespace veloria::testing
