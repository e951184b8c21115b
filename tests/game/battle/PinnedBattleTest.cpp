// A seeded battle checked against a stored result: its outcome and the state hash of its last
// frame. The same seed must give the same battle to the last unit; a change to the rules or
// the content that alters battles changes the pinned values on purpose (update them then).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/store/MemoryStore.h"
#include "engine/text/Localization.h"
#include "game/battle/BattleReport.h"
#include "game/controls/Replay.h"
#include "game/progress/CampaignData.h"

namespace veloria::testing {
namespace {

struct Outcome {
  BattleReport report;
  uint64_t finalHash = 0;
};

Outcome PlayPinnedBattle() {
  engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
  CampaignData::ResetStaticState();
  engine::Localization::Load();
  AutoplayOptions options;
  options.level = "Level3";
  options.seed = 4;
  options.maxSeconds = 90;
  Outcome outcome;
  options.onFrame = [&outcome](engine::World& world, double) { outcome.finalHash = Replay::BattleStateHash(world); };
  outcome.report = RunAutoplayBattle(options);
  CampaignData::ResetStaticState();
  engine::Store::SetInstance(nullptr);
  return outcome;
}

// The stored result of Level3, seed 4, 90 seconds with both commanders.
constexpr uint64_t PINNED_HASH = 0x109821ddc06fabeeull;  // since Level 3's enemy starts richer
constexpr int PINNED_FRIENDLY_BUILT = 20;
constexpr int PINNED_ENEMY_BUILT = 21;

}  // namespace

TEST(PinnedBattleTest, TheSameSeedPlaysTheSameBattleTwiceInOneProcess) {
  Outcome first = PlayPinnedBattle();
  Outcome second = PlayPinnedBattle();
  EXPECT_NE(first.finalHash, 0u);
  EXPECT_EQ(first.finalHash, second.finalHash);
  EXPECT_EQ(first.report.ToJson(), second.report.ToJson());
}

TEST(PinnedBattleTest, LevelThreeSeedFourMatchesItsStoredResult) {
  Outcome outcome = PlayPinnedBattle();
  std::printf("pinned battle: hash 0x%016llx, built %d / %d, %s\n", static_cast<unsigned long long>(outcome.finalHash),
              outcome.report.friendly.built, outcome.report.enemy.built, outcome.report.ToJson().c_str());
  EXPECT_EQ(outcome.finalHash, PINNED_HASH);
  EXPECT_EQ(outcome.report.friendly.built, PINNED_FRIENDLY_BUILT);
  EXPECT_EQ(outcome.report.enemy.built, PINNED_ENEMY_BUILT);
}

}  // namespace veloria::testing
