// One night of the real level: the first night's army, the lightning's first window, the
// fast-forward of an empty field, the win that stores the night in one save, a late loss that
// stores nothing, the restored army's checks, the survivors display and the pop-up's pause.
#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "game/modes/nights/NewEnemyAlerts.h"
#include "game/modes/nights/NightRunner.h"
#include "game/modes/nights/SurvivorsDisplay.h"
#include "tests/game/modes/nights/NightWorld.h"

namespace veloria::testing {
namespace {

class NightFlowTest : public NightWorld {
 protected:
  // Ends the wave at once: nothing more is scheduled and the field is empty.
  void ClearTheField() {
    night->CancelTimers();
    night->numUnitsSpawned = night->numUnitsToSpawn;
    std::vector<Unit*> undead;
    for (Unit* u : Enemy().units)
      if (u && u->type != Unit::STATUE) undead.push_back(u);
    for (Unit* u : undead) u->RemoveWithoutKilling();
  }
};

TEST_F(NightFlowTest, TheFirstNightBuildsTheStartingArmyAndTheFirstBoltComesAfterEightSeconds) {
  StartNight();
  EXPECT_EQ(night->currentDay, 0);
  for (Unit::Type t : {Unit::MINER, Unit::HOPLAN_THANDROS, Unit::ARCHER, Unit::BLADEKIN_ENDLESS_ROTLINGS})
    EXPECT_EQ(Friendly().NumberOfUnitsOfType(t), 1) << Unit::TypeName(t);
  world->Frame(1.0 / 60);
  const float first = night->nextLightningStrike;
  EXPECT_GE(first, 8);
  EXPECT_LE(first, 28.1f);
  Run(7.9);
  EXPECT_EQ(sounds.Count("Thunder"), 0);
  Run(first - 7.9 + 0.1);
  EXPECT_GE(sounds.Count("Thunder"), 1);
}

TEST_F(NightFlowTest, AnEmptyFieldAfterTheLastSpawnRunsTheNightElevenTimesAsFast) {
  StartNight();
  Run(1);
  ClearTheField();
  const float before = night->timeInState;
  Run(1);
  EXPECT_NEAR(night->timeInState - before, 11, 0.3f);
  // One undead still standing: the night runs at its own pace.
  Undead(Unit::ZOMBIE, 30);
  const float mid = night->timeInState;
  Run(1);
  EXPECT_NEAR(night->timeInState - mid, 1, 0.05f);
}

TEST_F(NightFlowTest, AWonNightStoresTheArmyGoldStatueNightPointsAndUsedBarricadeTogether) {
  EndlessRotlingsData::_hasBarricade = true;
  StartNight();
  ASSERT_EQ(game->barricades.size(), 1u);  // bought for this night
  EXPECT_TRUE(static_cast<bool>(EndlessRotlingsData::_hasBarricade));  // kept until the night ends
  Run(1);
  ClearTheField();
  game->friendlyStatue->health -= 300;
  Friendly().gold = 640;
  const int points = CampaignData::upgradePoints;
  night->EndNightNow();
  Run(0.2);
  ASSERT_EQ(game->winningTeam, game->friendlyTeam.get());
  EXPECT_EQ(static_cast<int>(EndlessRotlingsData::_currentDay), 1);
  EXPECT_EQ(static_cast<int>(EndlessRotlingsData::_gold), 640);
  EXPECT_FLOAT_EQ(static_cast<float>(EndlessRotlingsData::_statueHealthLost), 300);
  EXPECT_FALSE(static_cast<bool>(EndlessRotlingsData::_hasBarricade));
  EXPECT_EQ(CampaignData::upgradePoints, points + 2);
  const std::string slot = engine::Store::Instance().GetString("campaign11");
  EXPECT_NE(slot.find("\"upgradePoints\":" + std::to_string(points + 2)), std::string::npos) << slot;
  const auto saved = EndlessRotlingsData::GetUnits();
  EXPECT_EQ(saved.units.size(), Friendly().units.size());
  EXPECT_EQ(saved.units.size(), saved.healthLoss.size());
}

TEST_F(NightFlowTest, ANightLostInItsLastSecondsStoresNothing) {
  StartNight();
  Run(1);
  game->Lose();  // the statue fell just before the dawn
  night->EndNightNow();
  Run(0.5);
  EXPECT_EQ(static_cast<int>(EndlessRotlingsData::_currentDay), 0);
  EXPECT_TRUE(EndlessRotlingsData::GetUnits().units.empty());
  EXPECT_EQ(game->winningTeam, game->enemyTeam.get());
}

TEST_F(NightFlowTest, AContinuedNightRestoresTheArmyWithinItsHealthAndNeverAStatueOrAFallenStatue) {
  EndlessRotlingsData::_currentDay = 1;
  engine::Store::Instance().SetString(EndlessRotlingsData::KEY_UNITS,
                                      "{\"units\":[2,7,3,0,40],\"healthLoss\":[100000,0,-50,0,0]}");
  EndlessRotlingsData::_gold = 777;
  EndlessRotlingsData::_statueHealthLost = 1e9f;
  StartNight();
  EXPECT_EQ(night->currentDay, 1);
  EXPECT_EQ(Friendly().NumberOfUnitsOfType(Unit::ARCHER), 1);
  EXPECT_EQ(Friendly().NumberOfUnitsOfType(Unit::HOPLAN), 1);
  EXPECT_EQ(Friendly().NumberOfUnitsOfType(Unit::MINION), 0);
  EXPECT_EQ(Friendly().NumberOfUnitsOfType(Unit::HOPLAN_THANDROS), 0);  // no starting army on a later night
  for (Unit* u : Friendly().units) {
    if (u->type == Unit::ARCHER) {
      EXPECT_FLOAT_EQ(u->health, 1);
    } else if (u->type == Unit::HOPLAN) {
      EXPECT_FLOAT_EQ(u->health, u->maxHealth);
    }
  }
  EXPECT_EQ(Friendly().gold, 777);
  EXPECT_GE(game->friendlyStatue->health, 1);
  Run(1);
  EXPECT_EQ(game->winningTeam, nullptr);
}

TEST_F(NightFlowTest, TheSurvivorsDisplayCountsKindsWithTheirHeroesAndHidesTheRest) {
  StartNight();
  ASSERT_NE(game->hud->startOfGameScroll->endlessRotlingSurvivorsDisplay, nullptr);
  engine::SceneObject& o = *game->hud->startOfGameScroll->endlessRotlingSurvivorsDisplay;
  game->hud->startOfGameScroll->object().SetActive(true);  // the scroll shows it again
  o.SetActive(false);
  Friendly().BuildUnit(Unit::BLADEKIN, true);
  o.SetActive(true);
  auto* d = o.GetComponent<SurvivorsDisplay>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->CellText(0), "Miner x1");
  EXPECT_EQ(d->CellText(1), "Bladekin x2");  // the night's own swordsman counts with his kind
  EXPECT_EQ(d->CellText(4), "");              // no wizard: hidden
}

TEST_F(NightFlowTest, ThePopUpPausesTheBattleAndResumesItOnlyWhenNothingElseHoldsIt) {
  StartNight();
  engine::SceneObject& canvas = world->CreateObject("Canvas");
  EndlessRotlingAlertManager* alerts = EndlessRotlingAlertManager::AttachTo(canvas);
  world->Frame(1.0 / 60);
  ASSERT_NE(alerts, nullptr);
  EndlessRotlingsNewUnitMenu& popup = *alerts->newUnitMenu;
  popup.Show(Unit::ZOMBIE_GROLM);
  EXPECT_EQ(engine::Clock::Scale(), 0);
  EXPECT_EQ(popup.title->text(), "Grolm!");
  game->hud->SetPanelShown(BattleHud::Panel::PAUSE_MENU, true);
  popup.Hide();
  EXPECT_EQ(engine::Clock::Scale(), 0);  // the pause menu still holds the battle
  game->hud->SetPanelShown(BattleHud::Panel::PAUSE_MENU, false);
  popup.Show(Unit::ZOMBIE);
  popup.Hide();
  EXPECT_EQ(engine::Clock::Scale(), 1);
}

TEST_F(NightFlowTest, AnAlertComesOnlyOnceAKindHasCrossedTheWall) {
  StartNight();
  engine::SceneObject& canvas = world->CreateObject("Canvas");
  EndlessRotlingAlertManager* alerts = EndlessRotlingAlertManager::AttachTo(canvas);
  world->Frame(1.0 / 60);  // the strip starts with every button hidden
  night->CancelTimers();
  EXPECT_FALSE(alerts->alerts[0]->activeSelf());
  const float wallX = game->enemyWall->position().x;
  Zombie* z = Undead(Unit::ZOMBIE_TANK, wallX + 2);
  EXPECT_FALSE(EndlessRotlingAlertManager::IsDue(Unit::ZOMBIE_TANK));
  z->SetPosition({wallX - 2, -3.5f, 0});
  EXPECT_TRUE(EndlessRotlingAlertManager::IsDue(Unit::ZOMBIE_TANK));
  alerts->Check();
  EXPECT_TRUE(alerts->alerts[0]->activeSelf());
  EXPECT_FALSE(EndlessRotlingAlertManager::IsDue(Unit::ZOMBIE_TANK));  // announced once per run
}

TEST(NightRunnerTest, NightsAreCarriedAndReportedThroughTheRunner) {
  FreshRun();
  NightsOptions options;
  options.nights = 2;
  options.seed = 4;
  const NightsReport report = RunAutoplayNights(options);
  ASSERT_EQ(report.nights.size(), 2u);
  EXPECT_EQ(report.nightsSurvived, 2);
  EXPECT_EQ(report.nights[0].wave.size(), 1u);  // night 1: ZOMBIEs only
  EXPECT_GT(report.nights[0].wave.at("ZOMBIE"), 0);
  EXPECT_GT(report.nights[0].kills, 0);
  EXPECT_TRUE(report.nights[1].barricade);  // bought with the first night's points
  // The second night began with the first one's survivors.
  EXPECT_GE(report.nights[1].survivors.count("HOPLAN_THANDROS") + report.nights[0].survivors.count("MINER"), 1u);
  EXPECT_NE(report.ToJson().find("\"nightsSurvived\":2"), std::string::npos);
  EXPECT_EQ(static_cast<int>(EndlessRotlingsData::_currentDay), 2);
}

}  // namespace
}  // namespace veloria::testing
