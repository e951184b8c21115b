// Statues: their health from the level and the upgrade, the passive income, immunity to
// poison, the crown of the player's statue, and a fall that leaves the population alone.
#include "game/units/MainStatue.h"
#include "game/units/Statue.h"
#include "tests/game/units/MinerTestWorld.h"

namespace veloria::testing {
namespace {

// Builds two teams around a player statue at x -5 and an enemy statue at x 45, then checks health,
// income, crowns, scale, damage and death through the game's own frames. Tests set the upgrade
// levels first, then build the statues and hand them to MakeTeams, and only then read the results.
// The fixture keeps both statues so that one test can build the teams several times.
class StatueTest : public SkirmishWorld {
 protected:
  Statue* MakeStatue(const std::string& path, float x, int health) {
    engine::SceneObject* o = world.Instantiate(path);
    EXPECT_NE(o, nullptr);
    o->SetPosition({x, -3.5f, 0});
    auto* s = o->GetComponent<Statue>();
    s->SetHealth(health);
    return s;
  }
  void BuildTeamsWithStatues(int health) {
    // The statues of an earlier case leave with their teams.
    if (mainStatue) mainStatue->object().SetActive(false);
    if (enemyStatue) enemyStatue->object().SetActive(false);
    // The cast is unchecked: it relies on the template at this path naming the class MainStatue.
    mainStatue = static_cast<MainStatue*>(MakeStatue("Units/MainStatue", -5, health));
    enemyStatue = MakeStatue("Units/Statue", 45, health);
    MakeTeams(mainStatue, enemyStatue);
  }
  // Null until the first build, which is how BuildTeamsWithStatues knows there is nothing to
  // deactivate.
  MainStatue* mainStatue = nullptr;
  Statue* enemyStatue = nullptr;
};

TEST_F(StatueTest, LevelHealthGrowsWithTheStatueUpgradeOnBothSides) {
  SetUpgrade(CampaignData::U_STATUE_HEALTH, 2);
  BuildTeamsWithStatues(1000);
  // Each level adds the base once more: 1000 x (1 + 2) = 3000.
  EXPECT_FLOAT_EQ(mainStatue->maxHealth, 3000);
  EXPECT_FLOAT_EQ(mainStatue->health, 3000);
  EXPECT_FLOAT_EQ(enemyStatue->maxHealth, 3000);
  EXPECT_EQ(friendly->units.front(), mainStatue);
  EXPECT_EQ(mainStatue->type, Unit::STATUE);
}

TEST_F(StatueTest, IncomeIsPaidEveryFiveSecondsAndGrowsWithTheIncomeLevel) {
  struct Case {
    int level;
    int perPayment;
  };
  // A payment is 5 x (1 + level), so level 3 gives 20. New statues for each case let the five
  // seconds count from zero.
  for (Case c : {Case{0, 5}, Case{1, 10}, Case{3, 20}}) {
    SetUpgrade(CampaignData::U_STATUE_INCOME, c.level);
    BuildTeamsWithStatues(1000);
    // Cleared after the build, so that only income is counted.
    friendly->gold = enemy->gold = 0;
    Frames(4.9);
    EXPECT_EQ(friendly->gold, 0) << c.level;
    Frames(0.2);
    EXPECT_EQ(friendly->gold, c.perPayment) << c.level;
    EXPECT_EQ(enemy->gold, c.perPayment) << c.level;
    // 10.1 s in total, just past the second payment.
    Frames(5.0);
    EXPECT_EQ(friendly->gold, 2 * c.perPayment) << c.level;
  }
}

TEST_F(StatueTest, IncomeCanBeSwitchedOffAndPoisonDoesNothing) {
  BuildTeamsWithStatues(1000);
  mainStatue->isPassiveIncomeEnabled = false;
  friendly->gold = 0;
  mainStatue->Poison(25);
  // Long enough for two payments, at 5 s and 10 s, had income stayed on.
  Frames(11);
  EXPECT_EQ(friendly->gold, 0);
  EXPECT_EQ(mainStatue->poisonPerPeriod, 0);
  EXPECT_FLOAT_EQ(mainStatue->health, 1000);
}

TEST_F(StatueTest, OnlyTheCrownOfTheIncomeLevelShowsAndTheStatueGrowsWithItsHealthLevel) {
  SetUpgrade(CampaignData::U_STATUE_INCOME, 1);
  SetUpgrade(CampaignData::U_STATUE_HEALTH, 2);
  engine::SceneObject* o = world.Instantiate("Units/MainStatue");
  auto* statue = o->GetComponent<MainStatue>();
  // The test template lists no crowns, so three are added before MakeTeams; income level 1 then
  // shows index 0.
  for (int i = 0; i < 3; ++i) statue->crowns.push_back(&world.CreateObject("Crown", o));
  statue->SetHealth(1000);
  MakeTeams(statue, nullptr);
  EXPECT_TRUE(statue->crowns[0]->activeSelf());
  EXPECT_FALSE(statue->crowns[1]->activeSelf());
  EXPECT_FALSE(statue->crowns[2]->activeSelf());
  // Two health levels at 0.1 each give 1.2; z stays at 1 until the upgrade menu's scale is
  // applied.
  EXPECT_NEAR(o->localScale().x, 1.2f, 1e-5f);
  EXPECT_NEAR(o->localScale().z, 1.0f, 1e-5f);
  statue->SetScaleForUpgradeMenu();
  EXPECT_NEAR(o->localScale().z, 1.2f, 1e-5f);
}

TEST_F(StatueTest, FallenStatueLeavesItsUnitListButNotThePopulation) {
  BuildTeamsWithStatues(100);
  Unit* striker = Spawn(enemy, Unit::BLADEKIN, {-3, -3.5f, 0});
  // Read after the striker spawns and before the blow, so a difference could come only from the
  // fall.
  const int population = friendly->population, military = friendly->militaryPopulation;
  mainStatue->Damage(500, -1, striker, false, true);
  EXPECT_TRUE(mainStatue->IsDead());
  EXPECT_EQ(std::count(friendly->units.begin(), friendly->units.end(), mainStatue), 0);
  EXPECT_EQ(friendly->population, population);
  EXPECT_EQ(friendly->militaryPopulation, military);
  EXPECT_EQ(friendly->unitsLost, 0);
  EXPECT_FALSE(mainStatue->enabled());
  EXPECT_TRUE(mainStatue->object().activeSelf());  // it stays for its fall
  EXPECT_TRUE(sounds.Played("StatueDestroy"));
}

TEST_F(StatueTest, StruckStatueTakesNoDoubleDamageFromBehindAndIsNeverPushed) {
  BuildTeamsWithStatues(1000);
  Unit* striker = Spawn(enemy, Unit::BLADEKIN, {-3, -3.5f, 0});
  mainStatue->directionFacing = -1;
  // Doubling from behind would leave 800 instead of 900.
  mainStatue->Damage(100, -1, striker, false, false);  // the blow travels with its facing
  EXPECT_FLOAT_EQ(mainStatue->health, 900);
  EXPECT_FALSE(mainStatue->CanBePushed());
}

}  // namespace
}  // namespace veloria::testing
