// Mines and miners: the heap that runs out, the two spots of a mine, the bag and its upgrades,
// the hit of a swing, the drop-off at the wall and a whole mining cycle.
#include "game/ai/MinerAi.h"
#include "game/battle/hooks/BattleHooks.h"
#include "tests/game/units/MinerTestWorld.h"

namespace veloria::testing {
namespace {

// Mines and miners share this height, so in these tests reach depends on the distance in x alone.
constexpr float LANE = -3.5f;

class MinerTest : public SkirmishWorld {
 protected:
  // The cast is unchecked, so it may only be used on a unit whose AI really is a MinerAi.
  MinerAi* AiOf(Miner* m) { return static_cast<MinerAi*>(m->ai.get()); }
  // Holds a spot the way the miner's AI does: reserved and worked.
  void Hold(Mine* mine, Miner* m) {
    ASSERT_TRUE(mine->ReserveSpotForMiner(m));
    // The reservation alone does not hold the spot: the mine also looks at whether the holder is
    // alive and still has it as its current mine. Without this line the place would count as free
    // again.
    AiOf(m)->currentMine = mine;
  }
};

TEST_F(MinerTest, MineAnswersAHitWithWhatIsLeftAndSwitchesOffWhenEmpty) {
  Mine* mine = PlaceMine({0, LANE}, 10);
  EXPECT_EQ(mine->ExtractGold(25), 10);
  EXPECT_EQ(mine->gold, 0);
  EXPECT_FALSE(mine->HasGold());
  EXPECT_FALSE(mine->object().activeSelf());
  // It stays listed: miners skip it because it has no gold.
  EXPECT_EQ(game->mines.size(), 1u);

  Mine* full = PlaceMine({5, LANE}, 100);
  // A negative hit is answered with 0 and leaves the heap as it was, so a wrong amount can never
  // put gold into a mine.
  EXPECT_EQ(full->ExtractGold(-30), 0);
  EXPECT_EQ(full->gold, 100);
  EXPECT_EQ(full->ExtractGold(25), 25);
  // The heap shrinks with its gold: 75 of 100 left gives 0.75 of the starting scale.
  EXPECT_NEAR(full->goldToScale->localScale().x, 0.75f * full->startingScale, 1e-5f);
}

TEST_F(MinerTest, ThirdMinerFindsRoomOnlyOnceAHolderDiesOrSwitchesMine) {
  Mine* mine = PlaceMine({0, LANE});
  Mine* other = PlaceMine({10, LANE});
  Miner* a = SpawnMiner(friendly, {-3, LANE, 0});
  Miner* b = SpawnMiner(friendly, {-3, LANE, 0});
  Miner* c = SpawnMiner(friendly, {-3, LANE, 0});
  Hold(mine, a);
  Hold(mine, b);
  EXPECT_FALSE(mine->HasSpaceForMiner(c));
  EXPECT_FALSE(mine->ReserveSpotForMiner(c));
  EXPECT_TRUE(mine->HasSpaceForMiner(a));  // a holder always has its place

  // Nobody gives the spot back by hand; the mine finds out that its holder is dead when the next
  // miner asks.
  a->Damage(1000, 1, nullptr, false, false);
  ASSERT_TRUE(a->IsDead());
  EXPECT_TRUE(mine->HasSpaceForMiner(c));
  Hold(mine, c);
  // The dead miner has lost its place for good, since c took it over and b still holds the other.
  EXPECT_FALSE(mine->HasSpaceForMiner(a));

  // Only b's AI changes here and the mine is not told, yet the spot becomes free for d on the next
  // request.
  AiOf(b)->currentMine = other;  // b went to work elsewhere
  Miner* d = SpawnMiner(friendly, {-3, LANE, 0});
  EXPECT_TRUE(mine->ReserveSpotForMiner(d));
}

TEST_F(MinerTest, FirstHolderDigsFromItsOwnSideEveryOtherMinerFromTheFarSide) {
  Mine* mine = PlaceMine({0, LANE});
  Miner* first = SpawnMiner(friendly, {-3, LANE, 0});
  Miner* second = SpawnMiner(friendly, {-3, LANE, 0});
  Miner* none = SpawnMiner(friendly, {-3, LANE, 0});
  Hold(mine, first);
  Hold(mine, second);
  EXPECT_NEAR(mine->GetMiningSpotForMiner(first).x, -1, 1e-5f);
  EXPECT_NEAR(mine->GetMiningSpotForMiner(second).x, 1, 1e-5f);
  // A miner without a reservation also gets an answer, the far side, so a returned spot is no
  // proof that the miner holds one.
  EXPECT_NEAR(mine->GetMiningSpotForMiner(none).x, 1, 1e-5f);
  EXPECT_NEAR(mine->GetMiningSpotForMiner(first).y, LANE, 1e-5f);

  Mine* enemyMine = PlaceMine({30, LANE});
  Miner* foe = SpawnMiner(enemy, {35, LANE, 0});
  Hold(enemyMine, foe);
  EXPECT_NEAR(enemyMine->GetMiningSpotForMiner(foe).x, 31, 1e-5f);  // towards its own castle
}

TEST_F(MinerTest, CampaignUpgradesGrowTheFriendlyBagAndSwingOncePerLife) {
  SetUpgrade(CampaignData::U_MINER_BAG, 2);
  SetUpgrade(CampaignData::U_MINER_PICKAXE, 2);
  Miner* m = SpawnMiner(friendly, {0, LANE, 0});
  EXPECT_EQ(m->bagSize, 160);  // floor(0.3 x 100 x 2 + 100)
  EXPECT_NEAR(m->miningRate, 1.6f, 1e-5f);
  EXPECT_EQ(Figure(m).Attachment(Unit::SLOT_BAG), "bag2");
  EXPECT_EQ(Figure(m).Attachment(Unit::SLOT_WEAPON), "pick2");
  // The second build must start from the template again. Applied on top of the 160, the same
  // formula would give floor(0.3 x 160 x 2 + 160) = 256.
  m->Init(friendly);  // a pooled miner built again
  EXPECT_EQ(m->bagSize, 160);
  EXPECT_NEAR(m->miningRate, 1.6f, 1e-5f);
  m->Init(enemy);  // the computer's miners keep the template values
  EXPECT_EQ(m->bagSize, 100);
  EXPECT_NEAR(m->miningRate, 1.0f, 1e-5f);
}

TEST_F(MinerTest, EnemyMinerOverridesTruncateTheBagAndTheRate) {
  struct Case {
    float bag, rate;
    int bagSize;
    float miningRate;
  };
  // The bag is multiplied before it is cut to a whole number, so 0.75 gives 75 and not 0. The rate
  // itself loses its fraction: 1.5 becomes 1 and 2.5 becomes 2.
  for (Case c : {Case{1.5f, 1.5f, 150, 1}, Case{2.5f, 2.5f, 250, 2}, Case{0.75f, 1, 75, 1}}) {
    UnitOverrides o;
    o.unit = Unit::MINER;
    o.minerBagSizeMultiplier = c.bag;
    o.minerMiningRateMultiplier = c.rate;
    // The overrides are read while the miner is built, so they have to be in place before the
    // spawn.
    level->enemyTeam.customUnits = {o};
    Miner* m = SpawnMiner(enemy, {30, LANE, 0});
    EXPECT_EQ(m->bagSize, c.bagSize) << c.bag;
    EXPECT_FLOAT_EQ(m->miningRate, c.miningRate) << c.rate;
  }
}

TEST_F(MinerTest, GoldRushWidensTheBagWhileActive) {
  Miner* m = SpawnMiner(friendly, {0, LANE, 0});
  EXPECT_EQ(m->BagCapacity(), 100);
  StartGoldRush(friendly, 0.5f, 0.5f);
  EXPECT_EQ(m->BagCapacity(), 150);
  m->goldInBag = 100;
  EXPECT_FALSE(m->IsBagFull());
  // The capacity is worked out anew on each question. The same 100 gold leaves room in a bag of
  // 150 and fills one of 100, as soon as the spell is gone.
  friendly->spells.clear();
  EXPECT_TRUE(m->IsBagFull());
}

class AvatarHooks : public BattleHooks {
 public:
  bool GetAvatarType(Unit::Type& out) override {
    out = Unit::MINER;
    return true;
  }
};

TEST_F(MinerTest, HitWithAnOverfullBagTakesNothingAndTheAvatarBonusIsPaidOnlyOnTheFillingHit) {
  Mine* mine = PlaceMine({0, LANE}, 1000);
  Miner* m = SpawnMiner(friendly, {-1, LANE, 0});
  Frames(0.02);  // the figure takes its depth
  m->targetMine = mine;
  // This makes sure that the mine is in reach, so that the empty swing below can only come from
  // the overfull bag.
  ASSERT_TRUE(m->CanMine(mine));

  // The gold rush ends mid-swing: the bag holds more than it now may.
  StartGoldRush(friendly, 0.5f, 0);
  // The bag has room for 100 - 140 = -40. That must count as no room at all, or the swing would
  // carry gold back into the mine.
  m->goldInBag = 140;
  friendly->spells.clear();
  sounds.calls.clear();
  m->Mine();
  EXPECT_EQ(m->goldInBag, 140);
  EXPECT_EQ(mine->gold, 1000);
  EXPECT_FALSE(sounds.Played("PickAxe"));

  AvatarHooks hooks;
  BattleHooks::Set(&hooks);
  CampaignData::saveSlotIndex = CampaignData::TOURNAMENT_SAVE_SLOT;
  // One swing of 25 fills the bag exactly, 75 to 100, and earns the bonus. The two swings after it
  // find no room, so they pay nothing and the mine stays at 1000 - 25 = 975.
  m->goldInBag = 75;
  const int gold = friendly->gold;
  m->Mine();
  EXPECT_EQ(m->goldInBag, 100);
  EXPECT_EQ(friendly->gold, gold + 10);  // round(0.1 x 100)
  m->Mine();
  m->Mine();
  EXPECT_EQ(friendly->gold, gold + 10);
  EXPECT_EQ(mine->gold, 975);
  // The hooks object lives on this test's stack, so the global pointer must be cleared before the
  // test ends.
  BattleHooks::Set(nullptr);
}

TEST_F(MinerTest, GoldIsHandedOverWithinOneOfTheWallInThePhysicsStep) {
  Miner* near = SpawnMiner(friendly, {-8.6f, LANE, 0});
  Miner* far = SpawnMiner(friendly, {-6.5f, LANE, 0});
  near->goldInBag = 50;
  far->goldInBag = 75;
  const int gold = friendly->gold;
  // The step is called directly, without frames, so neither miner can move and only the starting
  // distance to the wall decides.
  near->OnPhysicsStep();
  far->OnPhysicsStep();
  EXPECT_EQ(friendly->gold, gold + 50);
  EXPECT_EQ(near->goldInBag, 0);
  EXPECT_EQ(far->goldInBag, 75);
  EXPECT_TRUE(sounds.Played("CashGold"));
}

TEST_F(MinerTest, HitOutOfReachOfEveryMineTakesNothing) {
  Mine* mine = PlaceMine({0, LANE}, 500);
  Miner* m = SpawnMiner(friendly, {-3, LANE, 0});
  Frames(0.02);
  // Having the mine as its target is not enough: the reach is tested again at the moment of the
  // hit, and at 3 away the miner is well short of the digging spot at 1.
  m->targetMine = mine;
  m->Mine();
  EXPECT_EQ(m->goldInBag, 0);
  EXPECT_EQ(mine->gold, 500);
}

}  // namespace
}  // namespace veloria::testing
