// veloria-soak: plays seeded battles on every level, night-survival runs and tournament rounds
// back to back, in one process, for a given time, and watches for what only a long run shows: sanitizer reports
// (in the sanitizer build), memory that creeps, pools that keep growing, soldiers whose
// positions become NaN, a side in debt, and stored records that do not survive a save and a
// fresh read. Prints one line per round and a summary; exits 1 on any error.
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"
#include "engine/text/Localization.h"
#include "game/ai/bot/BotBattle.h"
#include "game/battle/BattleReport.h"
#include "game/levels/tournament/TournamentRound.h"
#include "game/modes/nights/NightRunner.h"
#include "game/progress/AchievementsData.h"
#include "game/progress/CampaignData.h"
#include "game/progress/ShopData.h"
#include "game/services/GameStartup.h"
#include "soak/BattleWatch.h"
#include "soak/StoredRecords.h"

namespace veloria::hardening {
namespace {

struct SoakOptions {
  double minutes = 2;
  long rounds = 0;  // above 0: stop after this many rounds, whatever the time
  uint64_t seed = 1;
  std::filesystem::path dataDir;
  std::string report;
  int nightEvery = 5;       // every fifth round is a night run
  int tournamentEvery = 7;  // every seventh a tournament round (a night run wins a tie)
  // Memory is judged only after this: the sanitizer's quarantine and the allocator's caches
  // fill during the first minutes. Negative: a tenth of the run.
  double warmUpMinutes = -1;
};

bool ParseArgs(int argc, char** argv, SoakOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--minutes" && hasValue) o.minutes = std::atof(argv[++i]);
    else if (a == "--rounds" && hasValue) o.rounds = std::atol(argv[++i]);
    else if (a == "--seed" && hasValue) o.seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--data-dir" && hasValue) o.dataDir = argv[++i];
    else if (a == "--report" && hasValue) o.report = argv[++i];
    else if (a == "--night-every" && hasValue) o.nightEvery = std::max(1, std::atoi(argv[++i]));
    else if (a == "--tournament-every" && hasValue) o.tournamentEvery = std::max(1, std::atoi(argv[++i]));
    else if (a == "--warm-up-minutes" && hasValue) o.warmUpMinutes = std::atof(argv[++i]);
    else {
      std::fprintf(stderr,
                   "usage: veloria-soak [--minutes M] [--rounds N] [--seed S] [--data-dir DIR] [--report FILE] [--night-every N]\n"
                   "                    [--tournament-every N]\n"
                   "                    [--warm-up-minutes W]\n");
      return false;
    }
  }
  return o.minutes > 0;
}

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

double Median(std::vector<long> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

// Writes what is pending and reads the file back through a second, read-only store: every
// record's keys must say the same in both.
std::string CompareWithDisk(const std::filesystem::path& file) {
  engine::Store& live = engine::Store::Instance();
  if (engine::StoreBatch::Active()) return "";  // an event in the middle of its transaction
  if (!live.Save() || live.HasPendingChanges()) return "the store could not be saved: " + live.SavesOffReason();
  auto disk = engine::SqliteStore::Open(file, true);
  if (!disk) return "the saved store could not be opened again";
  for (const StoredRecord& record : StoredRecords()) {
    const auto a = StoredValues(live, record.keys), b = StoredValues(*disk, record.keys);
    if (a != b) return record.name + ": the reopened store differs from the one in memory";
  }
  return "";
}

// The player's progress moves between battles, as it does in the game.
void ChangeProgress(std::mt19937_64& rng) {
  ShopData::Load();
  ShopData::AddItem(static_cast<ShopData::Item>(rng() % ShopData::ITEM_COUNT), 1 + static_cast<int>(rng() % 3));
  ShopData::gems += static_cast<int>(rng() % 50);
  ShopData::Save();
  const auto& all = AchievementsData::AllTypes();
  AchievementsData::Unlock(all[rng() % all.size()]);
  CampaignData::saveSlotIndex = static_cast<int>(rng() % 3);
  CampaignData::Load();
  CampaignData::upgradePoints = std::min(CampaignData::MAX_UPGRADE_POINTS, CampaignData::upgradePoints + 1);
  CampaignData::time += static_cast<double>(rng() % 600);
  CampaignData::Save();
}

int Soak(const SoakOptions& options) {
  engine::Log::SetEcho(true);
  engine::Log::SetEchoInfo(false);
  std::filesystem::path dir = options.dataDir.empty()
                                  ? std::filesystem::temp_directory_path() / ("veloria-soak-" + std::to_string(getpid()))
                                  : options.dataDir;
  std::filesystem::create_directories(dir);
  std::filesystem::remove(dir / "store.db");
  engine::Store::SetInstance(engine::OpenGameStore(dir));
  try {
    engine::Localization::Load();
    RegisterGame();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veloria-soak: %s\n", e.what());
    return 1;
  }
  std::vector<std::string> levels;
  for (const engine::Template* t : engine::TemplateRegistry::Global().ListFolder("Levels"))
    if (t->path.find("Endless") == std::string::npos && t->path.find("Tournament") == std::string::npos) levels.push_back(t->path.substr(std::string("Levels/").size()));
  if (levels.empty()) {
    std::fprintf(stderr, "veloria-soak: no levels registered\n");
    return 1;
  }

  // The soak's own choices (when to save, what changes) come from a generator of its own, so
  // that each battle stays the function of its seed that the runner plays.
  std::mt19937_64 rng(options.seed);
  BattleWatch watch;
  std::vector<long> rss;
  int battles = 0, nights = 0, tournamentRounds = 0;
  const double warmUp = options.warmUpMinutes >= 0 ? options.warmUpMinutes : options.minutes / 10;
  const auto started = std::chrono::steady_clock::now();
  auto elapsedMinutes = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 60; };

  for (uint64_t round = 0; elapsedMinutes() < options.minutes; ++round) {
    if (options.rounds > 0 && round >= static_cast<uint64_t>(options.rounds)) break;
    const uint64_t seed = options.seed + round;
    const bool night = round % options.nightEvery == static_cast<uint64_t>(options.nightEvery - 1);
    const bool tournament = !night && round % options.tournamentEvery == static_cast<uint64_t>(options.tournamentEvery - 1);
    const int tournamentRound = 1 + tournamentRounds % TournamentData::NUM_ROUNDS;
    const std::string level = levels[static_cast<size_t>(battles) % levels.size()];
    const std::string where = night        ? "nights seed " + std::to_string(seed)
                              : tournament ? "tournament round " + std::to_string(tournamentRound) + " seed " + std::to_string(seed)
                                           : level + " seed " + std::to_string(seed);
    // Somewhere in the first minutes of play the store is saved and read back mid-battle.
    const long saveAtFrame = 60 + static_cast<long>(rng() % 6000);
    long frame = 0;
    auto onFrame = [&](engine::World& world, double) {
      ++frame;
      if (frame % 30 == 0) watch.Check(world, where);
      // A tournament round plays in a store of its own: the disk is compared after it instead.
      if (frame == saveAtFrame && !tournament)
        if (std::string e = CompareWithDisk(dir / "store.db"); !e.empty()) watch.AddError(where + " mid-battle: " + e);
    };
    const size_t errorsBefore = watch.errors().size();
    std::string outcome;
    if (night) {
      NightsOptions n;
      n.nights = 2;
      n.seed = seed;
      n.difficulty = static_cast<int>(rng() % 3);
      n.onFrame = onFrame;
      const NightsReport r = RunAutoplayNights(n);
      outcome = std::to_string(r.nightsSurvived) + " of 2 nights survived";
      ++nights;
    } else if (tournament) {
      // A round of a seeded tournament as the battle runner plays it: the drawn bracket's level
      // and opponent, the player's bot on the player's side. It plays in a fresh store of its
      // own, so the soak's store is closed first and opened again after it: what was saved must
      // come back whole.
      engine::Store& live = engine::Store::Instance();
      live.Save();
      std::map<std::string, std::string> before;
      for (const StoredRecord& record : StoredRecords())
        for (const auto& [key, value] : StoredValues(live, record.keys)) before[key] = value;
      TournamentRoundOptions t;
      t.round = tournamentRound;
      t.playerBot = true;
      t.battle.seed = seed;
      t.battle.maxSeconds = 900;
      t.battle.difficulty = static_cast<int>(rng() % 3);
      t.battle.onFrame = onFrame;
      const TournamentRoundReport r = PlayTournamentRound(t);
      engine::Store::SetInstance(engine::OpenGameStore(dir));
      for (const StoredRecord& record : StoredRecords()) record.reset();
      std::map<std::string, std::string> after;
      for (const StoredRecord& record : StoredRecords())
        for (const auto& [key, value] : StoredValues(engine::Store::Instance(), record.keys)) after[key] = value;
      if (after != before) watch.AddError(where + ": the store opened again differs from the one closed");
      if (!r.error.empty()) watch.AddError(where + ": " + r.error);
      char line[200];
      std::snprintf(line, sizeof line, "%s against %s: winner %s after %.0f s", r.levelName.c_str(), r.opponentType.c_str(),
                    r.battle.winner.c_str(), r.battle.seconds);
      outcome = line;
      ++tournamentRounds;
    } else {
      AutoplayOptions b;
      b.level = level;
      b.seed = seed;
      b.maxSeconds = 900;
      b.difficulty = static_cast<int>((static_cast<size_t>(battles) / levels.size()) % 3);
      b.items = static_cast<int>(rng() % 3);
      b.onFrame = onFrame;
      // Every other battle the player's bot leads the player's side through the HUD.
      const bool bot = battles % 2 == 1;
      const BattleReport r = bot ? RunBotBattle(b) : RunAutoplayBattle(b);
      char line[96];
      std::snprintf(line, sizeof line, "%s: winner %s after %.0f s", bot ? "bot" : "commanders", r.winner.c_str(), r.seconds);
      outcome = line;
      ++battles;
    }
    // Between rounds: every record survives being forgotten and read again, and the disk agrees.
    for (const StoredRecord& record : StoredRecords())
      if (std::string e = CheckRoundTrip(record); !e.empty()) watch.AddError(where + " after: " + e);
    ChangeProgress(rng);
    if (std::string e = CompareWithDisk(dir / "store.db"); !e.empty()) watch.AddError(where + " after: " + e);
    const long resident = ResidentKilobytes();
    if (elapsedMinutes() >= warmUp) rss.push_back(resident);
    std::printf("soak %6.1f min: %s: %s; rss %ld KB%s\n", elapsedMinutes(), where.c_str(), outcome.c_str(), resident,
                watch.errors().size() > errorsBefore ? "; ERROR" : "");
    for (size_t i = errorsBefore; i < watch.errors().size(); ++i) std::printf("  error: %s\n", watch.errors()[i].c_str());
    std::fflush(stdout);
  }

  // Memory is flat when the last quarter of the rounds after the warm-up sits within 5 % of
  // the first quarter.
  // A run too short to outlast its warm-up has no samples to judge.
  const size_t quarter = std::min(rss.size(), std::max<size_t>(1, rss.size() / 4));
  const double first = Median({rss.begin(), rss.begin() + static_cast<long>(quarter)});
  const double last = Median({rss.end() - static_cast<long>(quarter), rss.end()});
  if (rss.size() >= 8 && last > first * 1.05)
    watch.AddError("memory grew: median RSS " + std::to_string(static_cast<long>(first)) + " KB in the first quarter, " +
                   std::to_string(static_cast<long>(last)) + " KB in the last");
  char summary[512];
  std::snprintf(summary, sizeof summary,
                "{\"minutes\":%.1f,\"battles\":%d,\"nightRuns\":%d,\"tournamentRounds\":%d,\"checks\":%ld,\"errors\":%zu,"
                "\"rssFirstQuarterKB\":%.0f,\"rssLastQuarterKB\":%.0f,\"largestPool\":%d}",
                elapsedMinutes(), battles, nights, tournamentRounds, watch.checks(), watch.errors().size(), first, last, watch.largestPool());
  std::printf("soak summary: %s\n", summary);
  for (const std::string& e : watch.errors()) std::printf("  error: %s\n", e.c_str());
  if (!options.report.empty()) std::ofstream(options.report) << summary << "\n";
  engine::Store::SetInstance(nullptr);
  if (options.dataDir.empty()) std::filesystem::remove_all(dir);
  return watch.errors().empty() ? 0 : 1;
}

}  // namespace
}  // namespace veloria::hardening

int main(int argc, char** argv) {
  veloria::hardening::SoakOptions options;
  if (!veloria::hardening::ParseArgs(argc, argv, options)) return 2;
  return veloria::hardening::Soak(options);
}
