// The miner's decisions: which mine it takes, when it carries its gold home, what a garrison
// order does, and a whole cycle from the castle to the mine and back.
#include "game/ai/MinerAi.h"
#include "tests/game/units/MinerTestWorld.h"

namespace veloria::testing {
namespace {

constexpr float LANE = -3.5f;

class MinerAiTest : public SkirmishWorld {
 protected:
  MinerAi* AiOf(Miner* m) { return static_cast<MinerAi*>(m->ai.get()); }
  // Runs the team's step the way the battle does: its AIs every physics step.
  void Play(double seconds) {
    const int steps = static_cast<int>(seconds / 0.02 + 0.5);
    for (int i = 0; i < steps; ++i) {
      for (Unit* u : std::vector<Unit*>(friendly->units))
        if (!u->IsDead() && u->ai) u->ai->Update();
      world.RunFor(0.02);
    }
  }
};

TEST_F(MinerAiTest, LaterMineWinsWhenLessThanATwentiethFartherThanTheBest) {
  struct Case {
    float second;
    int chosen;
  };
  // The miner stands at 0; the first mine lies 10 away. A second one up to 1.2 x 10 away wins.
  for (Case c : {Case{11.5f, 1}, Case{12.5f, 0}, Case{9, 1}}) {
    game->mines.clear();
    Mine* a = PlaceMine({10, LANE});
    Mine* b = PlaceMine({c.second, LANE});
    Miner* m = SpawnMiner(friendly, {0, LANE, 0});
    AiOf(m)->UpdateMineTarget();
    EXPECT_EQ(AiOf(m)->currentMine, c.chosen == 0 ? a : b) << c.second;
    EXPECT_TRUE((c.chosen == 0 ? a : b)->MinerAlreadyHasSpot(m));
  }
}

TEST_F(MinerAiTest, FullMineIsPassedOverAndAnEmptyOneForgotten) {
  Mine* a = PlaceMine({5, LANE});
  Mine* b = PlaceMine({9, LANE});
  Miner* h1 = SpawnMiner(friendly, {0, LANE, 0});
  Miner* h2 = SpawnMiner(friendly, {0, LANE, 0});
  AiOf(h1)->currentMine = a;
  AiOf(h2)->currentMine = a;
  a->ReserveSpotForMiner(h1);
  a->ReserveSpotForMiner(h2);
  Miner* m = SpawnMiner(friendly, {0, LANE, 0});
  AiOf(m)->UpdateMineTarget();
  EXPECT_EQ(AiOf(m)->currentMine, b);
  b->ExtractGold(b->gold);
  AiOf(m)->UpdateMineTarget();
  EXPECT_EQ(AiOf(m)->currentMine, nullptr);
}

TEST_F(MinerAiTest, MinerCarryingGoldCloseToItsWallRunsHomeInsteadOfBackToTheMine) {
  PlaceMine({10, LANE});
  Miner* m = SpawnMiner(friendly, {-5, LANE, 0});  // 3 from the wall at -8
  m->goldInBag = 50;
  AiOf(m)->Update();
  EXPECT_EQ(m->intendedRunDirection, -1);
  Miner* far = SpawnMiner(friendly, {-3, LANE, 0});  // 5 from the wall: back to work
  far->goldInBag = 50;
  AiOf(far)->Update();
  EXPECT_EQ(far->intendedRunDirection, 1);
}

TEST_F(MinerAiTest, MinerDigsFourHitsCarriesTheBagHomeAndPaysIt) {
  Mine* mine = PlaceMine({4, LANE}, 2500);
  SpawnMiner(friendly, {-6, LANE, 0});
  const int gold = friendly->gold;
  Play(40);
  const int paid = friendly->gold - gold;
  EXPECT_GE(paid, 100);
  EXPECT_EQ(paid % 100, 0);
  // Everything taken from the mine is either paid or still in the bag.
  Miner* m = static_cast<Miner*>(friendly->units[0]);
  EXPECT_EQ(2500 - mine->gold, paid + m->goldInBag);
}

TEST_F(MinerAiTest, MinerKeepsItsLaneUntilItIsWithinSevenOfItsTarget) {
  struct Case {
    float dx;
    bool changesLane;
  };
  for (Case c : {Case{10, false}, Case{7.5f, false}, Case{6.5f, true}, Case{-3, true}}) {
    Miner* m = SpawnMiner(friendly, {0, LANE, 0});
    MinerAi ai(m);
    ai.RunToTarget(m, {m->x() + c.dx, LANE + 0.8f}, false);
    Frames(0.02);
    EXPECT_EQ(std::fabs(m->rigidbody2d->velocity().y) > 1e-4f, c.changesLane) << c.dx;
    EXPECT_EQ(engine::Sign(m->rigidbody2d->velocity().x), engine::Sign(c.dx)) << c.dx;
    m->object().SetActive(false);
  }
  Miner* m = SpawnMiner(friendly, {0, LANE, 0});
  MinerAi ai(m);
  ai.RunToTarget(m, {20, LANE + 0.8f}, true);  // asked to change lane early
  Frames(0.02);
  EXPECT_GT(m->rigidbody2d->velocity().y, 1e-4f);
}

TEST_F(MinerAiTest, GarrisonOrderCutsTheSwingAndSendsTheMinerToItsPlace) {
  Mine* mine = PlaceMine({4, LANE}, 2500);
  Miner* m = SpawnMiner(friendly, {3, LANE, 0});
  Play(1.5);  // second swing under way
  ASSERT_EQ(AiOf(m)->currentMine, mine);
  ASSERT_TRUE(m->IsMining());
  EXPECT_FALSE(m->CanRun());
  friendly->stance = Team::GARRISON;
  EXPECT_TRUE(m->CanRun());
  m->goldInBag = 0;
  AiOf(m)->SetWaypoint({-9, LANE});
  const float before = m->x();
  const int taken = 2500 - mine->gold;
  Play(3);
  EXPECT_LT(m->x(), before - 3);
  EXPECT_LE(2500 - mine->gold, taken + 25);  // at most the swing that was under way
}

}  // namespace
}  // namespace veloria::testing
