// Shared pieces of the battle tests: a recording fake of every outside service the battle
// calls, simple unit templates with known prices, and a fixture that builds the battle scene
// of a level from content/levels in a world of its own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/text/Localization.h"
#include "game/ai/Ai.h"
#include "game/battle/BattleScenes.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/battle/LevelData.h"
#include "game/battle/StartOfGameScroll.h"
#include "game/battle/Team.h"
#include "game/battle/TutorialMessage.h"
#include "game/battle/art/BattleArt.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/BattleHud.h"
#include "game/battle/hooks/Services.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/progress/CampaignData.h"
#include "game/units/AssetCache.h"
#include "game/units/UnitServices.h"

namespace veloria::testing {

// Records every call into the modules built on top of the battle, in order.
struct RecordingHooks : BattleHooks, Services::Hooks, SoundHooks::Sink {
  std::vector<std::string> calls;
  std::vector<std::string> sounds;
  std::vector<std::string> scenes;  // LoadingScreen.LoadLevel requests
  bool escape = false;
  int gems = 7;
  bool chinese = false;
  bool hasGiantAvatar = false;

  struct Commander : TeamCommander {
    RecordingHooks* hooks;
    explicit Commander(RecordingHooks* h) : hooks(h) {}
    void Update() override { hooks->commanderUpdates++; }
  };
  int commanderUpdates = 0;

  void Record(const std::string& c) { calls.push_back(c); }
  bool Called(const std::string& c) const { return std::find(calls.begin(), calls.end(), c) != calls.end(); }
  int Count(const std::string& c) const { return static_cast<int>(std::count(calls.begin(), calls.end(), c)); }
  int IndexOf(const std::string& c) const {
    auto it = std::find(calls.begin(), calls.end(), c);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
  }

  // BattleHooks
  void ReleaseUnusedAssets() override { Record("ReleaseUnusedAssets"); }
  void InitAssetCache() override {
    Record("AssetCache.Init");
    BattleHooks::InitAssetCache();
  }
  std::unique_ptr<TeamCommander> CreateTeamAi(Team&) override {
    Record("TeamAi");
    return std::make_unique<Commander>(this);
  }
  void InitMines(Game&) override { Record("InitMines"); }
  void CreateCastleArchers(Team&) override { Record("CastleArchers"); }
  void UpdateCastleArchers(Team&) override {}
  void InitBarricades(Game&) override { Record("InitBarricades"); }
  bool EscapeKeyDown() override { return escape; }
  void ProgressToNextRound() override { Record("ProgressToNextRound"); }
  void FinishTournament() override { Record("FinishTournament"); }
  bool GetAvatarType(Unit::Type& out) override {
    if (!hasGiantAvatar) return false;
    out = Unit::GIANT;
    return true;
  }
  void FinishEndlessRotlings() override { Record("EndlessRotlingsData.Finish"); }
  void StartNewEndlessRotlingsCampaign() override { Record("StartNewEndlessRotlingsCampaign"); }
  int GenerateGems(int, int) override {
    Record("GenerateGems");
    return gems;
  }
  void UnlockAchievement(const std::string& a) override { Record("Achievement:" + a); }
  void AddUnitToUnlock(const std::string& u) override { Record("Unlock:" + u); }
  void StopAllAudio() override { Record("StopAllAudio"); }

  // Services
  void AdWin() override { Record("AdWin"); }
  void AdLost() override { Record("AdLost"); }
  void AdCom() override { Record("AdCom"); }
  void AdHome() override { Record("AdHome"); }
  void AdvertisementManagerInit() override { Record("AdvertisementManager.Init"); }
  void LoadLevel(const std::string& name, bool, float) override { scenes.push_back(name); }
  bool StartFadeOut() override {
    Record("FadeOut");
    return true;
  }
  bool IsChinese() override { return chinese; }

  // Sounds
  void PlayRandomSound(const std::string& sound, engine::Vec3, float, bool, int, SoundHooks::MIXER_GROUP) override {
    sounds.push_back(sound);
  }
};

// A HUD that records what the battle asks of it.
struct RecordingHud : BattleHud {
  std::vector<std::string>* calls = nullptr;
  int notEnoughGold = 0, notEnoughPopulation = 0;
  void UpdateHud() override {
    if (calls) calls->push_back("Hud.UpdateHud");
  }
  void UpdateHudForLockedUnits() override {
    if (calls) calls->push_back("Hud.UpdateHudForLockedUnits");
  }
  void NotEnough(bool isGold) override { (isGold ? notEnoughGold : notEnoughPopulation)++; }
};

struct RecordingPanel : ShortagePanel {
  std::vector<std::string> texts;
  void ShowPanel(const std::string& text, bool) override { texts.push_back(text); }
};

// Unit templates with known values: cost, population, build time, group.
inline void RegisterTestUnits(engine::TemplateRegistry& registry) {
  struct UnitValues {
    const char* path;
    Unit::Type type;
    int cost, population, buildTime;
    Formation::Group group;
  };
  static const UnitValues values[] = {
      {"Units/Miner", Unit::MINER, 150, 1, 4, Formation::MINERS},
      {"Units/Bladekin", Unit::BLADEKIN, 125, 2, 5, Formation::MEELEE},
      {"Units/Archer", Unit::ARCHER, 200, 2, 5, Formation::ARCHERS},
      {"Units/Hoplan", Unit::HOPLAN, 300, 3, 8, Formation::MEELEE},
      {"Units/Hexmar", Unit::HEXMAR, 400, 3, 8, Formation::CASTERS},
      {"Units/Giant", Unit::GIANT, 400, 3, 10, Formation::GIANTS},
  };
  for (const UnitValues& s : values) {
    registry.Register(s.path, [s](engine::SceneObject& root) {
      Unit& u = root.AddComponent<Unit>();
      u.type = u.prefabType = s.type;
      u.cost = s.cost;
      u.population = s.population;
      u.buildTime = s.buildTime;
      u.formationGroup = s.group;
    });
  }
}

// A world with the battle's templates, the test units and the recording services.
class BattleWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    CampaignData::ResetStaticState();
    UnitServices::Reset();
    world = std::make_unique<engine::World>();
    world->UseRegistries(scenes, templates);
    art::RegisterArtTemplates(templates);
    RegisterLevelTemplates(templates);
    RegisterTestUnits(templates);
    BattleHooks::Set(&hooks);
    Services::Set(&hooks);
    SoundHooks::SetSink(&hooks);
    engine::Localization::Load();
    engine::Log::Clear();
    engine::Random::Engine().Seed(1234);
    Game::levelToLoad = "Level3";
    Game::personalityToLoad = nullptr;
  }
  void TearDown() override {
    world.reset();
    AssetCache::Clear();
    BattleHooks::Set(nullptr);
    Services::Set(nullptr);
    SoundHooks::SetSink(nullptr);
    engine::Store::SetInstance(nullptr);
    CampaignData::ResetStaticState();
    Game::levelToLoad = "Level1";
  }

  // Builds the battle scene with a recording HUD in place of the plain one.
  Game& StartBattle(const std::string& level, int frames = 1) {
    Game::levelToLoad = level;
    BuildBattleScene(*world);
    game = world->FindComponent<Game>();
    // Swap in the recording HUD, keeping the scroll.
    RecordingHud& recording = world->FindByName("Hud")->AddComponent<RecordingHud>();
    recording.startOfGameScroll = game->hud->startOfGameScroll;
    recording.calls = &hooks.calls;
    game->hud = &recording;
    hud = &recording;
    for (int i = 0; i < frames; ++i) world->Frame(1.0 / 60);
    return *game;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(1.0 / 60);
  }
  // Runs game time; stops early when the clock is stopped (an end screen).
  void Run(double seconds) { world->RunFor(seconds, static_cast<int>(seconds * 60) + 2); }
  void CloseScroll() { game->hud->startOfGameScroll->Close(); }

  engine::TemplateRegistry templates;
  engine::SceneRegistry scenes;
  std::unique_ptr<engine::World> world;
  RecordingHooks hooks;
  Game* game = nullptr;
  RecordingHud* hud = nullptr;
};

}  // namespace veloria::testing
