// The battle controller end to end: start-up order, the scroll and the tournament's start,
// the decision and its timing, statues, spawn groups, the pause key, play-time bookkeeping and
// the navigation after the battle.
#include "tests/game/battle/BattleTestSupport.h"

#include "game/battle/ScreenEdge.h"
#include "game/battle/StartOfGameScroll.h"

using namespace veloria;
using namespace veloria::testing;

namespace {
class GameTest : public BattleWorld {};
}  // namespace

TEST_F(GameTest, StartUpRunsInTheRulesOrder) {
  StartBattle("Level3");
  const std::vector<std::string> expected = {
      "ReleaseUnusedAssets", "AdvertisementManager.Init", "AssetCache.Init", "Hud.UpdateHudForLockedUnits",
      "AdCom",  // the scroll's Load
      "InitMines", "InitBarricades", "TeamAi", "Hud.UpdateHud"};
  std::vector<std::string> seen;
  for (const auto& c : hooks.calls)
    if (std::find(expected.begin(), expected.end(), c) != expected.end()) seen.push_back(c);
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(engine::Log::Contains("Load level: Level3"));
  EXPECT_EQ(Game::instance, game);
  EXPECT_EQ(world->clock().timeScale(), 0);
  EXPECT_FALSE(game->hasStarted);
  ASSERT_TRUE(game->friendlyTeam && game->enemyTeam);
  EXPECT_EQ(game->friendlyTeam->enemyTeam, game->enemyTeam.get());
  EXPECT_EQ(game->enemyTeam->enemyTeam, game->friendlyTeam.get());
  // The level's gold replaces the default, the enemy attacks, the player defends.
  EXPECT_EQ(game->friendlyTeam->gold, 500);
  EXPECT_EQ(game->enemyTeam->gold, Level::instance->enemyTeam.startingGold);
  EXPECT_EQ(game->enemyTeam->gold, 600);
  EXPECT_EQ(game->enemyTeam->stance, Team::ATTACK);
  EXPECT_EQ(game->friendlyTeam->stance, Team::DEFEND);
  EXPECT_EQ(hooks.sounds.front(), "ScrollOpen");
  EXPECT_FALSE(game->tutorialMessage->activeSelf());
}

TEST_F(GameTest, StatuesAndWallsStandAtTheirPlacesAndTheScrollShowsTheLevel) {
  StartBattle("Level3");
  const float L = ScreenEdge::RightX(game->screenEdgeLeft);
  const float R = ScreenEdge::LeftX(game->screenEdgeRight);
  EXPECT_FLOAT_EQ(L, -9.4f);
  EXPECT_FLOAT_EQ(game->screenEdgeLeft->position().x, -12.0f);
  EXPECT_FLOAT_EQ(game->screenEdgeRight->position().x, 40.0f);
  const float mid = (Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2;
  ASSERT_TRUE(game->friendlyStatue && game->enemyStatue);
  EXPECT_FLOAT_EQ(game->friendlyStatue->x(), L + 7);
  EXPECT_FLOAT_EQ(game->enemyStatue->x(), R - 7);
  EXPECT_FLOAT_EQ(game->enemyStatue->y(), mid);
  EXPECT_LT(game->enemyStatue->object().localScale().x, 0);  // mirrored
  EXPECT_FLOAT_EQ(game->enemyStatue->maxHealth, 6000);
  EXPECT_FLOAT_EQ(game->friendlyWall->position().x, L + 1.7f);
  EXPECT_FLOAT_EQ(game->enemyWall->position().x, R - 1.7f);
  // The wall's renderers are given z = their own y.
  EXPECT_FLOAT_EQ(game->friendlyWall->position().z, mid);
  EXPECT_EQ(game->friendlyTeam->units.front(), game->friendlyStatue);
  StartOfGameScroll* scroll = hud->startOfGameScroll;
  EXPECT_TRUE(scroll->object().activeSelf());
  EXPECT_EQ(scroll->title, "Dusk on the Ridge");
  EXPECT_NE(scroll->objective.find("statue"), std::string::npos);
  // The camera starts at the left end of its range.
  EXPECT_FLOAT_EQ(game->CameraX(), game->cameraBounds.MinX());
  EXPECT_NEAR(game->cameraBounds.MinX(), L + Game::ScreenWidth() / 2, 1e-4);
  EXPECT_NEAR(game->cameraBounds.MaxX(), R - Game::ScreenWidth() / 2, 1e-4);
}

TEST_F(GameTest, ClosingTheScrollStartsTheClockAndBuildsTheStartingUnits) {
  StartBattle("Level3");
  Level::instance->enemyTeam.startingUnits = {Unit::MINER, Unit::BLADEKIN};
  Frames(30);
  EXPECT_EQ(world->clock().timeScale(), 0);
  CloseScroll();
  EXPECT_TRUE(game->hasStarted);
  EXPECT_EQ(world->clock().timeScale(), 1);
  EXPECT_FALSE(hud->startOfGameScroll->object().activeSelf());
  // Each side builds its starting units with their population, plus, for the enemy of a
  // standard level, the difficulty's extra miners (none on normal).
  EXPECT_EQ(game->friendlyTeam->NumberOfUnitsOfType(Unit::MINER), 1);
  EXPECT_EQ(game->enemyTeam->NumberOfUnitsOfType(Unit::MINER), 1);
  EXPECT_EQ(game->enemyTeam->NumberOfUnitsOfType(Unit::BLADEKIN), 1);
  EXPECT_EQ(game->friendlyTeam->population, 1);
  EXPECT_EQ(game->enemyTeam->population, 3);
}

TEST_F(GameTest, ExtraMinersOfTheDifficultyJoinTheEnemyOnStandardLevels) {
  CampaignData::Load();
  CampaignData::difficulty = 2;
  CampaignData::Save();
  StartBattle("Level3");
  CloseScroll();
  EXPECT_EQ(game->enemyTeam->NumberOfUnitsOfType(Unit::MINER), 1 + game->difficultyModifers.extraMiners);
  EXPECT_GT(game->difficultyModifers.extraMiners, 0);
}

TEST_F(GameTest, TournamentStartsWithoutTheScrollOneHundredthOfASecondAfterTheClockRuns) {
  CampaignData::SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
  StartBattle("Level3");
  EXPECT_FALSE(hud->startOfGameScroll->object().activeSelf());
  Frames(20);
  EXPECT_FALSE(game->hasStarted);  // the clock is still stopped
  // The loading screen sets the clock running at the end of its load.
  world->clock().SetTimeScale(1);
  Frames(1);
  EXPECT_TRUE(game->hasStarted);
  EXPECT_FALSE(hud->startOfGameScroll->object().activeSelf());
}

TEST_F(GameTest, WinIsIdempotentAndShowsTheEndScreensFourSecondsLater) {
  StartBattle("Level3");
  CloseScroll();
  const double start = world->clock().time();
  game->Win();
  game->Lose();  // the first decision stands
  game->Win();
  EXPECT_EQ(game->winningTeam, game->friendlyTeam.get());
  EXPECT_EQ(hooks.Count("AdWin"), 2);
  EXPECT_EQ(hooks.Count("AdLost"), 1);
  Run(3.9);
  EXPECT_FALSE(hooks.Called("GenerateGems"));
  EXPECT_EQ(world->clock().timeScale(), 1);  // the clock runs while the statue falls
  Run(0.2);
  EXPECT_EQ(hooks.Count("GenerateGems"), 1);
  EXPECT_GE(world->clock().time() - start, 4.0);
  EXPECT_EQ(world->clock().timeScale(), 0);
  EXPECT_TRUE(hud->IsPanelShown(BattleHud::Panel::WIN_SCREEN));
  EXPECT_EQ(hud->WinTextOf(BattleHud::WinText::WIN_MESSAGE_TEXT), "The ridge is taken. The road east lies open.");
  EXPECT_EQ(CampaignData::level, 2);
  EXPECT_EQ(CampaignData::upgradePoints, 2);
  EXPECT_GE(CampaignData::time, 4.0);
  EXPECT_EQ(game->gemReward, 7);
}

TEST_F(GameTest, LoseAfterThreeSecondsShowsTheDefeatScreenAndALaterWinChangesNothing) {
  StartBattle("Level3");
  CloseScroll();
  game->Lose();
  game->Win();
  EXPECT_EQ(game->winningTeam, game->enemyTeam.get());
  Run(2.9);
  EXPECT_FALSE(hud->IsPanelShown(BattleHud::Panel::DEFEAT_SCREEN));
  Run(0.2);
  EXPECT_TRUE(hud->IsPanelShown(BattleHud::Panel::DEFEAT_SCREEN));
  EXPECT_FALSE(hooks.Called("GenerateGems"));
  EXPECT_EQ(world->clock().timeScale(), 0);
}

TEST_F(GameTest, BothStatuesFallingInOneFrameLoses) {
  StartBattle("Level3");
  CloseScroll();
  game->friendlyStatue->health = 0;
  game->enemyStatue->health = 0;
  Frames(1);
  EXPECT_EQ(game->winningTeam, game->enemyTeam.get());
}

TEST_F(GameTest, TheEnemyStatueFallingWins) {
  StartBattle("Level3");
  CloseScroll();
  game->enemyStatue->health = -5;
  Frames(1);
  EXPECT_EQ(game->winningTeam, game->friendlyTeam.get());
}

TEST_F(GameTest, SpawnGroupsAreReleasedOnceWhenTheTimerPassesTheirTime) {
  StartBattle("Level3");
  Level& level = *Level::instance;
  // The start-up frame's delta was taken before the scroll stopped the clock: it must not
  // count, or a group of time 0 is built behind the scroll.
  EXPECT_EQ(level.spawnGroupTimer, 0);
  level.enemyTeam.spawnGroups = {SpawnGroup{false, 0, {Unit::ARCHER}}, SpawnGroup{false, 2, {Unit::BLADEKIN}}};
  // The spawn timer does not advance behind the scroll, so even a group of time 0 waits.
  Frames(10);
  EXPECT_EQ(level.spawnGroupTimer, 0);
  EXPECT_EQ(game->enemyTeam->NumberOfUnitsOfType(Unit::ARCHER), 0);
  CloseScroll();
  Frames(1);
  EXPECT_EQ(game->enemyTeam->NumberOfUnitsOfType(Unit::ARCHER), 1);
  const int swords = game->enemyTeam->NumberOfUnitsOfType(Unit::BLADEKIN);  // its starting units
  Run(1.9);
  EXPECT_EQ(game->enemyTeam->NumberOfUnitsOfType(Unit::BLADEKIN), swords);
  level.pauseSpawnGroups = true;
  Run(1.0);
  EXPECT_EQ(game->enemyTeam->NumberOfUnitsOfType(Unit::BLADEKIN), swords);
  level.pauseSpawnGroups = false;
  Run(0.2);
  EXPECT_EQ(game->enemyTeam->NumberOfUnitsOfType(Unit::BLADEKIN), swords + 1);
  Run(2);
  EXPECT_EQ(game->enemyTeam->NumberOfUnitsOfType(Unit::BLADEKIN), swords + 1);
  EXPECT_EQ(game->enemyTeam->NumberOfUnitsOfType(Unit::ARCHER), 1);
}

TEST_F(GameTest, DesperationGroupReleasedOnceBelowThirtyPercent) {
  StartBattle("Level3");
  CloseScroll();
  Level& level = *Level::instance;
  Unit& statue = *game->enemyStatue;
  const int archersBefore = game->enemyTeam->NumberOfUnitsOfType(Unit::ARCHER);
  // Exactly 30 % of 6000 is 1800 (a float 0.3 times 6000 is 1800.0001): not yet.
  statue.maxHealth = 6000;
  statue.health = 1800;
  Frames(1);
  EXPECT_FALSE(level.desperationSpawnGroup.hasSpawned);
  statue.health = 1799;
  Frames(1);
  EXPECT_TRUE(level.desperationSpawnGroup.hasSpawned);
  EXPECT_EQ(game->enemyTeam->NumberOfUnitsOfType(Unit::ARCHER), archersBefore + 2);
  EXPECT_EQ(level.currentMessage, "tip_reinforcements");
  statue.health = 10;
  Frames(3);
  EXPECT_EQ(game->enemyTeam->NumberOfUnitsOfType(Unit::ARCHER), archersBefore + 2);
}

TEST_F(GameTest, DefenceLevelRemovesTheEnemyStatueAndEveryReferenceToIt) {
  StartBattle("Level5");
  EXPECT_EQ(game->enemyStatue, nullptr);
  EXPECT_EQ(game->enemyTeam->statue, nullptr);
  for (Unit* u : game->enemyTeam->units) EXPECT_NE(u->type, Unit::STATUE);
  CloseScroll();
  Run(1);
  // No desperation without a statue; readers of its x use where it stood.
  EXPECT_FALSE(Level::instance->desperationSpawnGroup.hasSpawned);
  EXPECT_FLOAT_EQ(game->enemyTeam->StatueX(), ScreenEdge::LeftX(game->screenEdgeRight) - 7);
  EXPECT_EQ(game->winningTeam, nullptr);
  // A loss still falls the player's statue; the camera follows the fallen friendly statue.
  game->Lose();
  Frames(2);
  EXPECT_EQ(game->winningTeam, game->enemyTeam.get());
}

TEST_F(GameTest, EscapeOpensThePauseMenuOnlyOverARunningBattle) {
  StartBattle("Level3");
  hooks.escape = true;
  Frames(1);  // behind the start scroll
  EXPECT_FALSE(hud->IsPanelShown(BattleHud::Panel::PAUSE_MENU));
  CloseScroll();
  Frames(1);
  EXPECT_TRUE(hud->IsPanelShown(BattleHud::Panel::PAUSE_MENU));
  Frames(1);
  EXPECT_FALSE(hud->IsPanelShown(BattleHud::Panel::PAUSE_MENU));
  // The shop stops the clock: no pause menu over it.
  game->OpenShop();
  Frames(1);
  EXPECT_FALSE(hud->IsPanelShown(BattleHud::Panel::PAUSE_MENU));
  game->CloseShop();
  game->Win();
  Frames(1);
  EXPECT_FALSE(hud->IsPanelShown(BattleHud::Panel::PAUSE_MENU));
}

TEST_F(GameTest, EveryBattleAddsItsSecondsToTheTotalOnceAndSaves) {
  StartBattle("Level3");
  CloseScroll();
  Run(10);
  game->Lose();
  Run(3.1);
  const double afterLoss = CampaignData::totalTime;
  EXPECT_GE(afterLoss, 13.0);
  // Saved at once: a reload keeps it.
  CampaignData::totalTime = 0;
  CampaignData::Load();
  EXPECT_DOUBLE_EQ(CampaignData::totalTime, afterLoss);
  game->Restart();  // the same battle is not counted twice
  EXPECT_DOUBLE_EQ(CampaignData::totalTime, afterLoss);
}

// The end of the campaign shows time + totalTime as the whole play time, so a won battle is
// counted in `time` only; counted in both it would show twice.
TEST_F(GameTest, WonBattlesCountInTheCampaignTimeOnlySoTheWholePlayTimeCountsThemOnce) {
  StartBattle("Level3");
  CloseScroll();
  Run(5);
  game->Win();
  Run(4.1);
  EXPECT_GE(CampaignData::time, 9.0);
  EXPECT_DOUBLE_EQ(CampaignData::totalTime, 0.0);
  CampaignData::time = 0;
  CampaignData::Load();
  EXPECT_GE(CampaignData::time, 9.0);
}

TEST_F(GameTest, AfterACampaignWinQuitGoesToTheArmoryAndKeepsTheLevel) {
  StartBattle("Level3");
  CloseScroll();
  game->Win();
  Run(4.1);
  EXPECT_EQ(CampaignData::level, 2);
  game->Quit();
  EXPECT_EQ(hooks.scenes.back(), "Armory");
  EXPECT_EQ(CampaignData::level, 2);
  EXPECT_TRUE(hooks.Called("StopAllAudio"));
}

TEST_F(GameTest, UnlockNoticesFollowTheLevelReached) {
  StartBattle("Level3");
  struct Case {
    int level;
    std::vector<std::string> unlocks;
  };
  const Case cases[] = {{2, {"Unlock:ARCHER", "Unlock:CASTLE_ARCHER"}},
                        {4, {"Unlock:BLADEKIN"}},
                        {5, {"Unlock:HOPLAN"}},
                        {7, {"Unlock:HEXMAR"}},
                        {10, {"Unlock:GIANT"}},
                        {3, {}}};
  for (const Case& c : cases) {
    hooks.calls.clear();
    hooks.scenes.clear();
    CampaignData::level = c.level;
    game->ShowUnlockOrQuit();
    std::vector<std::string> unlocks;
    for (const auto& call : hooks.calls)
      if (call.rfind("Unlock:", 0) == 0) unlocks.push_back(call);
    EXPECT_EQ(unlocks, c.unlocks) << "level " << c.level;
    EXPECT_EQ(hud->IsPanelShown(BattleHud::Panel::UNIT_UNLOCKED_MENU), !c.unlocks.empty()) << "level " << c.level;
    EXPECT_EQ(hooks.scenes.empty(), !c.unlocks.empty()) << "level " << c.level;
    hud->SetPanelShown(BattleHud::Panel::UNIT_UNLOCKED_MENU, false);
  }
}

TEST_F(GameTest, SaveAndQuitIsRefusedFromThirtySeconds) {
  StartBattle("Level3");
  CloseScroll();
  Run(29.5);
  game->SaveAndQuitForEndlessRotlings();
  EXPECT_EQ(hooks.scenes.back(), "EndlessRotlingsPlay");
  Run(0.6);
  game->SaveAndQuitForEndlessRotlings();
  EXPECT_TRUE(game->endlessRotlingsCanNotSaveAndQuit->activeSelf());
  EXPECT_EQ(hooks.scenes.size(), 1u);
}

TEST_F(GameTest, LastManStandingHidesBothStatuesAndCountsPopulation) {
  templates.Register("Levels/LastMan", [](engine::SceneObject& root) {
    Level& level = root.AddComponent<Level>();
    LoadLevelFile(std::string(VELORIA_CONTENT_DIR) + "/levels/Level3.json").ApplyTo(level);
    level.levelType = LEVEL_TYPE::LAST_MAN_STANDING;
  });
  StartBattle("LastMan");
  EXPECT_FALSE(game->friendlyStatue->object().activeSelf());
  EXPECT_FALSE(game->enemyStatue->object().activeSelf());
  CloseScroll();
  game->Win();  // StatueFall with hidden statues does nothing
  EXPECT_EQ(game->friendlyStatue->object().parent(), nullptr);
}

TEST_F(GameTest, LastManStandingWithBothArmiesGoneAfterTheFirstSecondIsLost) {
  templates.Register("Levels/LastMan", [](engine::SceneObject& root) {
    Level& level = root.AddComponent<Level>();
    LoadLevelFile(std::string(VELORIA_CONTENT_DIR) + "/levels/Level3.json").ApplyTo(level);
    level.levelType = LEVEL_TYPE::LAST_MAN_STANDING;
    level.friendlyTeam.startingUnits.clear();
    level.enemyTeam.startingUnits.clear();
  });
  StartBattle("LastMan");
  CloseScroll();
  Run(0.9);
  EXPECT_EQ(game->winningTeam, nullptr);
  Run(0.3);
  EXPECT_EQ(game->winningTeam, game->enemyTeam.get());
}

TEST_F(GameTest, TheShopStopsTheClockAndTakesTheTouchesUntilItCloses) {
  templates.Register("Shop", [](engine::SceneObject&) {});
  StartBattle("Level3");
  CloseScroll();
  game->OpenShop();
  EXPECT_EQ(world->clock().timeScale(), 0);
  EXPECT_TRUE(hooks.Called("AdCom"));
  Frames(3);  // the routine runs on real time while the clock is stopped
  EXPECT_NE(world->FindByName("Shop(Clone)"), nullptr);
  EXPECT_FALSE(hud->inputEnabled());
  game->CloseShop();
  EXPECT_EQ(world->clock().timeScale(), 1);
  EXPECT_TRUE(hud->inputEnabled());
}

TEST_F(GameTest, MusicPausesWithTheClock) {
  StartBattle("Level3");
  MusicPlayer music;
  music.SetClip("BattleMusic");
  game->backgroundMusic = &music;
  Frames(1);
  EXPECT_FALSE(music.IsPlaying());  // behind the scroll
  CloseScroll();
  Frames(1);
  EXPECT_TRUE(music.IsPlaying());
  game->Quit();
  EXPECT_FALSE(music.IsActive());
}
