// The tournament scene built as the game builds it: the board each state shows, the ladder's
// cards filled for the first round, a quarter-final and a won tournament, the round's story told
// over time, the next battle set up, the wait timer's figures and the avatar choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/ai/personality/Personality.h"
#include "game/battle/Game.h"
#include "game/progress/TournamentData.h"
#include "game/screens/tournament/AvatarSelectMenu.h"
#include "game/screens/tournament/TournamentCard.h"
#include "game/screens/tournament/TournamentLadder.h"
#include "game/screens/tournament/TournamentMenu.h"
#include "game/screens/tournament/TournamentScenes.h"
#include "tests/game/screens/CampaignScreensWorld.h"

namespace veloria::testing {
namespace {

using TD = TournamentData;
// Time stands still at this second. Finish times are written as NOW minus a number of seconds, so
// the remaining wait is exact however long a test takes to run.
constexpr int64_t NOW = 1'900'000'000;

// Each test stores a tournament, sets the scene the player came from, opens the Tournament scene
// and then reads the result through object paths and the ladder's cards. The state must be stored
// before OpenScene, since the scene chooses its board from it.
class TournamentScreensTest : public CampaignScreensWorld {
 protected:
  // The tournament data, its clock and the level and personality to load are static, so one test's
  // values would carry into the next. They are given known values here and put back in TearDown.
  void SetUp() override {
    CampaignScreensWorld::SetUp();
    TD::ResetStaticState();
    TD::SetClock([] { return NOW; });
    RegisterTournamentScenes();
    Game::levelToLoad = "Level1";
    Game::personalityToLoad = nullptr;
  }
  // Passing nullptr takes the fixed clock away again, so tests outside this fixture do not run on
  // NOW.
  void TearDown() override {
    CampaignScreensWorld::TearDown();
    TD::ResetStaticState();
    TD::SetClock(nullptr);
    Game::levelToLoad = "Level1";
    Game::personalityToLoad = nullptr;
  }
  // A tournament under way at `tier`, the player having won every round below it.
  void StoreTournament(int tier, uint64_t seed = 5) {
    TD::Load();
    // The fixed seed draws the same entrants and pairings on each run, so a failure can be
    // repeated. Tests still look names up in the tree instead of writing them out.
    engine::Random random(seed);
    ASSERT_TRUE(TD::GenerateTournament(random));
    TD::hasStarted = true;
    // Tiers count down, and tier t holds 2 to the power t entrants: 4 is the first round with 16,
    // 3 the quarter-finals with 8, and 0 the champion alone, meaning the tournament is won.
    TD::tier = tier;
    TD::Save();
  }
  engine::SceneObject* Path(const std::string& path) { return world->FindPath(path); }
  // A path that finds nothing counts as not shown. The check is on the whole hierarchy, so an
  // active object under a hidden parent is not shown either.
  bool Shown(const std::string& path) {
    engine::SceneObject* o = Path(path);
    return o && o->activeInHierarchy();
  }
  // Unlike Shown, this needs the path to exist and to carry a Text, because neither pointer is
  // checked.
  std::string TextAt(const std::string& path) { return Path(path)->GetComponent<engine::Text>()->text(); }
  TournamentLadder& Ladder() { return Find<TournamentLadder>(); }
  // Cards keep a list of the animation triggers they were given, so a trigger still counts after
  // later ones have followed it. A null card has none.
  static bool Has(const TournamentCard* card, const std::string& trigger) {
    return card && std::count(card->triggered.begin(), card->triggered.end(), trigger) > 0;
  }
  // The whole card lies inside the ladder's window.
  static bool InView(const TournamentLadder& ladder, const TournamentCard* card) {
    // The ladder moves behind its window, so a card's place in the window is the ladder's offset
    // plus the card's own position, measured from the middle.
    const auto c = ladder.gameLadderTransform->object().localPosition();
    const auto p = card->object().localPosition();
    const engine::Vec2 view = ladder.scrollRect->object().GetComponent<engine::RectTransform>()->sizeDelta;
    // The centre may lie at most half the window less half the card from the middle, plus 1 for
    // rounding. With a window 1000 wide and a card 200 wide, that is 401.
    return std::abs(c.x + p.x) <= (view.x - TournamentCard::SIZE.x) / 2 + 1 &&
           std::abs(c.y + p.y) <= (view.y - TournamentCard::SIZE.y) / 2 + 1;
  }
  // The index is also the card's place in the tree, so tests can tell the round from it. A card
  // that is not on the ladder, null included, gives -1.
  static int CardOf(const TournamentLadder& ladder, const TournamentCard* card) {
    auto it = std::find(ladder.cards.begin(), ladder.cards.end(), card);
    return it == ladder.cards.end() ? -1 : static_cast<int>(it - ladder.cards.begin());
  }
};

TEST_F(TournamentScreensTest, EachStateShowsItsBoard) {
  // The cases differ in as little as they can. The two with a started tournament are told apart by
  // the previous scene alone, and the result case also has a wait running, so its flag has to win
  // over the timer.
  struct Case {
    const char* what;
    int64_t finishedAgo;
    bool started, result;
    std::string previous, board;
  } cases[] = {{"waiting", 600, false, false, "MainMenu", "Tournament/Main/Board/Timer"},
               {"ready", 10800, false, false, "MainMenu", "Tournament/Main/Board/Start"},
               {"resumed from the main menu", 0, true, false, "MainMenu", "Tournament/Main/Board/Resume"},
               {"back from a battle", 0, true, false, "Game", "Tournament/Main/Ladder"},
               {"result", 0, false, true, "Game", "Tournament/WinLoss"}};
  for (const Case& c : cases) {
    // A new tournament is stored for each case before its fields are overwritten, so nothing the
    // previous scene did carries over.
    StoreTournament(3);
    TD::hasStarted = c.started;
    TD::shouldShowWinLoss = c.result;
    TD::lastTournamentFinishTime = NOW - c.finishedAgo;
    TD::Save();
    services.previous = c.previous;
    OpenScene("Tournament");
    // All five boards are checked each time, not just the expected one, so two boards showing
    // together would fail.
    for (const char* board : {"Tournament/Main/Board/Timer", "Tournament/Main/Board/Start",
                              "Tournament/Main/Board/Resume", "Tournament/Main/Ladder", "Tournament/WinLoss"})
      EXPECT_EQ(Shown(board), c.board == board) << c.what << ": " << board;
    EXPECT_EQ(Shown("Tournament/Main/BackButton"), c.board != "Tournament/Main/Ladder") << c.what;
  }
}

TEST(TournamentLadderLayoutTest, EveryCardStandsLevelWithThePairItCameFromAndNearerTheMiddle) {
  // Cards are numbered as a binary tree: card n came from cards 2n+1 and 2n+2. The champion is 0,
  // the finalists are 1 and 2, and parent 14 came from 29 and 30, so 15 parents cover all 31
  // cards.
  for (int parent = 0; parent < 15; ++parent) {
    const engine::Vec2 p = TournamentLadder::CardPosition(parent);
    const engine::Vec2 a = TournamentLadder::CardPosition(2 * parent + 1), b = TournamentLadder::CardPosition(2 * parent + 2);
    // The final's two stand either side of the champion; every other pair on one side.
    EXPECT_NEAR(a.x, parent == 0 ? -b.x : b.x, 1e-3) << parent;
    // Each earlier round stands farther out, so following a winner always leads towards the
    // middle.
    EXPECT_GT(std::abs(a.x), std::abs(p.x)) << parent;
    EXPECT_NEAR((a.y + b.y) / 2, p.y, 1e-3) << parent;
    // The champion is left out because its two cards lie on opposite sides and cannot both share a
    // side with it.
    if (parent > 0) {
      EXPECT_GT(a.x * p.x, 0) << "the same side as card " << parent;
    }
  }
  // Positions are card centres measured from the ladder's middle, so half a card is added to each
  // before comparing with half the ladder. Otherwise an outer card could hang over the edge
  // unnoticed.
  const engine::Vec2 size = TournamentLadder::LadderSize();
  for (int i = 0; i < TournamentLadder::CARD_COUNT; ++i) {
    const engine::Vec2 c = TournamentLadder::CardPosition(i);
    EXPECT_LE(std::abs(c.x) + TournamentCard::SIZE.x / 2, size.x / 2) << i;
    EXPECT_LE(std::abs(c.y) + TournamentCard::SIZE.y / 2, size.y / 2) << i;
  }
}

TEST_F(TournamentScreensTest, EscapeLeavesTheLadderAndClosesADialogFirst) {
  StoreTournament(4);
  services.previous = "Game";
  OpenScene("Tournament");
  Press("Escape");
  Frame();
  ASSERT_FALSE(services.scenes.empty());
  EXPECT_EQ(services.scenes.back(), "MainMenu");
  // The record of scene changes is emptied here, so that the check for none after the first Escape
  // below counts only what happens from now on.
  services.scenes.clear();
  TD::hasStarted = false;
  // 20000 seconds is more than the 10800 of the wait, so the scene opens on the start board, from
  // which the trophy room is shown.
  TD::lastTournamentFinishTime = NOW - 20000;
  TD::Save();
  OpenScene("Tournament");
  Find<TournamentMenu>().ShowTrophyRoom();
  Frame();
  // The first Escape is used up by the dialog and must not also leave the scene. Only the second
  // one, with the dialog gone, goes to the main menu.
  Press("Escape");
  Frame();
  Frame();
  EXPECT_FALSE(Shown("Tournament/TrophyRoom"));
  EXPECT_TRUE(services.scenes.empty());
  Press("Escape");
  Frame();
  Frame();
  ASSERT_FALSE(services.scenes.empty());
  EXPECT_EQ(services.scenes.back(), "MainMenu");
}

TEST_F(TournamentScreensTest, TheFirstRoundShowsOnlyItsSixteenEntrantsAndHighlightsTheMatchLater) {
  StoreTournament(4);
  services.previous = "Game";
  OpenScene("Tournament");
  TournamentLadder& ladder = Ladder();
  ASSERT_EQ(ladder.cards.size(), 31u);
  // Cards 15 to 30 are the 16 entrants. Cards 0 to 14 belong to later rounds and stay blank, so
  // the ladder does not give away results that are not settled.
  for (int i = 0; i < 31; ++i) {
    const TournamentCard& card = *ladder.cards[static_cast<size_t>(i)];
    EXPECT_EQ(card.nameText->text().empty(), i < 15) << "card " << i;
    EXPECT_EQ(card.profileImage->enabled(), i >= 15) << "card " << i;
    EXPECT_TRUE(card.triggered.empty()) << "card " << i << ": nothing is revealed in the first round";
  }
  ASSERT_NE(ladder.playerCard, nullptr);
  ASSERT_NE(ladder.opponentCard, nullptr);
  const int p = CardOf(ladder, ladder.playerCard), o = CardOf(ladder, ladder.opponentCard);
  // Card 15 is the first entry of tier 4, so taking 15 from a card's index gives its place in that
  // round.
  EXPECT_EQ(TD::tournamentTree[4][static_cast<size_t>(p - 15)], "PLAYER");
  // An odd index is the first of its pair and an even one the second: card 15 plays 16, and card
  // 16 plays 15.
  EXPECT_EQ(o, p % 2 ? p + 1 : p - 1) << "the two of a pair are neighbours: card " << p << " plays card " << o;
  EXPECT_TRUE(ladder.playerCard->star->activeSelf());
  // There is no round before the first, so there is no match to look back on, and the elimination
  // sound must stay silent below.
  EXPECT_EQ(ladder.previousRoundCard, nullptr);
  EXPECT_EQ(TextAt("Tournament/Main/Ladder/Next/OpponentName"), TD::GetOpponent(0)->name);
  EXPECT_EQ(TextAt("Tournament/Main/Ladder/Next/Continue/Label"), "Play Next Round");
  // The highlight has not come by 1.5 s but has by 3.5 s. The test fixes this span, not the exact
  // moment.
  Run(1.5);
  EXPECT_FALSE(services.Played("Eliminate"));
  EXPECT_FALSE(Has(ladder.playerCard, "Highlight"));
  Run(2);
  EXPECT_TRUE(Has(ladder.playerCard, "Highlight"));
  EXPECT_TRUE(Has(ladder.opponentCard, "Highlight"));
}

TEST_F(TournamentScreensTest, AQuarterFinalTellsTheFirstRoundAndRevealsTheNextMatch) {
  StoreTournament(3);
  services.previous = "Game";
  OpenScene("Tournament");
  TournamentLadder& ladder = Ladder();
  const auto& quarter = TD::tournamentTree[3];
  int eliminated = 0;
  for (int i = 15; i < 31; ++i) {
    const TournamentCard* card = ladder.cards[static_cast<size_t>(i)];
    const std::string& t = TD::tournamentTree[4][static_cast<size_t>(i - 15)];
    // An entrant is out if its name does not appear among the eight quarter-finalists. The 16
    // first-round names less those 8 leave the 8 counted below.
    const bool out = std::find(quarter.begin(), quarter.end(), t) == quarter.end();
    EXPECT_EQ(Has(card, "AlreadyEliminated"), out) << t;
    eliminated += out;
  }
  EXPECT_EQ(eliminated, 8);
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(ladder.cards[static_cast<size_t>(i)]->nameText->text().empty()) << i;
  // Cards 7 to 14 are the quarter-finals. The player's present card is there, while
  // previousRoundCard is the same player's card one round earlier, at 15 or above.
  EXPECT_GE(CardOf(ladder, ladder.playerCard), 7);
  EXPECT_LT(CardOf(ladder, ladder.playerCard), 15);
  EXPECT_TRUE(Has(ladder.playerCard, "ToBeRevealed"));
  EXPECT_TRUE(Has(ladder.opponentCard, "ToBeRevealed"));
  ASSERT_NE(ladder.previousRoundOpponentCard, nullptr);
  // The beaten opponent already carries this trigger on opening, and gets the separate Eliminated
  // one only when the story reaches it.
  EXPECT_TRUE(Has(ladder.previousRoundOpponentCard, "AlreadyEliminated"));
  EXPECT_GE(CardOf(ladder, ladder.previousRoundCard), 15);
  // In the first seconds the view stands on the match just won, then moves to the coming one.
  EXPECT_TRUE(InView(ladder, ladder.previousRoundCard));
  EXPECT_TRUE(InView(ladder, ladder.previousRoundOpponentCard));
  // The story runs in order: by 0.55 s the opponent is struck out with its sound, and by 1.1 s the
  // player's old card moves on. The check between them fails if both happen together.
  Run(0.55);
  EXPECT_TRUE(Has(ladder.previousRoundOpponentCard, "Eliminated"));
  EXPECT_TRUE(services.Played("Eliminate"));
  EXPECT_FALSE(Has(ladder.previousRoundCard, "Progress"));
  Run(0.55);
  EXPECT_TRUE(Has(ladder.previousRoundCard, "Progress"));
  // A little over five seconds in all gives the view time to travel from the last match to the
  // next, which must then be wholly in the window.
  Run(4);
  EXPECT_TRUE(InView(ladder, ladder.playerCard));
  EXPECT_TRUE(InView(ladder, ladder.opponentCard));
}

TEST_F(TournamentScreensTest, TheNextRoundIsSetUpForTheBattleAndAWonTournamentOnlyCollectsTheCrown) {
  StoreTournament(3);
  services.previous = "Game";
  OpenScene("Tournament");
  // The level and the opponent are read before Continue, so its results are compared with the
  // match as it stood when the button was pressed.
  const TD::LevelData* level = TD::GetLevelToLoad();
  const std::string opponent = TD::GetOpponent(0)->type;
  // A difficulty is set on the tournament so that the check on CampaignData below shows Continue
  // carrying it over to the battle.
  TD::difficulty = 2;
  TD::Save();
  Ladder().Continue();
  EXPECT_EQ(Game::levelToLoad, "Tournament/" + level->levelName);
  ASSERT_NE(Game::personalityToLoad, nullptr);
  EXPECT_EQ(Game::personalityToLoad->typeName, opponent);
  EXPECT_TRUE(CampaignData::IsInTournamentMode());
  EXPECT_EQ(CampaignData::upgradePoints, level->upgradePoints);
  EXPECT_EQ(CampaignData::level, 12);
  EXPECT_EQ(CampaignData::difficulty, 2);
  ASSERT_FALSE(services.scenes.empty());
  // With upgrade points to spend, the player goes through the armory first. With none there is
  // nothing to do there, and the battle opens directly.
  EXPECT_EQ(services.scenes.back(), level->upgradePoints < 1 ? "Game" : "Armory");

  // Won: the button collects the crown.
  services.scenes.clear();
  StoreTournament(0);
  OpenScene("Tournament");
  EXPECT_EQ(TextAt("Tournament/Main/Ladder/Next/Continue/Label"), "Receive Crown");
  // At tier 0 there is no opponent left, so asking for a round must do nothing. Continue is the
  // call that branches between a battle and the crown.
  Ladder().PlayNextRound();
  EXPECT_TRUE(services.scenes.empty()) << "no battle after the final";
  Ladder().Continue();
  // Crowns are counted apart for each difficulty. The sum shows that just one was given, whichever
  // count it went to.
  EXPECT_EQ(TD::crownsNormal + TD::crownsHard + TD::crownsInsane, 1);
  EXPECT_EQ(TD::GetTournamentState(), TD::WIN_LOSS);
  ASSERT_FALSE(services.scenes.empty());
  // The scene is opened again because the state is now WIN_LOSS, and the board is chosen when the
  // scene opens.
  EXPECT_EQ(services.scenes.back(), "Tournament");
}

TEST_F(TournamentScreensTest, TheWaitTimerShowsHoursMinutesBarAndPrice) {
  StoreTournament(4);
  TD::hasStarted = false;
  // The bracket is the time gone by: 10800 less the 7500 seconds still to wait is 3300. The 7500
  // seconds left are 2 hours and 5 minutes.
  TD::lastTournamentFinishTime = NOW - (10800 - (2 * 3600 + 5 * 60));
  TD::Save();
  OpenScene("Tournament");
  EXPECT_EQ(TextAt("Tournament/Main/Board/Timer/Wait/Hours"), "2");
  EXPECT_EQ(TextAt("Tournament/Main/Board/Timer/Wait/Minutes"), "5");
  // The price is one gem for each minute left: 2 times 60 plus 5 is 125. The bar uses the same 125
  // over the full 180 minutes, so it shrinks as the wait runs down.
  EXPECT_EQ(TextAt("Tournament/Main/Board/Timer/Wait/Skip/Price/Value"), "125");
  EXPECT_NEAR(Path("Tournament/Main/Board/Timer/Wait/Bar/Fill")->localScale().x, 125.0f / 180, 1e-4);
  // Not enough gems: the wait stays and the player is told the price.
  Find<TournamentMenu>().SkipTimer();
  EXPECT_TRUE(Shown("Tournament/Main/Board/Timer/Wait"));
  EXPECT_EQ(TextAt("Tournament/Main/Notice"), "You need 125 gems to skip the wait.");
  // Exactly the price is given. Ending at 0 therefore also shows that the refused attempt before
  // it took nothing.
  ShopData::GiveGems(125, false);
  Find<TournamentMenu>().SkipTimer();
  EXPECT_TRUE(Shown("Tournament/Main/Board/Start"));
  EXPECT_EQ(ShopData::GetGems(), 0);
}

TEST_F(TournamentScreensTest, ALockedAvatarIsShownButNotKept) {
  StoreTournament(4);
  TD::hasStarted = false;
  TD::lastTournamentFinishTime = NOW - 20000;
  // One crown is too few for Giant, which asks for five, but enough for Bladekin, so both outcomes
  // can be seen in one visit.
  TD::crownsNormal = 1;
  TD::Save();
  OpenScene("Tournament");
  Find<TournamentMenu>().ShowAvatarSelection();
  Frame();
  AvatarSelectMenu& select = Find<AvatarSelectMenu>();
  select.SelectAvatar("Giant");
  EXPECT_EQ(TextAt("Tournament/AvatarSelection/Plate/ProfileTitle"), "Giant");
  EXPECT_EQ(TextAt("Tournament/AvatarSelection/Plate/RequiredCrowns"), "1/5");
  EXPECT_TRUE(Shown("Tournament/AvatarSelection/Plate/RequiredCrowns"));
  EXPECT_TRUE(Shown("Tournament/AvatarSelection/Plate/LargeProfiles/Giant"));
  EXPECT_FALSE(select.okButton->interactable());
  EXPECT_TRUE(Shown("Tournament/AvatarSelection/Plate/Giant/Padlock"));
  // Load replaces what is in memory with what was stored. Still finding Miner shows that looking
  // at a locked avatar changed the plate but not the saved choice.
  TD::Load();
  EXPECT_EQ(TD::avatar, "Miner");
  select.SelectAvatar("Bladekin");
  EXPECT_TRUE(select.okButton->interactable());
  EXPECT_FALSE(Shown("Tournament/AvatarSelection/Plate/RequiredCrowns"));
  // No button is pressed between the selection and this Load, so an unlocked avatar is saved as
  // soon as it is selected.
  TD::Load();
  EXPECT_EQ(TD::avatar, "Bladekin");
  EXPECT_TRUE(Shown("Tournament/AvatarSelection/Plate/Bladekin/Selected"));
}

}  // namespace
}  // namespace veloria::testing
