// Tournament battles with the game's own soldiers, spells and HUD: the opponent's timed items,
// its speech bubble with its portrait, the gold gifts of the death-match level, the shipped
// tournament levels, and whole rounds of a seeded tournament played by the runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ContentFile.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "game/ai/personality/Personality.h"
#include "game/ai/personality/PersonalityMessage.h"
#include "game/battle/BattleScenes.h"
#include "game/battle/Game.h"
#include "game/battle/LevelData.h"
#include "game/battle/StartOfGameScroll.h"
#include "game/battle/Team.h"
#include "game/battle/TutorialMessage.h"
#include "game/battle/art/BattleArt.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/controls/BattleControls.h"
#include "game/controls/Hud.h"
#include "game/items/Spell.h"
#include "game/levels/tournament/SuperDeathMatchLevel.h"
#include "game/levels/tournament/TournamentRound.h"
#include "game/progress/CampaignData.h"
#include "game/progress/ShopData.h"
#include "game/progress/TournamentData.h"
#include "game/services/GameStartup.h"
#include "game/units/AssetCache.h"
#include "game/units/CastleArchers.h"
#include "game/units/MinerClasses.h"
#include "game/units/UnitContent.h"

using namespace veloria;

namespace {

using Item = ShopData::Item;

class TournamentBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    CampaignData::ResetStaticState();
    ShopData::ResetStaticState();
    ShopData::SetResourcePath(std::string(VELORIA_CONTENT_DIR) + "/shop/ShopData.json");
    engine::Localization::Load();
    engine::Random::Engine().Seed(7);
    world = std::make_unique<engine::World>();
    world->UseRegistries(scenes, templates);
    art::RegisterArtTemplates(templates);
    RegisterLevelTemplates(templates);
    RegisterGameClasses();
    RegisterSkirmishTemplates(templates);
    LoadUnitContent(templates);
    CampaignData::SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
    opponent = *Personalities::Find(Personality::Type::GRANDMA);
  }
  void TearDown() override {
    world.reset();
    CastleArchers::ForgetAll();
    AssetCache::Clear();
    engine::Store::SetInstance(nullptr);
    ShopData::ResetStaticState();
    ShopData::SetResourcePath("");
    CampaignData::ResetStaticState();
    Game::levelToLoad = "Level1";
    Game::personalityToLoad = nullptr;
  }
  void Begin(const std::string& level = "Tournament/TournamentLevel1") {
    Game::levelToLoad = level;
    Game::personalityToLoad = &opponent;
    BuildBattleScene(*world);
    InstallBattleControls(*world);  // the player's HUD, where the bubble is
    game = world->FindComponent<Game>();
    world->Frame(1.0 / 60);
    world->clock().SetTimeScale(1);  // as the loading overlay does once the scene is in
    Run(0.1);
    ASSERT_TRUE(game && game->hasStarted);
    acting = dynamic_cast<TournamentLevel&>(*Level::instance).Opponent();
    ASSERT_NE(acting, nullptr);
  }
  void Run(double seconds) { world->RunFor(seconds, static_cast<int>(seconds * 60) + 2); }
  Hud& TheHud() { return *Hud::instance; }

  engine::TemplateRegistry templates;
  engine::SceneRegistry scenes;
  std::unique_ptr<engine::World> world;
  Game* game = nullptr;
  Personality opponent;
  Personality* acting = nullptr;
};

}  // namespace

TEST_F(TournamentBattle, AnItemTheSpellRefusesIsAskedAgainEachFrameAndARunningOneIsNotCastTwice) {
  opponent.specialAbilities = {{Item::MINER_GOLD_RUSH, 3, 0}};
  opponent.whenUsingGlobalSpells = {"Dig, dears!"};
  opponent.whenUsingGlobalSpellsCh = {"挖吧,孩子们!"};
  Begin();
  Team& army = *game->enemyTeam;
  Level::instance->enemyAi.reset();  // the stance stays as the test sets it
  army.Garrison();  // the gold rush is no use to miners kept home
  Run(4);
  EXPECT_EQ(acting->spellsCast, 0);
  EXPECT_FALSE(army.IsSpellActive("MINER_GOLD_RUSH"));
  army.Attack();
  Run(2.0 / 60);  // the very next frame, not after another wait
  EXPECT_EQ(acting->spellsCast, 1);
  EXPECT_TRUE(army.IsSpellActive("MINER_GOLD_RUSH"));
  EXPECT_EQ(acting->said.back(), "Dig, dears!");
  // Its wait is over again long before the 30 s spell ends; still only one runs, and the next
  // comes once it has ended.
  Run(3.5);
  EXPECT_TRUE(army.IsSpellActive("MINER_GOLD_RUSH"));
  EXPECT_EQ(acting->spellsCast, 1);
  Run(27.5);
  EXPECT_EQ(acting->spellsCast, 2);
}

TEST_F(TournamentBattle, TheBubbleShowsTheOpponentsFaceAndLineForFiveSecondsBehindTheTutorialMessage) {
  Begin();
  engine::SceneObject* bubble = TheHud().personalityMessage;
  ASSERT_NE(bubble, nullptr);
  auto* message = bubble->GetComponent<PersonalityMessage>();
  ASSERT_NE(message, nullptr);
  // The start line is up, with Granny Wren's portrait the only face shown.
  EXPECT_TRUE(bubble->activeSelf());
  ASSERT_FALSE(acting->said.empty());
  EXPECT_EQ(TheHud().personalityText->text(), acting->said.front());
  int faces = 0;
  for (engine::SceneObject* face : message->personalityImages->children()) {
    if (!face->activeSelf()) continue;
    ++faces;
    EXPECT_EQ(face->name(), "GRANDMA");
  }
  EXPECT_EQ(faces, 1);
  // The tutorial message has priority and holds the bubble's clock.
  game->tutorialMessage->SetActive(true);
  Run(6);
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_FALSE(message->contents->activeSelf());
  game->tutorialMessage->SetActive(false);
  Run(0.1);
  EXPECT_TRUE(message->contents->activeSelf());
  Run(5);
  EXPECT_FALSE(bubble->activeSelf());
  // A new line starts the bubble again.
  acting->Say("Biscuit?");
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_FLOAT_EQ(message->t, 0);
  EXPECT_EQ(TheHud().personalityText->text(), "Biscuit?");
}

TEST_F(TournamentBattle, DeathMatchGiftsComeOnceOnTheReinforcementClockAndTwoAtOnceBothCome) {
  Begin("Tournament/TournamentLevel5");
  auto* match = dynamic_cast<SuperDeathMatchLevel*>(Level::instance);
  ASSERT_NE(match, nullptr);
  ASSERT_FALSE(match->goldGifts.empty());  // the shipped table
  match->goldGifts = {{100, 30, 10, "First", "第一", false}, {5, 7, 10, "Second", "第二", false}};
  const int friendlyGold = game->friendlyTeam->gold, enemyGold = game->enemyTeam->gold;
  match->spawnGroupTimer = 9.9f;
  Run(1.0 / 60);
  EXPECT_FALSE(match->goldGifts[0].hasGifted);
  match->spawnGroupTimer = 10.01f;
  Run(1.0 / 60);
  EXPECT_TRUE(match->goldGifts[0].hasGifted && match->goldGifts[1].hasGifted);
  EXPECT_EQ(game->friendlyTeam->gold - friendlyGold, 105);
  EXPECT_EQ(game->enemyTeam->gold - enemyGold, 37);
  // The last gift's message is the one in the box, in the game's language.
  auto* box = game->tutorialMessage->GetComponentInChildren<TutorialMessage>(true);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(game->tutorialMessage->activeSelf());
  EXPECT_EQ(box->text, "Second");
  Run(5.2);
  EXPECT_FALSE(game->tutorialMessage->activeSelf());
}

TEST(TournamentLevels, FiveShippedLevelsServeTheTournamentsAssetAndEveryOpponentHasItsStatue) {
  engine::TemplateRegistry registry;
  RegisterLevelTemplates(registry);
  std::set<std::string> names;
  for (const engine::Template* t : registry.ListFolder("Levels/Tournament")) names.insert(t->path);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(names.count("Levels/Tournament/TournamentLevel" + std::to_string(i)), 1u);
  // Every level the tournament's asset names is one of them.
  const auto asset = TournamentData::ReadResource(std::string(VELORIA_CONTENT_DIR) + "/tournament/TournamentData.json");
  for (const auto& l : asset.levels) EXPECT_EQ(names.count("Levels/Tournament/" + l.levelName), 1u) << l.levelName;
  // Every opponent's statue has its template.
  for (const Personality& p : Personalities::All()) EXPECT_NE(registry.Find(p.statue), nullptr) << p.statue;
}

TEST(TournamentRounds, EachRoundOfASeededTournamentIsPlayedAgainstItsOpponentWhoActs) {
  engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
  engine::Localization::Load();
  std::set<std::string> opponents;
  int handControl = 0;
  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE(round);
    TournamentRoundOptions options;
    options.round = round;
    options.battle.seed = 11;
    options.battle.maxSeconds = 45;  // the opening: its line, its first soldiers taken
    const TournamentRoundReport report = PlayTournamentRound(options);
    ASSERT_TRUE(report.error.empty()) << report.error;
    EXPECT_EQ(report.battle.level, "Tournament/" + report.levelName);
    const auto type = Personality::TypeFromName(report.opponentType);
    ASSERT_TRUE(type);
    const Personality* p = Personalities::Find(*type);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->IsFiller());
    // The draw's order: a bottom opponent first, middle ones in the quarter and semi finals, a
    // top one in the final.
    const char* tiers[] = {"", "BOTTOM", "MID", "MID", "TOP", "TOP"};
    EXPECT_EQ(report.opponentTier, tiers[round]);
    ASSERT_FALSE(report.lines.empty());
    EXPECT_TRUE(std::count(p->startOfBattle.begin(), p->startOfBattle.end(), report.lines.front()) == 1);
    if (round <= 4) opponents.insert(report.opponentType);
    handControl += report.handControlActions;
    // The enemy's casts the battle counted include the opponent's own.
    int enemyCasts = 0;
    for (const auto& [item, n] : report.battle.enemy.spellsCast) enemyCasts += n;
    EXPECT_GE(enemyCasts, report.spellsCast);
  }
  EXPECT_EQ(opponents.size(), 4u);
  EXPECT_GT(handControl, 0);
  // The same seed gives the same round.
  TournamentRoundOptions again;
  again.round = 3;
  again.battle.seed = 11;
  again.battle.maxSeconds = 20;
  const auto a = PlayTournamentRound(again), b = PlayTournamentRound(again);
  EXPECT_EQ(a.opponentType, b.opponentType);
  EXPECT_EQ(a.levelName, b.levelName);
  EXPECT_EQ(a.handControlActions, b.handControlActions);
  engine::Store::SetInstance(nullptr);
  CampaignData::ResetStaticState();
  TournamentData::ResetStaticState();
}

TEST_F(TournamentBattle, TheGiantAvatarStoredByThePlayerMakesTheGiantCostThreeQuarters) {
  engine::Store::Instance().SetString(TournamentData::KEY, R"({"avatar":"Giant"})");
  Begin();
  const int cost = Unit::GetUnitData(Unit::GIANT)->cost;
  ASSERT_EQ(cost, 900);  // the shipped giant
  EXPECT_EQ(Hud::PriceText(Unit::GIANT), "675");
  Team& mine = *game->friendlyTeam;
  mine.gold = 1000;
  mine.QueueUnit(Unit::GIANT);
  EXPECT_EQ(mine.gold, 325);
  mine.DeQueueUnit(Unit::GIANT);
  EXPECT_EQ(mine.gold, 1000);  // a cancel gives back what was paid
  engine::Store::Instance().SetString(TournamentData::KEY, R"({"avatar":"Hexmar"})");
  EXPECT_EQ(Hud::PriceText(Unit::GIANT), "900");
}

TEST_F(TournamentBattle, TheWinScreenShowsTheBeatenOpponentsFaceAndOneOfItsLosingLines) {
  Begin();
  game->Win();
  Run(4.2);
  Hud& hud = TheHud();
  ASSERT_TRUE(hud.IsPanelShown(BattleHud::Panel::WIN_SCREEN));
  ASSERT_NE(hud.tournamentModeProfiles, nullptr);
  EXPECT_TRUE(hud.tournamentModeProfiles->activeInHierarchy());
  ASSERT_EQ(hud.tournamentModeProfiles->children().size(), 1u);
  EXPECT_EQ(hud.tournamentModeProfiles->children()[0]->name(), "GRANDMA");
  EXPECT_TRUE(hud.tournamentModeProfiles->children()[0]->activeSelf());
  const std::string shown = hud.winMessage->text();
  EXPECT_NE(std::find(opponent.aiLost.begin(), opponent.aiLost.end(), shown), opponent.aiLost.end()) << shown;
}
