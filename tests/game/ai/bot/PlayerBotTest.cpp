// The player's bot: whole battles through the runner with the HUD (it buys every unlocked type,
// orders stances, takes a soldier, spends the store's items from the item bar, replays), and in a
// small battle (whose soldiers stand where they are put) its stance choices and the keys it
// holds for the soldier it takes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/ui/Toggle.h"
#include "game/ai/bot/BotBattle.h"
#include "game/ai/bot/PlayerBot.h"
#include "game/progress/ShopData.h"
#include "tests/game/controls/ControlsTestWorld.h"

namespace veloria::testing {
namespace {

class BotBattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshStore();
    engine::Localization::Load();
  }
  static void FreshStore() {
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    CampaignData::ResetStaticState();
    ShopData::ResetStaticState();
  }
  void TearDown() override {
    CampaignData::ResetStaticState();
    ShopData::ResetStaticState();
    engine::Store::SetInstance(nullptr);
  }
  static AutoplayOptions Level3(uint64_t seed) {
    AutoplayOptions options;
    options.level = "Level3";
    options.seed = seed;
    options.maxSeconds = 900;
    return options;
  }
};

TEST_F(BotBattleTest, PlaysLevelThreeThroughTheHudToAFallenStatueAndTheSameSeedReplays) {
  const BattleReport report = RunBotBattle(Level3(2));
  SCOPED_TRACE(report.ToJson());
  ASSERT_NE(report.winner, "none");
  // Every type the level unlocks is bought, and the soldiers kill.
  for (const char* type : {"MINER", "BLADEKIN", "ARCHER"}) EXPECT_GT(report.friendly.boughtByType.count(type), 0u) << type;
  EXPECT_GT(report.friendly.killsByType.count("BLADEKIN"), 0u);
  EXPECT_GT(report.friendly.killsByType.count("ARCHER"), 0u);
  // The stance toggles and a soldier taken by hand.
  EXPECT_GT(report.friendly.orders.count("ATTACK"), 0u);
  EXPECT_GT(report.friendly.orders.count("TAKE_SOLDIER"), 0u);
  EXPECT_GT(report.friendly.goldMined, 0);
  // The same seed plays the same battle again in the same process, from the same store.
  FreshStore();
  EXPECT_EQ(RunBotBattle(Level3(2)).ToJson(), report.ToJson());
}

TEST_F(BotBattleTest, CastsWhatTheStoreHoldsFromTheItemBarAndSpendsIt) {
  ShopData::AddItem(ShopData::Item::BLADEKIN_RAGE, 1);
  ShopData::AddItem(ShopData::Item::FLETCHAN_RAIN, 2);
  const BattleReport report = RunBotBattle(Level3(1));
  SCOPED_TRACE(report.ToJson());
  EXPECT_EQ(report.friendly.spellsCast.at("BLADEKIN_RAGE"), 1);
  EXPECT_EQ(report.friendly.spellsCast.at("FLETCHAN_RAIN"), 2);
  EXPECT_EQ(report.friendly.spellsCast.size(), 2u);  // nothing it does not hold
  EXPECT_TRUE(report.enemy.spellsCast.empty());       // without --items the enemy has none
  EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ShopData::Item::BLADEKIN_RAGE), 0);
  EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ShopData::Item::FLETCHAN_RAIN), 0);
}

TEST_F(BotBattleTest, WithItemsEachTheBarHoldsThatManyAndEveryCastIsACardPress) {
  AutoplayOptions options = Level3(3);
  options.items = 2;
  const BattleReport report = RunBotBattle(options);
  SCOPED_TRACE(report.ToJson());
  ASSERT_FALSE(report.friendly.spellsCast.empty());
  for (const auto& [item, n] : report.friendly.spellsCast) {
    EXPECT_LE(n, 2) << item;
    EXPECT_EQ(report.friendly.orders.at(item), n) << item;  // the card's click, once a cast
  }
  EXPECT_FALSE(report.enemy.spellsCast.empty());  // the enemy holds as many, by the runner's rule
}

// A small battle on Level 3 with the bot leading the player's army.
class PlayerBotTest : public ControlsWorld {
 protected:
  void SetUp() override {
    ControlsWorld::SetUp();
    engine::Input::SetTouchSupported(false);  // the bot steers with the keys
    StartBattle("Level3");
    game->friendlyTeam->gold = 0;  // the armies are the test's own
    tally = {};
    auto owned = std::make_unique<PlayerBot>(*game->friendlyTeam, &tally);
    bot = owned.get();
    Level::instance->friendlyAi = std::move(owned);
    Level::instance->enemyAi.reset();  // the enemy stands where the test puts it
    Level::instance->pauseSpawnGroups = true;
  }
  Unit* Enemy(Unit::Type type, float x, float y) {
    Unit* u = game->enemyTeam->BuildUnit(type, true);
    EXPECT_NE(u, nullptr);
    if (u) u->SetPosition({x, y, 0});
    return u;
  }
  float WallX() const { return game->friendlyTeam->wall->position().x; }
  void Seconds(double s) { Frames(static_cast<int>(s * 60)); }

  BotTally tally;
  PlayerBot* bot = nullptr;
};

TEST_F(PlayerBotTest, GarrisonsWhenOutnumberedAtTheGateAttacksWhenAheadAndElseDefends) {
  struct Case {
    const char* name;
    int own, foes;
    float foeDistance;  // from the own wall
    bool giant;
    int stance;
  };
  const Case cases[] = {
      {"outnumbered at the gate", 1, 5, 6, false, Team::GARRISON},
      {"outnumbered but with a giant", 1, 5, 6, true, Team::DEFEND},
      {"outnumbered far away", 1, 5, 30, false, Team::DEFEND},
      {"well ahead", 8, 2, 30, false, Team::ATTACK},
      {"even", 4, 4, 30, false, Team::DEFEND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const float y = (Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2;
    for (int i = 0; i < c.own; ++i) Soldier(i == 0 && c.giant ? Unit::GIANT : Unit::BLADEKIN, WallX() + 1, y);
    for (int i = 0; i < c.foes; ++i) Enemy(Unit::BLADEKIN, WallX() + c.foeDistance, y);
    Frames(3);
    EXPECT_EQ(bot->WantedStance(), c.stance);
    Frames(3);
    EXPECT_EQ(game->friendlyTeam->stance, c.stance);
    // Given by the stance toggle, as a click gives it.
    const engine::Toggle* toggle = c.stance == Team::GARRISON ? hud->garrisonButton
                                   : c.stance == Team::ATTACK ? hud->attackButton
                                                              : hud->defendButton;
    EXPECT_TRUE(toggle->isOn());
  }
}

TEST_F(PlayerBotTest, TakesTheSwordNearAFightSteersItIntoTheEnemyAndLetsGoAfterAWhile) {
  const float y = (Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2;
  Unit* archer = Soldier(Unit::ARCHER, WallX() + 4, y);
  Unit* sword = Soldier(Unit::BLADEKIN, WallX() + 3, y + 0.5f);
  Unit* foe = Enemy(Unit::BLADEKIN, WallX() + 14, y - 0.3f);
  for (Unit* u : {archer, sword, foe}) u->maxHealth = u->health = 100000;  // nobody falls here
  Seconds(PlayerBot::TAKE_EVERY_SECONDS / 2 + 2);  // the bot waits a while before taking anyone
  ASSERT_EQ(ui->UnitSelected(), sword);           // the sword, not the archer in front of it
  EXPECT_NE(ui->UnitSelected(), archer);
  EXPECT_EQ(tally.orders["TAKE_SOLDIER"], 1);
  // The direct-control keys: towards the foe and down onto its lane, no blow from afar.
  Frames(2);
  EXPECT_TRUE(engine::Input::GetKey("D"));
  EXPECT_TRUE(engine::Input::GetKey("S"));
  EXPECT_FALSE(engine::Input::GetKey("A"));
  EXPECT_FALSE(engine::Input::GetKey("Space"));
  // The foe within reach on the same lane: the soldier stops and strikes.
  foe->SetPosition({sword->x() + sword->attackRange * 0.5f, sword->y(), 0});
  Frames(2);
  EXPECT_TRUE(engine::Input::GetKey("Space"));
  EXPECT_FALSE(engine::Input::GetKey("D"));
  EXPECT_FALSE(engine::Input::GetKey("S"));
  Seconds(PlayerBot::CONTROL_SECONDS / 2);
  EXPECT_EQ(ui->UnitSelected(), sword);
  Seconds(PlayerBot::CONTROL_SECONDS / 2 + 1);
  EXPECT_EQ(ui->UnitSelected(), nullptr);  // let go with the release button
  EXPECT_FALSE(engine::Input::GetKey("Space"));
  EXPECT_EQ(tally.orders["TAKE_SOLDIER"], 1);  // and not taken again at once
}

// A battle after a long one: the controlled soldier's regeneration, whose clock all units
// share, runs from the start (it once waited until the clock passed the last battle's time).
class NextBattleTest : public ControlsWorld {};

TEST_F(NextBattleTest, TheControlledSoldierRegeneratesFromTheStartOfTheNextBattle) {
  Unit::lastHealthRegenTime = 600;  // as a ten-minute battle before leaves it
  StartBattle("Level3");
  Unit* sword = Soldier(Unit::BLADEKIN, game->friendlyTeam->wall->position().x + 3, -3.5f);
  sword->health = sword->maxHealth / 2;
  ui->SetUnitSelected(sword);
  Frames(static_cast<int>((Unit::healthRegenTimePeriod + 1) * 60));
  EXPECT_GT(sword->health, sword->maxHealth / 2);
}

}  // namespace
}  // namespace veloria::testing
