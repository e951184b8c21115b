#include "app/BattleRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BattleReport.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/units/Unit.h"
#include "game/services/GameStartup.h"
#include "game/levels/tournament/TournamentRound.h"
#include "game/modes/nights/NightRunner.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/DataDir.h"
#include "engine/store/OverlayStore.h"
#include "engine/store/SqliteStore.h"
#include "game/ai/bot/BotBattle.h"
#include "engine/store/Store.h"

namespace veloria::app {
namespace {

std::string SideLine(const char* name, const BattleReport::Side& s) {
  char line[160];
  std::snprintf(line, sizeof line, "%s built %d lost %d mined %d", name, s.built, s.lost, s.goldMined);
  return line;
}

// Draws the battle's world into the offscreen device when pictures are asked for. The render
// system is added to the battle's world on its first call.
class BattleCamera {
 public:
  explicit BattleCamera(const Options& options) : options_(options) {
    if (options.screenshot.empty() && options.screenshotEvery <= 0) return;
    engine::RenderDeviceDef def;
    def.headless = true;
    def.width = options.width;
    def.height = options.height;
    std::string error;
    if (!device_.Open(def, &error) || !(renderer_ = std::make_unique<engine::Renderer>(device_.renderer()))->InitText(&error)) {
      std::fprintf(stderr, "veloria battle: no pictures: %s\n", error.c_str());
      renderer_.reset();
      return;
    }
    std::error_code ec;  // the folder was made when the options were read
    if (options.screenshotEvery > 0) std::filesystem::create_directories(options.screenshotDir, ec);
  }

  void Second(const Game& game, double seconds) {
    if (!renderer_) return;
    bool scheduled = options_.screenshotEvery > 0 && seconds + 1e-6 >= next_;
    if (!scheduled && options_.screenshot.empty()) return;
    engine::World& world = engine::World::Current();
    auto* render = world.GetSystem<engine::RenderSystem>();
    if (!render) {
      render = &world.AddSystem<engine::RenderSystem>(world, *renderer_, &device_);
      engine::UiSystem::ConnectRenderer(world, *render);
    }
    AimAtTheFront(game);
    device_.BeginFrame();
    render->RenderFrame();
    if (scheduled) {
      char name[64];
      std::snprintf(name, sizeof name, "shot_%04d.png", count_++);
      device_.SaveScreenshot((std::filesystem::path(options_.screenshotDir) / name).string());
      next_ += options_.screenshotEvery;
    }
    // The last picture taken is the one left at --screenshot.
    std::string error;
    if (!options_.screenshot.empty() && !device_.SaveScreenshot(options_.screenshot, &error) && !failed_) {
      std::fprintf(stderr, "veloria battle: screenshot failed: %s\n", error.c_str());
      failed_ = true;
    }
    device_.Present();
  }

 private:
  // Looks at the place where the armies meet: halfway between the two most forward units, or
  // at the one army that has any.
  static void AimAtTheFront(const Game& game) {
    const Unit* a = game.friendlyTeam ? game.friendlyTeam->mostForwardUnit : nullptr;
    const Unit* b = game.enemyTeam ? game.enemyTeam->mostForwardUnit : nullptr;
    if (!a && !b) return;
    float x = a && b ? (a->object().position().x + b->object().position().x) / 2
                     : (a ? a : b)->object().position().x;
    const_cast<Game&>(game).SetCameraPosition(x, 1);
  }

  const Options& options_;
  engine::RenderDevice device_;
  std::unique_ptr<engine::Renderer> renderer_;
  double next_ = 0;
  int count_ = 0;
  bool failed_ = false;

 public:
  bool failed() const { return failed_; }
};

int WriteReport(const Options& options, const std::string& json) {
  if (options.report.empty()) return 0;
  std::ofstream out(options.report);
  out << json << "\n";
  if (!out) {
    std::fprintf(stderr, "veloria battle: cannot write the report to %s\n", options.report.c_str());
    return 1;
  }
  return 0;
}

// Night survival: a run of nights. It plays in a store of its own, so that the player's saved
// run is never touched by a simulation.
int RunNights(const Options& options) {
  engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
  NightsOptions nights;
  nights.nights = options.nights;
  nights.seed = options.seed ? *options.seed : engine::ClockSeed();
  nights.difficulty = options.difficulty;
  BattleCamera pictures(options);
  // One clock over the whole run for the pictures: the seconds of the nights before are added.
  double before = 0, last = 0, nextPicture = 0;
  nights.onWorldCreated = [&](engine::World&) {
    before += last;
    last = 0;
  };
  nights.onFrame = [&](engine::World& world, double t) {
    last = t;
    Game* game = world.FindComponent<Game>();
    if (!game || before + t < nextPicture) return;
    pictures.Second(*game, before + t);
    nextPicture += 1;
  };
  if (!options.screenshot.empty() || options.screenshotEvery > 0) nights.secondsAfterDecision = 5;
  auto started = std::chrono::steady_clock::now();
  const NightsReport report = RunAutoplayNights(nights);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("veloria battle: night survival seed %llu: %d of %d nights survived (%.1f s of wall time)\n",
              static_cast<unsigned long long>(report.seed), report.nightsSurvived, options.nights, wall);
  for (const auto& n : report.nights) {
    int wave = 0;
    for (const auto& [type, count] : n.wave) wave += count;
    int survivors = 0;
    for (const auto& [type, count] : n.survivors) survivors += count;
    std::printf("  night %d: %s after %.0f s, wave %d, killed %d, survivors %d%s\n", n.night, n.outcome.c_str(), n.seconds,
                wave, n.kills, survivors, n.barricade ? ", barricade" : "");
  }
  const int rc = WriteReport(options, report.ToJson());
  TearDownServices();
  return rc;
}

// The battle's settings from the command line; the pictures follow the fight.
AutoplayOptions BattleSettings(const Options& options, BattleCamera& pictures) {
  AutoplayOptions battle;
  battle.seed = options.seed ? *options.seed : engine::ClockSeed();
  battle.maxSeconds = options.maxSeconds;
  battle.friendlyCommander = options.autoplay;
  battle.items = options.items;
  battle.difficulty = options.difficulty;
  // With pictures, the losing statue's fall is shown too.
  if (!options.screenshot.empty() || options.screenshotEvery > 0) battle.secondsAfterDecision = 5;
  battle.observer = [&pictures](const Game& game, double seconds) { pictures.Second(game, seconds); };
  return battle;
}

// A round of a seeded tournament, with the opponent's personality acting for the enemy army.
int RunTournamentRound(const Options& options, bool bot) {
  TournamentRoundOptions round;
  round.round = options.tournamentRound;
  round.playerBot = bot;
  BattleCamera pictures(options);
  round.battle = BattleSettings(options, pictures);
  auto started = std::chrono::steady_clock::now();
  const TournamentRoundReport report = PlayTournamentRound(round);
  if (!report.error.empty()) {
    std::fprintf(stderr, "veloria battle: tournament round %d: %s\n", options.tournamentRound, report.error.c_str());
    TearDownServices();
    return 1;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const BattleReport& b = report.battle;
  std::printf("veloria battle: tournament seed %llu round %d (%s) on %s against %s (%s, %s): winner %s after %.1f s "
              "(%.0fx real time); the opponent took %d soldiers in hand, said %zu lines, cast %d items; %s; %s\n",
              static_cast<unsigned long long>(b.seed), options.tournamentRound, report.roundName.c_str(),
              report.levelName.c_str(), report.opponentName.c_str(), report.opponentType.c_str(),
              report.opponentTier.c_str(), b.winner.c_str(), b.seconds, wall > 0 ? b.seconds / wall : 0.0,
              report.handControlActions, report.lines.size(), report.spellsCast, SideLine("friendly", b.friendly).c_str(),
              SideLine("enemy", b.enemy).c_str());
  int rc = WriteReport(options, report.ToJson());
  if (pictures.failed()) rc = 1;
  const std::string lost = TearDownServices();
  if (!lost.empty()) {
    TellPlayer(lost, false);
    rc = 1;
  }
  return rc;
}

}  // namespace

int RunBattle(const Options& options) {
  engine::Log::SetEcho(true);
  engine::Log::SetEchoInfo(false);
  std::string error;
  // The bot spends items and wins battles like a player: it plays on a store of its own laid
  // over the player's, so that the player's progress stays as it was.
  const bool bot = options.autoplay && options.friendlyCommander == "bot" && options.nights == 0;
  if (!SetUpServices(options, error, !bot)) {
    std::fprintf(stderr, "veloria battle: %s\n", error.c_str());
    return 1;
  }
  if (bot) engine::Store::SetInstance(std::make_unique<engine::OverlayStore>(engine::OpenGameStore(engine::DataDir())));
  try {
    RegisterGame();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veloria battle: %s\n", e.what());
    return 1;
  }
  if (!CheckStartNames(options, error)) {
    std::fprintf(stderr, "veloria battle: %s\n", error.c_str());
    return 2;
  }

  if (options.nights > 0) return RunNights(options);
  if (options.tournamentRound > 0) return RunTournamentRound(options, bot);

  BattleCamera pictures(options);
  AutoplayOptions battle = BattleSettings(options, pictures);
  battle.level = options.level;

  auto started = std::chrono::steady_clock::now();
  BattleReport report = bot ? RunBotBattle(battle) : RunAutoplayBattle(battle);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::printf("veloria battle: %s seed %llu: winner %s after %.1f s (%.0fx real time); %s; %s\n",
              report.level.c_str(), static_cast<unsigned long long>(report.seed), report.winner.c_str(),
              report.seconds, wall > 0 ? report.seconds / wall : 0.0, SideLine("friendly", report.friendly).c_str(),
              SideLine("enemy", report.enemy).c_str());
  int exitCode = pictures.failed() ? 1 : 0;
  if (!options.report.empty()) {
    std::ofstream out(options.report);
    out << report.ToJson() << "\n";
    // A full disk shows only when the buffer goes out: check after the flush and the close.
    out.flush();
    out.close();
    if (!out) {
      std::fprintf(stderr, "veloria battle: cannot write the report to %s\n", options.report.c_str());
      exitCode = 1;
    }
  }
  const std::string lost = TearDownServices();
  if (!lost.empty()) {
    TellPlayer(lost, false);
    exitCode = 1;
  }
  return exitCode;
}

}  // namespace veloria::app
