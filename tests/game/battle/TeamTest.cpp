// An army's economy: prices with the cost factor, the population limit, refunds, the build
// queue (one build a physics step, instant and debug builds), removal, stances and the
// defend line.
#include "tests/game/battle/BattleTestSupport.h"

#include "engine/text/Localization.h"

using namespace veloria;
using namespace veloria::testing;

namespace {

// Checks an army's economy and orders in a running Level3 battle. The tests set gold, population
// or level flags directly, then queue, cancel, build or remove units through the two teams and
// read back the counters, the build queue, the recorded notices and the sounds. Queue entries
// count down only as physics steps pass, so tests about build time advance the world by exact
// steps of 0.02 s, while price and refund tests need no time at all. Both teams come from the same
// game and share its difficulty factor and level settings, which a test must set before it queues
// or builds.
class TeamTest : public BattleWorld {
 protected:
  // The teams exist only once the battle has started, so the pointers are fetched after
  // StartBattle. They are borrowed from the game, which keeps ownership. The panel is attached
  // here too, so that shortage notices land in panel.texts.
  void SetUp() override {
    BattleWorld::SetUp();
    StartBattle("Level3");
    CloseScroll();
    friendly = game->friendlyTeam.get();
    enemy = game->enemyTeam.get();
    friendly->notEnoughPanel = &panel;
  }
  // Physics steps of 0.02 s: three frames of 1/60 s hold 2 or 3 steps; step exactly.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world->Frame(0.02);
  }
  Team* friendly = nullptr;
  Team* enemy = nullptr;
  RecordingPanel panel;
};

}  // namespace

TEST_F(TeamTest, AUnitCostingAllTheGoldIsBoughtAndOneGoldLessIsRefused) {
  friendly->gold = 125;
  friendly->QueueUnit(Unit::BLADEKIN);
  EXPECT_EQ(friendly->gold, 0);
  EXPECT_EQ(friendly->buildQueue.size(), 1u);
  // Empties the queue again, so that the later empty() check speaks for the refused order alone.
  // The refunded gold does not matter, as the next line overwrites it.
  friendly->DeQueueUnit(Unit::BLADEKIN);
  friendly->gold = 124;
  friendly->QueueUnit(Unit::BLADEKIN);
  EXPECT_EQ(friendly->gold, 124);
  EXPECT_TRUE(friendly->buildQueue.empty());
  EXPECT_EQ(hud->notEnoughGold, 1);
  EXPECT_EQ(panel.texts, (std::vector<std::string>{"notice_not_enough_gold"}));
  EXPECT_EQ(hooks.sounds.back(), "Error");
}

TEST_F(TeamTest, TheEnemyPaysTheDifficultyFactorRoundedDownButMustAffordTheExactPrice) {
  game->difficultyModifers.unitCost = 1.5f;
  enemy->gold = 187;  // 1.5 x 125 = 187.5 > 187
  enemy->QueueUnit(Unit::BLADEKIN);
  EXPECT_EQ(enemy->gold, 187);
  EXPECT_TRUE(enemy->buildQueue.empty());
  enemy->gold = 188;
  enemy->QueueUnit(Unit::BLADEKIN);
  EXPECT_EQ(enemy->gold, 1);  // pays floor(187.5) = 187
  // The enemy is refused without feedback.
  EXPECT_EQ(hud->notEnoughGold, 0);
  // Cancelling refunds exactly what was paid.
  enemy->DeQueueUnit(Unit::BLADEKIN);
  // 1 + 187 = 188. A refund of the unrounded 187.5 or of the base price 125 would not come back to
  // this number.
  EXPECT_EQ(enemy->gold, 188);
}

TEST_F(TeamTest, PopulationLimitCountsQueuedUnits) {
  friendly->gold = 100000;
  // Set by hand, so the limit of 40 can be approached without building an army. 38 + 3 = 41 is
  // refused, while 38 + 2 = 40 is accepted, so the limit itself is still allowed.
  friendly->population = 38;
  friendly->QueueUnit(Unit::HOPLAN);  // 38 + 3 > 40
  EXPECT_TRUE(friendly->buildQueue.empty());
  EXPECT_EQ(hud->notEnoughPopulation, 1);
  EXPECT_EQ(panel.texts.back(), "notice_population_full");
  friendly->QueueUnit(Unit::BLADEKIN);  // 38 + 2 = 40
  EXPECT_EQ(friendly->population, 40);
  // Queueing alone brings the population to 40, so the achievement comes before the unit is built.
  EXPECT_TRUE(hooks.Called("Achievement:MAX_POPULATION"));
}

TEST_F(TeamTest, ShortageNoticesAreTermsWithBothLanguages) {
  engine::Localization::Load();
  friendly->gold = 0;
  friendly->QueueUnit(Unit::BLADEKIN);
  // The panel receives a term, not finished text, so the same notice can be looked up in either
  // language.
  EXPECT_EQ(engine::Localization::Get(panel.texts.back(), engine::Language::Chinese), "黄金不足!免费获取黄金!");
  EXPECT_EQ(engine::Localization::Get(panel.texts.back(), engine::Language::English),
            "Insufficient gold! Get gold for free!");
}

// Decimal cost factors give decimal prices: a float 0.7 times 150 is 104.99999, which must
// still charge 105, and 0.85 x 200 = 170 must be affordable with exactly 170 gold.
TEST_F(TeamTest, DecimalCostFactorsChargeTheDecimalPrice) {
  struct Case {
    float factor;
    Unit::Type type;
    int gold, paid;  // paid < 0: refused
  };
  // Each row fails if the float product is used raw. 0.7f x 300 falls just under 210 and would
  // round down to 209; 1.1f x 150 lands just above 165 and would be refused with exactly 165 gold.
  // 0.7 x 125 = 87.5 still rounds down to 87.
  const Case cases[] = {{0.7f, Unit::MINER, 1000, 105},   {0.7f, Unit::HOPLAN, 1000, 210},
                        {0.7f, Unit::BLADEKIN, 1000, 87},  {0.85f, Unit::ARCHER, 170, 170},
                        {0.85f, Unit::ARCHER, 169, -1},    {1.1f, Unit::MINER, 165, 165},
                        {0.3f, Unit::HEXMAR, 120, 120}};
  for (const Case& c : cases) {
    // The cases share one team, so the queue and the population start afresh each time. Otherwise
    // an earlier purchase could pass for this one, or fill the population limit.
    enemy->buildQueue.clear();
    enemy->population = 0;
    game->difficultyModifers.unitCost = c.factor;
    enemy->gold = c.gold;
    enemy->QueueUnit(c.type);
    // A refused order leaves the gold unchanged, which would read as a price of 0. The empty queue
    // tells the refusal apart and gives -1.
    const int paid = enemy->buildQueue.empty() ? -1 : c.gold - enemy->gold;
    EXPECT_EQ(paid, c.paid) << c.factor << " x " << Unit::TypeName(c.type);
  }
}

TEST_F(TeamTest, CancellingTakesTheNewestEntryAndRefundsWhatWasCharged) {
  friendly->gold = 1000;
  friendly->QueueUnit(Unit::BLADEKIN);
  friendly->QueueUnit(Unit::ARCHER);
  friendly->QueueUnit(Unit::BLADEKIN);
  const int population = friendly->population;
  friendly->DeQueueUnit(Unit::BLADEKIN);
  // Three orders cost 125 + 200 + 125 and one 125 has come back, leaving 675.
  EXPECT_EQ(friendly->gold, 1000 - 125 - 200);
  EXPECT_EQ(friendly->population, population - 2);
  ASSERT_EQ(friendly->buildQueue.size(), 2u);
  // The order sword, archer shows that the third entry went. Had the oldest sword been cancelled,
  // the archer would now stand first.
  EXPECT_EQ(friendly->buildQueue[0].type, Unit::BLADEKIN);
  EXPECT_EQ(friendly->buildQueue[1].type, Unit::ARCHER);
  EXPECT_EQ(friendly->numberOfUnitsInBuildQueues[Unit::BLADEKIN], 1);
  friendly->DeQueueUnit(Unit::GIANT);  // not queued: nothing happens
  EXPECT_EQ(friendly->buildQueue.size(), 2u);
}

TEST_F(TeamTest, TheTournamentGiantDiscountIsRefundedAsCharged) {
  // The discount is tested with both the tournament save slot and the giant avatar set.
  CampaignData::saveSlotIndex = CampaignData::TOURNAMENT_SAVE_SLOT;
  hooks.hasGiantAvatar = true;
  friendly->gold = 1000;
  friendly->QueueUnit(Unit::GIANT);  // 0.75 x 400
  EXPECT_EQ(friendly->gold, 700);
  EXPECT_FLOAT_EQ(friendly->buildQueue.back().buildTime, 5);  // half the build time
  friendly->DeQueueUnit(Unit::GIANT);
  // The 300 that was paid comes back. Refunding the full price of 400 would leave 1100, a profit
  // on every cancelled giant.
  EXPECT_EQ(friendly->gold, 1000);
}

TEST_F(TeamTest, ATypeWithoutAPoolIsRefusedBeforeAnyGoldIsTaken) {
  friendly->gold = 1000;
  friendly->QueueUnit(Unit::SALVEL);
  EXPECT_EQ(friendly->gold, 1000);
  EXPECT_TRUE(friendly->buildQueue.empty());
}

TEST_F(TeamTest, OnlyTheFirstEntryCountsDownAndOneUnitIsBuiltPerStep) {
  friendly->gold = 1000;
  friendly->QueueUnit(Unit::MINER);  // 4 s
  friendly->QueueUnit(Unit::MINER);
  const int miners = friendly->NumberOfUnitsOfType(Unit::MINER);
  const int population = friendly->population;
  // 199 x 0.02 s = 3.98 s, just short of the miner's 4 s.
  Steps(199);
  EXPECT_EQ(friendly->NumberOfUnitsOfType(Unit::MINER), miners);
  // The second entry still has its full time, so waiting in the queue does not shorten it.
  EXPECT_FLOAT_EQ(friendly->buildQueue[1].timeRemaining, 4);
  // Step 200 brings the entry to about 0 and step 201 takes it below, which is what completes it.
  Steps(2);
  EXPECT_EQ(friendly->NumberOfUnitsOfType(Unit::MINER), miners + 1);
  EXPECT_EQ(friendly->population, population);  // taken when queued, not again
  Steps(201);
  EXPECT_EQ(friendly->NumberOfUnitsOfType(Unit::MINER), miners + 2);
}

TEST_F(TeamTest, DebugLevelsBuildEveryQueuedUnitAtOnceButStillOneAStep) {
  // Both entries are ready at once on a debug level, so the limit of one unit a step is what keeps
  // the second back.
  Level::instance->isDebugLevel = true;
  friendly->gold = 1000;
  friendly->QueueUnit(Unit::BLADEKIN);
  friendly->QueueUnit(Unit::BLADEKIN);
  const int before = friendly->NumberOfUnitsOfType(Unit::BLADEKIN);
  Steps(1);
  EXPECT_EQ(friendly->NumberOfUnitsOfType(Unit::BLADEKIN), before + 1);
  Steps(1);
  EXPECT_EQ(friendly->NumberOfUnitsOfType(Unit::BLADEKIN), before + 2);
}

TEST_F(TeamTest, InstantBuildMakesAFiveSecondUnitInOneSecond) {
  Level::instance->hasInstantBuild = true;
  friendly->gold = 1000;
  friendly->QueueUnit(Unit::BLADEKIN);
  const int before = friendly->NumberOfUnitsOfType(Unit::BLADEKIN);
  // Time runs five times as fast for the entry: 50 x 0.02 s x 5 = 5 s.
  Steps(50);  // 1 s: the entry is at exactly 0, not yet below
  EXPECT_EQ(friendly->NumberOfUnitsOfType(Unit::BLADEKIN), before);
  Steps(1);
  EXPECT_EQ(friendly->NumberOfUnitsOfType(Unit::BLADEKIN), before + 1);
}

TEST_F(TeamTest, BuiltUnitsJoinTheirFormationAndTakeIdsSortedByType) {
  // BuildUnit skips the queue and its cost. The second argument decides whether the unit is added
  // to the population, which a queued unit has already taken.
  Unit* archer = friendly->BuildUnit(Unit::ARCHER, true);
  Unit* sword = friendly->BuildUnit(Unit::BLADEKIN, false);
  ASSERT_TRUE(archer && sword);
  // Ids follow the order of building, whereas the units list is ordered by type.
  EXPECT_EQ(sword->id, archer->id + 1);
  EXPECT_EQ(archer->object().name().find("Clone"), std::string::npos);
  EXPECT_NE(archer->object().name().find(std::to_string(archer->id)), std::string::npos);
  const auto& f = friendly->formations[Formation::ARCHERS].units;
  EXPECT_NE(std::find(f.begin(), f.end(), archer), f.end());
  for (size_t i = 1; i < friendly->units.size(); ++i) EXPECT_LE(friendly->units[i - 1]->type, friendly->units[i]->type);
  // Military population always counts; population only with includePopulation.
  EXPECT_EQ(friendly->militaryPopulation, 4);
  EXPECT_EQ(friendly->population, 1 + 2);  // the starting miner and the archer
  EXPECT_EQ(archer->team, friendly);
  EXPECT_NEAR(archer->ai->waypoint.y, archer->ai->formationY, 1e-5);  // the pass ran after the build
}

TEST_F(TeamTest, RemovingAUnitTwiceChangesNothingTheSecondTime) {
  Unit* sword = friendly->BuildUnit(Unit::BLADEKIN, true);
  const int population = friendly->population;
  friendly->RemoveUnit(sword);
  EXPECT_EQ(friendly->population, population - 2);
  EXPECT_EQ(friendly->unitsLost, 1);
  // The same pointer is passed again on purpose: a unit may be reported as gone more than once,
  // and each counter must drop only for the first report.
  friendly->RemoveUnit(sword);
  EXPECT_EQ(friendly->population, population - 2);
  EXPECT_EQ(friendly->unitsLost, 1);
  EXPECT_EQ(friendly->militaryPopulation, 0);
}

TEST_F(TeamTest, EnemyOverridesApplyTheirMultipliers) {
  // The two values that matter are 1.5 for damage and 2.0 for health. They are given by position,
  // so a change to the field order of UnitOverrides must be followed here.
  Level::instance->enemyTeam.customUnits = {UnitOverrides{Unit::BLADEKIN, "", "", "", "", "", 1.5f, 2.0f, 1, 1}};
  Unit* sword = enemy->BuildUnit(Unit::BLADEKIN, true);
  EXPECT_FLOAT_EQ(sword->damageMultiplier, 1.5f);
  EXPECT_FLOAT_EQ(sword->healthMutliplier, 2.0f);
  // The same type on the friendly side keeps a multiplier of 1, so the override belongs to the
  // enemy team and not to the unit type.
  Unit* mine = friendly->BuildUnit(Unit::BLADEKIN, true);
  EXPECT_FLOAT_EQ(mine->damageMultiplier, 1);
}

TEST_F(TeamTest, DefendLineIsFifteenInFrontOfTheCastle) {
  EXPECT_FLOAT_EQ(friendly->castle->position().x, -12);
  // -12 + 15 = 3 for the friendly side, and 40 - 15 = 25 for the enemy, whose front faces the
  // other way.
  EXPECT_FLOAT_EQ(friendly->GetDefendPositionX(), 3);
  EXPECT_FLOAT_EQ(enemy->castle->position().x, 40);
  EXPECT_FLOAT_EQ(enemy->GetDefendPositionX(), 25);
  Level::instance->goldDistrubtionType = GOLD_DISTRIBUTION_TYPE::GOLD_RUSH;
  // In a gold rush the castles no longer count: each side defends 10 short of the midpoint between
  // the statues.
  const float middle = (game->friendlyStatue->x() + game->enemyStatue->x()) / 2;
  EXPECT_FLOAT_EQ(friendly->GetDefendPositionX(), middle - 10);
  EXPECT_FLOAT_EQ(enemy->GetDefendPositionX(), middle + 10);
}

TEST_F(TeamTest, ChangingToTheCurrentStanceReturnsFalseAndKeepsItsTime) {
  // Moves the clock off 0, so a time stamped by mistake in the next call would show.
  Run(1);
  // The battle starts in defence, so this asks for the stance already held.
  EXPECT_FALSE(friendly->Defend());
  EXPECT_EQ(friendly->timeOfStanceChange, 0);
  EXPECT_TRUE(friendly->Attack());
  const float t = friendly->timeOfStanceChange;
  EXPECT_GT(t, 0);
  Run(1);
  EXPECT_FALSE(friendly->Attack());
  EXPECT_EQ(friendly->timeOfStanceChange, t);
  // In attack the formation goes to the enemy army's average.
  EXPECT_FLOAT_EQ(friendly->GetFormationPositionX(), enemy->averageMilitaryPositionX);
}

TEST_F(TeamTest, NoUnitAiRunsOnceTheBattleIsDecided) {
  Unit* sword = friendly->BuildUnit(Unit::BLADEKIN, true);
  Steps(1);
  // A step of a running battle finds the foremost unit. After the win the next step clears it,
  // which shows that the army is no longer being directed.
  EXPECT_NE(friendly->mostForwardUnit, nullptr);
  game->Win();
  Steps(1);
  EXPECT_EQ(friendly->mostForwardUnit, nullptr);
  (void)sword;
}

TEST_F(TeamTest, FormationPassesComeEveryOneToSixSecondsOrWhenTheLineMovesMoreThanTwo) {
  // The first step runs a pass, which notes its time and draws the delay until the next.
  Steps(1);
  const float first = friendly->lastFormationUpdate;
  const float delay = friendly->nextFormationUpdateDelay;
  EXPECT_GE(delay, 1);
  EXPECT_LE(delay, 6);
  // Within the delay and with the line where it was, no pass runs.
  Steps(static_cast<int>((delay - 0.1f) / 0.02f) - 2);
  EXPECT_LE(friendly->lastFormationUpdate, first + 0.3f);
  // In attack the line follows the enemy army: a move of more than 2 forces a pass at once.
  friendly->Attack();
  Steps(1);
  const float before = friendly->lastFormationUpdate;
  (void)before;
  // 2.5 is beyond the limit of 2. With lastAttackX at 30, moved is 27.5 and the small move below
  // ends at 29.
  const float moved = friendly->lastAttackX - 2.5f;
  enemy->averageMilitaryPositionX = moved;  // the friendly step reads it and does not recompute it
  // Update is called on this team alone. A whole world step would let the enemy recompute its
  // average and overwrite the value just set.
  friendly->Update();
  EXPECT_FLOAT_EQ(friendly->lastAttackX, moved);
  const float small = moved + 1.5f;
  enemy->averageMilitaryPositionX = small;
  const float last = friendly->lastFormationUpdate;
  friendly->Update();
  // lastAttackX changes only with a pass, so small moves add up against the same reference until
  // they exceed 2.
  EXPECT_FLOAT_EQ(friendly->lastAttackX, moved);  // a move of 1.5 waits for the periodic pass
  EXPECT_EQ(friendly->lastFormationUpdate, last);
}
