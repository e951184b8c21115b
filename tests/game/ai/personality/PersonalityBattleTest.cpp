// The opponent in a tournament battle built from the shipped tournament level: what it adds to
// the enemy army and when, the rhythm of its hand control, passive mode behind barricades, the
// release of a hurt soldier, its once-only lines, and the pro skill the soldiers' AI reads.
#include "tests/game/battle/BattleTestSupport.h"

#include "game/ai/personality/Personality.h"
#include "game/levels/tournament/TournamentLevel.h"

using namespace veloria;
using namespace veloria::testing;

namespace {

using Skill = Personality::UserControlSkill;

// Tests change `opponent` before the battle starts, because the level plays a copy made at the
// start. From then on the acting copy is reached through Acting(), and changes to `opponent` no
// longer reach the battle.
class PersonalityBattle : public BattleWorld {
 protected:
  // Some tests call TearDown and SetUp themselves for each case. The same `opponent` lives through
  // that, so a field not assigned here keeps its value from the case before.
  void SetUp() override {
    BattleWorld::SetUp();
    CampaignData::SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
    opponent.SetType(Personality::Type::GRANDMA);
    opponent.statue = "Statues/GRANDMA";
    opponent.startOfBattle = {"Mind the flower beds."};
    opponent.startOfBattleCh = {"小心花坛。"};
  }
  void TearDown() override {
    // The static pointer would otherwise still point at this fixture's member after the fixture is
    // gone.
    Game::personalityToLoad = nullptr;
    BattleWorld::TearDown();
  }

  // The battle as the ladder starts it: the opponent chosen, the loading overlay starting the
  // clock once the scene is in.
  TournamentLevel& Begin() {
    // Has to be set before StartBattle, which is when the level picks up its opponent.
    Game::personalityToLoad = &opponent;
    StartBattle("Tournament/TournamentLevel1");
    world->clock().SetTimeScale(1);
    Frames(2);
    // Taken after the two frames, so it lies slightly later than the true start. Tests therefore
    // check a little before and a little after a moment, such as 4.9 and 5.1 for five seconds.
    battleStart = world->clock().time();
    auto* level = dynamic_cast<TournamentLevel*>(Level::instance);
    EXPECT_NE(level, nullptr);
    return *level;
  }
  // The opponent as the battle plays it. The reference cast throws if the running level is not a
  // tournament level, and a battle without an opponent must not call this.
  Personality& Acting() { return *dynamic_cast<TournamentLevel&>(*Level::instance).Opponent(); }
  Team& Army() { return *game->enemyTeam; }
  // Game seconds until `seconds` after the battle started.
  void RunUntil(double seconds) { Run(battleStart + seconds - world->clock().time()); }
  // Builds the unit for the opponent's army, not the player's, and then moves it to x on a fixed
  // lane.
  Unit* Soldier(Unit::Type type, float x) {
    Unit* u = Army().BuildUnit(type, true);
    u->object().SetPosition({x, -3.5f, 0});
    return u;
  }

  Personality opponent;
  // Set by Begin alone. It stays 0 in tests that call StartBattle themselves, so those use Run and
  // not RunUntil.
  double battleStart = 0;
};

}  // namespace

TEST_F(PersonalityBattle, TheOpponentJoinsTheEnemyArmyBeforeItsStatueAndGoldAreMade) {
  // The shipped file is read a second time as the baseline. Expected values are the file's plus
  // the opponent's, so tuning the level does not break the test.
  const LevelDefinition file = LoadLevelFile(std::string(VELORIA_CONTENT_DIR) + "/levels/tournament/TournamentLevel1.json");
  opponent.statueHealth = 500;
  opponent.startingGold = 250;
  opponent.aiAttackMilitaryPopulationTarget = 17;
  opponent.startingUnits = {Unit::HOPLAN};
  UnitOverrides strong;
  strong.unit = Unit::BLADEKIN;
  strong.damageMultiplier = 2;
  opponent.customUnits = {strong};
  opponent.buildTargets = {{Unit::GIANT, 1}};
  SpawnGroup late;
  late.time = 50;
  late.units = {Unit::ARCHER};
  opponent.spawnGroups = {late};
  opponent.desperationSpawnGroup.units = {Unit::GIANT};

  TournamentLevel& level = Begin();
  const TeamVariables& v = level.enemyTeam;
  // The bonuses reach the statue and the purse that were made from the values.
  EXPECT_EQ(v.statueHealth, file.enemyTeam.statueHealth + 500);
  ASSERT_NE(game->enemyStatue, nullptr);
  // Checks the statue object as well as the value: a bonus added after the statue was made would
  // change only the value.
  EXPECT_FLOAT_EQ(game->enemyStatue->maxHealth, static_cast<float>(file.enemyTeam.statueHealth + 500));
  EXPECT_EQ(v.aiAttackMilitaryPopulationTarget, 17);
  std::vector<Unit::Type> units = file.enemyTeam.startingUnits;
  // The opponent's units come after the level's own, and the comparison depends on that order.
  units.push_back(Unit::HOPLAN);
  EXPECT_EQ(v.startingUnits, units);
  ASSERT_EQ(v.customUnits.size(), 1u);
  EXPECT_FLOAT_EQ(v.customUnits[0].damageMultiplier, 2);
  ASSERT_EQ(v.buildTargets.size(), 1u);
  EXPECT_EQ(v.buildTargets[0].unitType, Unit::GIANT);
  // The opponent's group is added behind the level's groups and replaces none of them.
  ASSERT_EQ(v.spawnGroups.size(), file.enemyTeam.spawnGroups.size() + 1);
  EXPECT_EQ(v.spawnGroups.back().units, std::vector<Unit::Type>{Unit::ARCHER});
  std::vector<Unit::Type> desperate = file.desperationSpawnGroup.units;
  desperate.push_back(Unit::GIANT);
  EXPECT_EQ(level.desperationSpawnGroup.units, desperate);
  // The ladder's choice is let go once the opponent's statue stands; the battle runs a copy.
  EXPECT_EQ(Game::personalityToLoad, nullptr);
  // Init and the battle write timers and flags into the opponent, so it must be a separate object
  // from the catalogue's.
  EXPECT_NE(level.Opponent(), &opponent);
  EXPECT_EQ(level.personality, level.Opponent());
  EXPECT_EQ(opponent.statueHealth, 500);  // the catalogue's opponent is not changed
}

TEST_F(PersonalityBattle, TheStartingGoldBonusIsInThePurseWhenTheBattleBegins) {
  const LevelDefinition file = LoadLevelFile(std::string(VELORIA_CONTENT_DIR) + "/levels/tournament/TournamentLevel1.json");
  opponent.startingGold = 250;
  Game::personalityToLoad = &opponent;
  // Begin is not used here, so that the purse is read before the two frames it would run.
  StartBattle("Tournament/TournamentLevel1");
  EXPECT_EQ(game->enemyTeam->gold, file.enemyTeam.startingGold + 250);
}

TEST_F(PersonalityBattle, InitSetsTheRhythmFromTheSkillAndHoldsEveryItemForItsFirstWait) {
  const struct {
    Skill skill;
    float rhythm;
  } cases[] = {{Skill::LIMITED, 60}, {Skill::USES_IT_BUT_NOT_WELL, 30}, {Skill::PRO, 10}};
  // Moves the clock away from 0. At 0 the expected times would equal the starting values, 0 for
  // the last cast and 5 for the next action, and the test would pass without Init doing anything.
  Run(3);
  for (const auto& c : cases) {
    Level& level = world->CreateObject("Plain").AddComponent<Level>();
    Personality p;
    p.userControlSkill = c.skill;
    // The last number is the time of the last cast. Init at about 3 seconds replaces the 0 with 3,
    // so with a wait of 30 the item is held until about 33.
    p.specialAbilities = {{ShopData::Item::BLADEKIN_RAGE, 30, 0}};
    p.Init(level);
    EXPECT_FLOAT_EQ(p.timeBetweenUnitSelections, c.rhythm);
    EXPECT_FLOAT_EQ(p.specialAbilities[0].lastCastTime, static_cast<float>(world->clock().time()));
    EXPECT_FLOAT_EQ(p.timeOfNextUserControlAction, static_cast<float>(world->clock().time()) + 5);
  }
}

TEST_F(PersonalityBattle, TheFirstSoldierIsTakenFiveSecondsIntoTheBattleThenOnTheSkillsRhythm) {
  opponent.userControlSkill = Skill::PRO;
  Begin();
  // More than one soldier, so that the second pick also has somebody to choose from.
  for (float x : {20.f, 21.f, 22.f}) Soldier(Unit::BLADEKIN, x);
  RunUntil(4.9);
  EXPECT_EQ(Army().unitSelected, nullptr);
  EXPECT_EQ(Acting().handControlActions, 0);
  RunUntil(5.1);
  ASSERT_NE(Army().unitSelected, nullptr);
  EXPECT_TRUE(Unit::IsMilitaryUnit(Army().unitSelected->type));
  EXPECT_EQ(Acting().handControlActions, 1);
  // The next one comes 0.5 to 1.5 times the pro's ten seconds later.
  const float wait = Acting().timeOfNextUserControlAction - static_cast<float>(world->clock().time());
  // Half of ten seconds is 5 and one and a half times is 15. The 0.1 allows for the time between
  // the pick and this reading.
  EXPECT_GE(wait, 5 - 0.1f);
  EXPECT_LE(wait, 15 + 0.1f);
  RunUntil(5.1 + wait + 0.1);
  EXPECT_EQ(Acting().handControlActions, 2);
}

TEST_F(PersonalityBattle, BehindBarricadesOnlyAPlayerWhoUsesItTakesAMiner) {
  const struct {
    Skill skill;
    bool takesAMiner;
  } cases[] = {{Skill::LIMITED, false}, {Skill::USES_IT_BUT_NOT_WELL, true}, {Skill::PRO, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.skill));
    // Each skill needs a fresh battle, since the barricade, the selection and the counters belong
    // to the last one.
    TearDown();
    SetUp();
    opponent.userControlSkill = c.skill;
    Begin();
    Soldier(Unit::BLADEKIN, 20);
    Unit* miner = Soldier(Unit::MINER, 25);
    game->barricades.push_back(miner);  // any barricade makes the battle a passive one
    // Well past the first pick at five seconds, so a LIMITED opponent has had its turn and let it
    // go.
    RunUntil(40);
    EXPECT_TRUE(Acting().wasInPassiveMode);
    if (c.takesAMiner) {
      ASSERT_NE(Army().unitSelected, nullptr);
      EXPECT_EQ(Army().unitSelected->type, Unit::MINER);
    } else {
      EXPECT_EQ(Army().unitSelected, nullptr);
      EXPECT_EQ(Acting().handControlActions, 0);
    }
    // The list holds a pointer to a unit of this battle, so it is emptied before the battle is
    // torn down.
    game->barricades.clear();
  }
}

TEST_F(PersonalityBattle, WithNobodyNearTheFrontNothingIsTakenButTheTimerStillMovesOn) {
  opponent.userControlSkill = Skill::PRO;
  Begin();
  // Only miners: nobody who fights stands near the army's front.
  RunUntil(5.2);
  EXPECT_EQ(Army().unitSelected, nullptr);
  // A pro's shortest wait is 5 seconds and about 0.2 have gone by, so more than 4 must be left. A
  // timer left standing would try again on every frame.
  EXPECT_GT(Acting().timeOfNextUserControlAction, static_cast<float>(world->clock().time()) + 4);
  // A soldier far behind the front is not taken either.
  Unit* front = Soldier(Unit::BLADEKIN, 10);
  Unit* behind = Soldier(Unit::ARCHER, 30);
  // The enemy army advances towards smaller x, so the archer at 30 stands 20 behind this front.
  Army().mostForwardUnit = front;
  Acting().timeOfNextUserControlAction = 0;
  // Repeated, so that a choice that varies from call to call has many chances to take the wrong
  // soldier.
  for (int i = 0; i < 40; ++i) {
    Acting().PickAnAttackingUnitToControl();
    EXPECT_NE(Army().unitSelected, behind);
  }
}

TEST_F(PersonalityBattle, AHurtSoldierIsLetGoInDefenceButKeptInAttackUntilItFalls) {
  Begin();
  Unit* u = Soldier(Unit::BLADEKIN, 20);
  u->maxHealth = 100;
  Acting().timeOfNextUserControlAction = 1e9f;  // no new pick meddles
  Army().Attack();
  Army().SetUnitSelected(u);
  u->health = 50;
  // Called directly and not by running frames, so no fighting can change the health set just
  // above.
  Acting().UpdateUserControl();
  EXPECT_EQ(Army().unitSelected, u);
  u->health = 0;
  Acting().UpdateUserControl();
  EXPECT_EQ(Army().unitSelected, nullptr);

  Unit* v = Soldier(Unit::BLADEKIN, 21);
  v->maxHealth = 100;
  Army().Defend();
  Army().SetUnitSelected(v);
  // Release in defence needs less than 80 percent: 80 of 100 is kept and 79 is let go. In attack
  // even 50 was kept.
  v->health = 80;  // exactly the skirmish share: not yet below it
  Acting().UpdateUserControl();
  EXPECT_EQ(Army().unitSelected, v);
  v->health = 79;
  Acting().UpdateUserControl();
  EXPECT_EQ(Army().unitSelected, nullptr);
}

TEST_F(PersonalityBattle, TheStartLineWaitsForTheTutorialMessageAndEachOnceOnlyLineComesOnce) {
  opponent.aiHasAdvantage = {"You look tired."};
  opponent.aiHasJustLostAFairBitOfStatueHealth = {"My poor statue!"};
  // The two lines above have no Chinese list, while the start line from SetUp has one, so both the
  // translation and the fallback are heard.
  hooks.chinese = true;
  Game::personalityToLoad = &opponent;
  // Begin would set the clock running at once; here the tutorial message has to be up before time
  // moves.
  StartBattle("Tournament/TournamentLevel1");
  ASSERT_NE(game->tutorialMessage, nullptr);
  game->tutorialMessage->SetActive(true);
  world->clock().SetTimeScale(1);
  Run(2);
  EXPECT_TRUE(Acting().said.empty());
  game->tutorialMessage->SetActive(false);
  Frames(1);
  EXPECT_EQ(Acting().said, std::vector<std::string>{"小心花坛。"});
  EXPECT_EQ(hud->personalityLine(), "小心花坛。");
  // Without a Chinese list the English one is said.
  game->friendlyStatue->health = game->friendlyStatue->maxHealth * 0.39f;
  game->enemyStatue->health = game->enemyStatue->maxHealth * 0.39f;
  // Both statues stay at 39 percent through a whole second of frames, yet each line appears once,
  // the one for winning before the one for losing.
  Run(1);
  EXPECT_EQ(Acting().said, (std::vector<std::string>{"小心花坛。", "You look tired.", "My poor statue!"}));
  EXPECT_TRUE(Acting().hasSaidAiWinning && Acting().hasSaidAiLosing);
}

TEST_F(PersonalityBattle, AnEmptyStartLineSaysNothingButCountsAsSaid) {
  opponent.startOfBattle.clear();
  opponent.startOfBattleCh.clear();
  Begin();
  Run(1);
  // The flag must be set even without a line, or the opponent would still count its greeting as
  // due.
  EXPECT_TRUE(Acting().hasSaidStartOfBattle);
  EXPECT_TRUE(Acting().said.empty());
  EXPECT_FALSE(hud->IsPanelShown(BattleHud::Panel::PERSONALITY_MESSAGE));
}

TEST_F(PersonalityBattle, ASoldierFightsByTheProRulesOnlyWhenAProOpponentHoldsIt) {
  const struct {
    Skill skill;
    // The second row lacks the hand control and the third lacks the skill, so each condition is
    // shown to be needed.
    bool held, pro;
  } cases[] = {{Skill::PRO, true, true}, {Skill::PRO, false, false}, {Skill::USES_IT_BUT_NOT_WELL, true, false}};
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    opponent.userControlSkill = c.skill;
    Begin();
    Unit* u = Soldier(Unit::ARCHER, 20);
    Ai ai(u);
    // Keeps the opponent from taking the soldier itself, which would spoil the case where nobody
    // holds it.
    Acting().timeOfNextUserControlAction = 1e9f;
    if (c.held) Army().SetUnitSelected(u);
    EXPECT_EQ(ai.IsBeingUserControlledByPro(), c.pro);
  }
}

TEST_F(PersonalityBattle, NoOpponentActsOnceTheBattleIsDecided) {
  opponent.userControlSkill = Skill::PRO;
  Begin();
  Soldier(Unit::BLADEKIN, 20);
  game->Win();
  // The greeting may already have been said during Begin's two frames; only what follows the win
  // counts.
  Acting().said.clear();
  Run(3);
  EXPECT_EQ(Acting().handControlActions, 0);
  EXPECT_TRUE(Acting().said.empty());
}

TEST_F(PersonalityBattle, ALevelsOwnOpponentPlaysWhenTheLadderChoseNone) {
  const LevelDefinition file = LoadLevelFile(std::string(VELORIA_CONTENT_DIR) + "/levels/tournament/TournamentLevel1.json");
  opponent.statueHealth = 300;
  // The builder runs later, inside StartBattle, so it holds its own copy of the file. The level
  // name given there is this path without "Levels/".
  templates.Register("Levels/Tournament/WithItsOwn", [this, file](engine::SceneObject& root) {
    auto& level = root.AddComponent<TournamentLevel>();
    file.ApplyTo(level);
    level.ownPersonality = &opponent;
  });
  Game::personalityToLoad = nullptr;
  StartBattle("Tournament/WithItsOwn");
  auto& level = dynamic_cast<TournamentLevel&>(*Level::instance);
  ASSERT_NE(level.Opponent(), nullptr);
  EXPECT_EQ(level.Opponent()->GetType(), Personality::Type::GRANDMA);
  // The level's own opponent adds its bonus just as a chosen one does, and again before the statue
  // is made.
  EXPECT_FLOAT_EQ(game->enemyStatue->maxHealth, static_cast<float>(file.enemyTeam.statueHealth + 300));
  EXPECT_EQ(level.enemyTeam.statue, "Statues/GRANDMA");
}
