// A battle's end under kill -9: a child process wins campaign battles on a real store file and
// is killed at a random moment while the end of one is being saved. Every store opens with the
// progress of the last whole win or of the one before it (never level + 1 with the old time),
// and every replay file left reads back whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/store/SqliteStore.h"
#include "game/controls/Replay.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/game/battle/BattleTestSupport.h"

using namespace veloria;
using namespace veloria::testing;

namespace {

// Tells the parent, through a pipe, that a battle's end-of-battle work has just begun (the
// first thing the win does is hide the personality message), and waits for its go, so that
// the child is never a whole battle ahead of the parent's count.
struct SignallingHud : RecordingHud {
  int toParent = -1, fromParent = -1;
  void SetPanelShown(Panel panel, bool shown) override {
    if (panel == Panel::PERSONALITY_MESSAGE && !shown && toParent >= 0) {
      char byte = 'w';
      if (::write(toParent, &byte, 1) != 1 || ::read(fromParent, &byte, 1) != 1) _exit(4);
    }
    RecordingHud::SetPanelShown(panel, shown);
  }
};

class BattleEndKillTest : public BattleWorld {
 protected:
  // The child: one won battle after another until it is killed.
  [[noreturn]] void WinForever(const std::filesystem::path& folder, int toParent, int fromParent) {
    engine::Log::SetEcho(false);
    engine::Store::SetInstance(engine::SqliteStore::Open(folder / "store.db"));
    CampaignData::ResetStaticState();
    Replay::SetRecordingFolder(folder / "replays");
    for (int battle = 0; battle < 11; ++battle) {
      world = std::make_unique<engine::World>();
      world->UseRegistries(scenes, templates);
      AssetCache::Clear();
      StartBattle("Level3");
      Replay::BattleStarted(*world, "Level3");
      SignallingHud& signalling = world->FindByName("Hud")->AddComponent<SignallingHud>();
      signalling.startOfGameScroll = game->hud->startOfGameScroll;
      signalling.toParent = toParent;
      signalling.fromParent = fromParent;
      game->hud = &signalling;
      CloseScroll();
      game->Win();
      Run(4.2);
      world.reset();  // the battle's recording is written as its world goes
    }
    _exit(0);
  }
};

}  // namespace

TEST_F(BattleEndKillTest, AKillDuringTheEndOfABattleLeavesTheWholeOldOrTheWholeNewProgress) {
  engine::Random random(20261224);
  double secondsPerBattle = 0;
  int killedInsideASave = 0;
  for (int round = 0; round < 10; ++round) {
    engine::testing::TempFolder folder;
    int up[2], down[2];
    ASSERT_EQ(::pipe(up), 0);
    ASSERT_EQ(::pipe(down), 0);
    const int battlesBeforeKill = random.Range(1, 3);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(up[0]);
      ::close(down[1]);
      WinForever(folder.path(), up[1], down[0]);
    }
    ::close(up[1]);
    ::close(down[0]);
    int ends = 0;
    char byte;
    while (ends < battlesBeforeKill && ::read(up[0], &byte, 1) == 1) {
      ++ends;
      if (::write(down[1], &byte, 1) != 1) break;
    }
    // Somewhere in the few milliseconds the end of the battle takes to write.
    std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 6000)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(up[0]);
    ::close(down[1]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    ASSERT_EQ(ends, battlesBeforeKill);

    auto store = engine::SqliteStore::Open(folder / "store.db", true);
    ASSERT_TRUE(store) << "round " << round;
    const nlohmann::json slot = nlohmann::json::parse(store->GetString("campaign0", "{}"));
    const int wins = slot.value("level", 1) - 1;
    EXPECT_TRUE(wins == ends || wins == ends - 1) << "round " << round << ": " << wins << " wins after " << ends;
    if (wins == ends - 1) ++killedInsideASave;
    EXPECT_EQ(slot.value("upgradePoints", 0), 2 * wins) << slot.dump();
    const double time = slot.value("time", 0.0);
    if (wins > 0) {
      // Every battle lasts as long: a level gained without its time is a mix of two states.
      if (secondsPerBattle == 0) secondsPerBattle = time / wins;
      EXPECT_GT(secondsPerBattle, 4.0);
      EXPECT_NEAR(time, wins * secondsPerBattle, 1e-6) << "round " << round << ": " << slot.dump();
    } else {
      EXPECT_EQ(time, 0) << slot.dump();
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "replays", ec)) {
      if (entry.path().extension() != ".replay") continue;
      ReplayData data;
      std::string error;
      EXPECT_TRUE(data.Load(entry.path(), &error)) << "round " << round << ": " << error;
    }
  }
  // The kills are meant to land inside saves; if none ever did, the test proves nothing.
  RecordProperty("killedBeforeTheSaveEnded", killedInsideASave);
}
