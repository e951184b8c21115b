// The tournament store: the seeded draw (tiers, pair order), the opponent of each round, the
// state and its wait thresholds, the exact "tournament" text and its round trip, the checks on a
// stored text, crowns and avatars, and the level fallback that the ladder and battle share.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/MemoryStore.h"
#include "game/progress/AchievementsData.h"
#include "game/progress/ShopData.h"
#include "game/progress/TournamentData.h"

using namespace veloria;
using TD = TournamentData;
using Tier = TD::Tier;

namespace {

// Base instant of these tests, in whole seconds. The fixture's clock reads the member now, which
// starts here, so a test moves time by assigning NOW plus the elapsed seconds and never sleeps.
constexpr int64_t NOW = 1'800'000'000;

// Two TOP, four MID, two BOTTOM and seven fillers: exactly what one draw uses.
std::vector<TD::Entrant> SmallRoster() {
  // One player, eight named entrants and seven fillers make 16, the number of places in the first
  // round. The player has Tier::NONE just like the fillers, so a tier alone can't tell them apart.
  std::vector<TD::Entrant> r = {{"PLAYER", Tier::NONE, "You", "你"}};
  const std::pair<const char*, Tier> named[] = {{"KING", Tier::TOP},     {"QUEEN", Tier::TOP},   {"GRANDMA", Tier::MID},
                                                {"SNEAKY", Tier::MID},   {"BRUTE", Tier::MID},   {"SAGE", Tier::MID},
                                                {"ROOKIE", Tier::BOTTOM}, {"PUPPY", Tier::BOTTOM}};
  for (const auto& [type, tier] : named) r.push_back({type, tier, type, type});
  for (int i = 1; i <= 7; ++i) r.push_back({"FILLER" + std::to_string(i), Tier::NONE, "Filler", "替补"});
  return r;
}

// Runs the tournament store against an in-memory store, a fixed roster and a clock the test moves.
// Draw makes a seeded bracket, the tests change the public statics or the stored text, and Restart
// or Load shows what comes back. Because TournamentData, ShopData and AchievementsData keep their
// state in statics, both SetUp and TearDown reset them, so no test sees another's values.
class TournamentStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseStore(std::make_unique<engine::MemoryStore>());
    TD::ResetStaticState();
    TD::SetResourcePath(std::string(VELORIA_CONTENT_DIR) + "/tournament/TournamentData.json");
    TD::SetEntrantSource(SmallRoster);
    TD::SetClock([this] { return now; });
    ShopData::ResetStaticState();
    ShopData::SetResourcePath(std::string(VELORIA_CONTENT_DIR) + "/shop/ShopData.json");
    AchievementsData::ResetStaticState();
    engine::Log::Clear();
  }
  // The clock set in SetUp captures this fixture, so it has to be taken out here; left in place,
  // it would read a member of a destroyed object.
  void TearDown() override {
    engine::Store::SetInstance(nullptr);
    TD::ResetStaticState();
    TD::SetResourcePath("");
    TD::SetEntrantSource(nullptr);
    TD::SetClock(nullptr);
    ShopData::ResetStaticState();
    ShopData::SetResourcePath("");
    AchievementsData::ResetStaticState();
  }
  // Ownership goes to engine::Store and the fixture keeps a plain pointer for looking inside. The
  // pointer is taken before the move, which empties owned, and must be renewed with each replaced
  // store, so Restart comes through here too.
  void UseStore(std::unique_ptr<engine::MemoryStore> owned) {
    store = owned.get();
    engine::Store::SetInstance(std::move(owned));
  }
  // A restart: only what was saved survives, and the statics start over.
  void Restart() {
    // The copy is made from saved(), so values that were set but not saved are lost, as in a real
    // restart. It has to be finished before UseStore replaces the old store. The clock and the
    // entrant source are not set again, so callers rely on both outliving ResetStaticState.
    auto fresh = std::make_unique<engine::MemoryStore>();
    for (const auto& [key, value] : store->saved()) fresh->SetString(key, value.textValue);
    fresh->Save();
    UseStore(std::move(fresh));
    TD::ResetStaticState();
    TD::Load();
  }
  // The explicit seed makes the bracket repeatable and replaces whatever bracket Load left. The
  // ASSERT leaves only this helper when it fails; the calling test goes on.
  void Draw(uint64_t seed) {
    TD::Load();
    engine::Random random(seed);
    ASSERT_TRUE(TD::GenerateTournament(random));
  }
  std::string Stored() const { return store->GetString(TD::KEY); }
  // The stored text with one field replaced by raw JSON.
  std::string StoredWith(const std::string& field, const std::string& json) const {
    // The ordered parse keeps the fields in their stored order: a known field is replaced in
    // place, a new one goes to the end. Nothing is written here; the caller stores the returned
    // text.
    auto j = nlohmann::ordered_json::parse(Stored());
    j[field] = nlohmann::ordered_json::parse(json);
    return j.dump();
  }

  engine::MemoryStore* store = nullptr;
  int64_t now = NOW;
};

// An unknown type gives Tier::NONE, the same as a filler, so a check against NONE covers both
// "exists" and "is named".
Tier TierOf(const std::string& type) {
  const TD::Entrant* e = TD::GetEntrant(type);
  return e ? e->tier : Tier::NONE;
}

// ---- The draw ----

TEST_F(TournamentStoreTest, TheDrawFacesThePlayerBottomMidMidTopAndBuildsAConsistentBracket) {
  // Row k of the tree holds 2^k names: row 0 the champion, row 4 the first round. Entries i and
  // i+1 of a row play for entry i/2 of the row above, so places 6 and 7 of row 3 decide place 3 of
  // row 2. Forty seeds are tried because one draw could satisfy the rules by luck.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Draw(seed);
    ASSERT_EQ(TD::tournamentTree.size(), 5u);
    EXPECT_EQ(TD::tournamentTree[0], std::vector<std::string>{"PLAYER"});
    std::set<std::string> firstRound;
    for (size_t k = 1; k < 5; ++k) {
      ASSERT_EQ(TD::tournamentTree[k].size(), size_t{1} << k);
      for (size_t i = 0; i < TD::tournamentTree[k].size(); i += 2) {
        const std::string& winner = TD::tournamentTree[k - 1][i / 2];
        EXPECT_TRUE(TD::tournamentTree[k][i] == winner || TD::tournamentTree[k][i + 1] == winner) << seed;
      }
    }
    for (const std::string& t : TD::tournamentTree[4]) firstRound.insert(t);
    EXPECT_EQ(firstRound.size(), 16u) << "every entrant once in the first round, seed " << seed;
    TD::tier = 4;
    // Indexed by TD::tier, which counts down from 4 in the first round to 1 in the final. Entry 0
    // only fills the index, since the loop stops at 1.
    const Tier expected[] = {Tier::NONE, Tier::TOP, Tier::MID, Tier::MID, Tier::BOTTOM};
    for (int t = 4; t >= 1; --t) {
      TD::tier = t;
      ASSERT_NE(TD::GetOpponent(0), nullptr);
      EXPECT_EQ(TD::GetOpponent(0)->tier, expected[t]) << "round " << t << " seed " << seed;
    }
    // The other named entrants sit nearest the top: the final's loser side is named.
    const auto& semis = TD::tournamentTree[2];
    // The place in the row halved gives the pair: place 3 belongs to pair 1. The player's four
    // opponents use one TOP, two MID and one BOTTOM, which leaves four named entrants and seven
    // fillers for the other 11 places, and the two semi-finalists of the other pair must come from
    // those four.
    const size_t playerPair = static_cast<size_t>(std::find(semis.begin(), semis.end(), "PLAYER") - semis.begin()) / 2;
    for (size_t i = 0; i < 4; ++i) {
      if (i / 2 == playerPair) continue;
      EXPECT_NE(TierOf(semis[i]), Tier::NONE) << seed;
    }
    // The set drops duplicates, so five elements mean that no level is used for two entries.
    std::set<std::string> levels(TD::roundLevels.begin(), TD::roundLevels.end());
    EXPECT_EQ(levels.size(), 5u);
  }
}

TEST_F(TournamentStoreTest, TheSameSeedDrawsTheSameBracketAndPairOrderVariesWithTheCoin) {
  Draw(11);
  // Copies, not references: the second Draw overwrites both statics, and a reference would compare
  // the new bracket with itself.
  const auto first = TD::tournamentTree;
  const auto levels = TD::roundLevels;
  Draw(11);
  EXPECT_EQ(TD::tournamentTree, first);
  EXPECT_EQ(TD::roundLevels, levels);
  // The coin puts the player first or second in its pair; over a few draws both happen.
  std::set<bool> playerFirst;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Draw(seed);
    // Row 1 is the final, where the player always stands in one of two places. The set reaches
    // size 2 only when both true and false have been seen.
    playerFirst.insert(TD::tournamentTree[1][0] == "PLAYER");
  }
  EXPECT_EQ(playerFirst.size(), 2u);
}

TEST_F(TournamentStoreTest, ADrawWithTooFewEntrantsChangesNothing) {
  Draw(3);
  const std::string before = Stored();
  // Without QUEEN the roster has 15 entrants and a single TOP, one short of what a draw needs. The
  // stored text must come through both the Load with this roster and the refused draw unchanged.
  TD::SetEntrantSource([] {
    auto r = SmallRoster();
    r.erase(std::remove_if(r.begin(), r.end(), [](const TD::Entrant& e) { return e.type == "QUEEN"; }), r.end());
    return r;
  });
  TD::Load();
  EXPECT_FALSE(TD::GenerateTournament());
  EXPECT_EQ(Stored(), before);
}

// ---- The opponent ----

TEST_F(TournamentStoreTest, GetOpponentAnswersNoneOutsideTheBracket) {
  Draw(5);
  // The row looked at is tier + offset, and only rows 1 to 4 have a pair. Tier 0 with offset 1
  // therefore still finds the final's opponent, while tier 4 with offset 1 (row 5) and tier -1
  // with offset 1 (row 0) find none.
  struct Case {
    int tier, offset;
    bool exists;
  } cases[] = {{4, 0, true}, {4, 1, false}, {3, 1, true}, {1, 0, true},  {1, 1, true},
               {0, 0, false}, {0, 1, true}, {-1, 0, false}, {-1, 1, false}, {5, 0, false}};
  for (const Case& c : cases) {
    TD::tier = c.tier;
    EXPECT_EQ(TD::GetOpponent(c.offset) != nullptr, c.exists) << "tier " << c.tier << " offset " << c.offset;
  }
  TD::tier = 3;
  EXPECT_EQ(TD::GetOpponent(1)->tier, Tier::BOTTOM) << "the first-round opponent, seen from the quarter-final";
  TD::tournamentTree[4].assign(16, "FILLER1");
  TD::tier = 4;
  EXPECT_EQ(TD::GetOpponent(0), nullptr) << "a list without the player";
}

// ---- State and the wait ----

TEST_F(TournamentStoreTest, StateAndWaitFollowTheClock) {
  Draw(2);
  TD::lastTournamentFinishTime = NOW;
  // The wait is 10800 s, three hours, and skipping costs one gem for each full minute left: 10800
  // / 60 = 180, while 59 s cost 0 although the state is still WAITING. At exactly 10800 s elapsed
  // the wait is over.
  struct Case {
    int64_t elapsed;
    TD::STATE state;
    int64_t wait;
    int gems;
  } cases[] = {{0, TD::WAITING, 10800, 180},      {10800 - 125 * 60, TD::WAITING, 125 * 60, 125},
               {10800 - 59, TD::WAITING, 59, 0},  {10799, TD::WAITING, 1, 0},
               {10800, TD::READY_TO_START, 0, 0}, {50000, TD::READY_TO_START, 0, 0}};
  for (const Case& c : cases) {
    now = NOW + c.elapsed;
    EXPECT_EQ(TD::GetTournamentState(), c.state) << c.elapsed;
    EXPECT_EQ(TD::SecondsToWait(), c.wait) << c.elapsed;
    EXPECT_EQ(TD::GemCostToSkip(), c.gems) << c.elapsed;
  }
  now = NOW;
  // At this instant the clock alone would say WAITING. A started tournament outranks the clock,
  // and the win or loss screen outranks a started tournament.
  TD::hasStarted = true;
  EXPECT_EQ(TD::GetTournamentState(), TD::IN_PROGRESS);
  TD::shouldShowWinLoss = true;
  EXPECT_EQ(TD::GetTournamentState(), TD::WIN_LOSS);
}

TEST_F(TournamentStoreTest, AClockSetBackNeverHoldsTheWaitLongerThanThreeHours) {
  Draw(2);
  TD::lastTournamentFinishTime = NOW + 50000;  // ended "in the future"
  TD::Save();
  Restart();
  EXPECT_EQ(TD::lastTournamentFinishTime, NOW);
  // This looks in the saved text, not the live one. Restart saved the future time, so finding NOW
  // here means that Load wrote the mended time back itself.
  EXPECT_NE(store->saved().at(TD::KEY).textValue.find("\"lastTournamentFinishTime\":\"1800000000\""), std::string::npos);
  now = NOW + 10800;
  EXPECT_EQ(TD::GetTournamentState(), TD::READY_TO_START);
  // Set back while the program runs.
  TD::lastTournamentFinishTime = NOW + 10800;
  now = NOW;
  // The plain difference would be 21600 s, and the answer is capped at 10800. This query also has
  // to pull the finish time back to NOW: if it stayed at NOW + 10800, no time would have elapsed
  // at the next check and the state would still be WAITING.
  EXPECT_EQ(TD::SecondsToWait(), 10800);
  now = NOW + 10800;
  EXPECT_EQ(TD::GetTournamentState(), TD::READY_TO_START);
}

TEST_F(TournamentStoreTest, TheWaitIsSkippedWithGemsOnlyWhenTheyReach) {
  Draw(2);
  TD::lastTournamentFinishTime = NOW - 3600;  // two hours left: 120 gems
  TD::Save();
  // One gem short of the 120 needed. The single gem added later is enough only if the refused
  // attempt took nothing.
  ShopData::GiveGems(119, false);
  EXPECT_FALSE(TD::SkipWaitingWithGems());
  EXPECT_EQ(TD::GetTournamentState(), TD::WAITING);
  ShopData::GiveGems(1, false);
  // Counted after the gems are given, so that the difference belongs to the skip alone.
  const int saves = store->saveCount();
  EXPECT_TRUE(TD::SkipWaitingWithGems());
  EXPECT_EQ(store->saveCount(), saves + 1) << "the gems and the skip are one transaction";
  EXPECT_EQ(ShopData::GetGems(), 0);
  EXPECT_EQ(TD::GetTournamentState(), TD::READY_TO_START);
  // The balance is 0 and so is the cost by now, so this refusal comes from the state and not from
  // missing gems.
  EXPECT_FALSE(TD::SkipWaitingWithGems()) << "nothing to skip";
}

// ---- The course of a tournament ----

TEST_F(TournamentStoreTest, ATournamentWonOnHardGivesItsCrownAndAchievementsInOneTransaction) {
  TD::Load();
  // With the hard crown won below, two crowns are held in all, which is enough for Fletchan but
  // not for Hoplan.
  TD::crownsNormal = 1;
  TD::StartTournament(1);
  EXPECT_EQ(TD::GetTournamentState(), TD::IN_PROGRESS);
  // Four wins take the tier from 4 to 0, and 0 means the tournament is won, with no opponent left.
  for (int i = 0; i < 4; ++i) TD::ProgressToNextRound();
  EXPECT_TRUE(TD::HasWonTournament());
  EXPECT_EQ(TD::GetOpponent(0), nullptr);
  const int saves = store->saveCount();
  TD::FinishTournament();
  EXPECT_EQ(store->saveCount(), saves + 1);
  EXPECT_EQ(TD::crownsHard, 1);
  EXPECT_TRUE(AchievementsData::IsUnlocked(AchievementsData::AchievementType::WIN_HARD_CROWN));
  EXPECT_TRUE(AchievementsData::IsUnlocked(AchievementsData::AchievementType::UNLOCK_FLETCHAN_AVATAR));
  EXPECT_FALSE(AchievementsData::IsUnlocked(AchievementsData::AchievementType::UNLOCK_HOPLAN_AVATAR));
  EXPECT_FALSE(AchievementsData::IsUnlocked(AchievementsData::AchievementType::UNLOCK_ALL_AVATARS));
  EXPECT_EQ(TD::GetTournamentState(), TD::WIN_LOSS);
  EXPECT_EQ(TD::lastTournamentFinishTime, NOW);
  // The first call takes the tier from 0 to -1; the second must leave it there.
  TD::ProgressToNextRound();
  TD::ProgressToNextRound();
  EXPECT_EQ(TD::tier, -1) << "never below -1";
}

TEST_F(TournamentStoreTest, ALossEndsTheTournamentAndContinuingResumesTheSameRound) {
  TD::Load();
  TD::StartTournament(0);
  TD::ProgressToNextRound();
  // Finishing at tier 3, before 0 is reached, counts as a loss: no crown, but the tier is kept so
  // that ContinueTournament can take up the same round.
  TD::FinishTournament();
  EXPECT_EQ(TD::GetTournamentState(), TD::WIN_LOSS);
  EXPECT_EQ(TD::TotalCrowns(), 0);
  TD::ContinueTournament();
  EXPECT_EQ(TD::GetTournamentState(), TD::IN_PROGRESS);
  EXPECT_EQ(TD::tier, 3);
  // Leaving the result screen without continuing: the wait.
  TD::FinishTournament();
  // Clearing the flag and saving stands in for the result screen being closed. With hasStarted
  // already off, only the clock decides the state after the restart.
  TD::shouldShowWinLoss = false;
  TD::Save();
  Restart();
  EXPECT_EQ(TD::GetTournamentState(), TD::WAITING);
  const std::string before = Stored();
  TD::FinishTournament();  // not started: only a save
  EXPECT_EQ(Stored(), before);
}

// ---- The stored text ----

TEST_F(TournamentStoreTest, TheStoredTextKeepsItsFieldsInOrderAndSurvivesARestart) {
  Draw(9);
  TD::crownsNormal = 2;
  TD::crownsInsane = 1;
  TD::difficulty = 2;
  TD::hasStarted = true;
  // Too large for 32 bits on purpose. The time is stored as quoted text, so the check below
  // compares it with a string.
  TD::lastTournamentFinishTime = 1'234'567'890'123;
  TD::Save();
  const auto j = nlohmann::ordered_json::parse(Stored());
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"tier", "crownsNormal", "crownsHard", "crownsInsane", "avatar",
                                             "difficulty", "shouldShowWinLoss", "hasStarted",
                                             "lastTournamentFinishTime", "tournamentLadder", "roundLevels"}));
  EXPECT_EQ(j["lastTournamentFinishTime"], "1234567890123");
  EXPECT_EQ(j["tournamentLadder"][0][0], "PLAYER");
  const auto tree = TD::tournamentTree;
  const auto levels = TD::roundLevels;
  // The clock must pass the finish time before the restart. Otherwise Load would take it for a
  // time in the future and pull it back to now, and the last check would fail.
  now = 1'234'567'890'123 + 5;
  Restart();
  EXPECT_EQ(TD::tournamentTree, tree);
  EXPECT_EQ(TD::roundLevels, levels);
  EXPECT_EQ(TD::crownsNormal + TD::crownsInsane, 3);
  EXPECT_EQ(TD::difficulty, 2);
  EXPECT_TRUE(TD::hasStarted);
  EXPECT_EQ(TD::lastTournamentFinishTime, 1'234'567'890'123);
}

TEST_F(TournamentStoreTest, UnknownFieldsSurviveAndAnUnreadableTextIsKeptAside) {
  Draw(4);
  store->SetString(TD::KEY, StoredWith("fromANewerVersion", R"({"a":[1,2]})"));
  store->Save();
  TD::Load();
  // Advancing a round writes the text again from the statics, which is where a field unknown to
  // this code could get lost.
  TD::ProgressToNextRound();
  EXPECT_NE(Stored().find(R"("fromANewerVersion":{"a":[1,2]})"), std::string::npos);
  store->SetString(TD::KEY, "{\"tier\": 3, broken");
  store->Save();
  TD::Load();  // draws afresh and saves over the broken text
  bool keptAside = false;
  // The text after ".damaged-" is not fixed here, so the key is matched by its beginning: rfind
  // with position 0 can only match at the start.
  for (const auto& [key, value] : store->saved())
    if (key.rfind(TD::KEY + ".damaged-", 0) == 0 && value.textValue == "{\"tier\": 3, broken") keptAside = true;
  EXPECT_TRUE(keptAside);
  EXPECT_EQ(TD::tournamentTree.size(), 5u);
}

TEST_F(TournamentStoreTest, OutOfRangeValuesAreMendedAndABadBracketIsDrawnAgain) {
  Draw(6);
  // Tier 2 works as a marker: a fresh draw sets the tier to 4, so the tier alone tells afterwards
  // whether the stored bracket was kept.
  TD::tier = 2;
  TD::Save();
  const std::string good = Stored();
  const auto ladder = nlohmann::ordered_json::parse(good)["tournamentLadder"];
  auto shortLadder = ladder;
  shortLadder.erase(shortLadder.size() - 1);
  // The names stay known and complete; only the link to the first round breaks, because place 0
  // now holds someone from the last pair instead of the first.
  auto swapped = ladder;  // a winner who did not play in the pair below
  std::swap(swapped[3][0], swapped[3][7]);
  auto unknown = ladder;
  // Only the first name that is not the player's is changed, so the player is still in the
  // bracket.
  for (auto& t : unknown[4])
    if (t != "PLAYER") {
      t = "NOBODY";
      break;
    }
  struct Case {
    const char* what;
    std::string field, json;
    // False where one value can be mended in place, such as difficulty 7 becoming 0; true where
    // the bracket or its position can't be used and a new draw is expected.
    bool redraw;
  } cases[] = {{"difficulty 7", "difficulty", "7", false},
               {"negative crowns", "crownsHard", "-3", false},
               {"tier 9", "tier", "9", true},
               {"tier -2", "tier", "-2", true},
               {"four lists", "tournamentLadder", shortLadder.dump(), true},
               {"a row that is not a list", "tournamentLadder", R"([["PLAYER"],"x",[],[],[]])", true},
               {"inconsistent pairs", "tournamentLadder", swapped.dump(), true},
               {"unknown personality", "tournamentLadder", unknown.dump(), true},
               {"four round levels", "roundLevels", R"(["a","b","c","d"])", true},
               {"round levels not a list", "roundLevels", R"("a")", true}};
  for (const Case& c : cases) {
    // StoredWith edits whatever is stored now, so the good text goes back first; otherwise the
    // damage of one case would carry over into the next. The statics are reset for the same
    // reason, so that the values can only come from the text.
    store->SetString(TD::KEY, good);
    store->SetString(TD::KEY, StoredWith(c.field, c.json));
    store->Save();
    TD::ResetStaticState();
    TD::Load();
    EXPECT_EQ(TD::tier, c.redraw ? 4 : 2) << c.what;
    EXPECT_EQ(TD::difficulty, 0) << c.what;
    EXPECT_GE(TD::crownsHard, 0) << c.what;
    EXPECT_EQ(TD::tournamentTree.size(), 5u) << c.what;
    EXPECT_EQ(TD::roundLevels.size(), 5u) << c.what;
    if (!c.redraw) {
      EXPECT_EQ(nlohmann::ordered_json::parse(Stored())["tournamentLadder"], ladder) << c.what;
    }
  }
}

// ---- Levels and avatars ----

TEST_F(TournamentStoreTest, AMissingRoundLevelIsReplacedOnceAndTheChoiceStored) {
  Draw(8);
  TD::tier = 3;
  TD::roundLevels[3] = "NoSuchLevel";
  TD::Save();
  // The lookup has a side effect: it finds no level of the stored name, picks another, writes it
  // into roundLevels and saves. Without that, repeated calls could answer with different levels.
  const TD::LevelData* chosen = TD::GetLevelToLoad();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(TD::roundLevels[3], chosen->levelName);
  EXPECT_EQ(nlohmann::ordered_json::parse(Stored())["roundLevels"][3], chosen->levelName);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TD::GetLevelToLoad(), chosen) << "the same level every time it is asked";
}

TEST_F(TournamentStoreTest, ALockedAvatarIsNotStored) {
  TD::Load();
  TD::crownsNormal = 2;
  struct Case {
    const char* name;
    const char* stored;
  } cases[] = {{"Fletchan", "Fletchan"}, {"Hoplan", "Fletchan"}, {"Archer", "Fletchan"}, {"Bladekin", "Bladekin"}};
  // The order of the cases matters. A refused name leaves the earlier choice stored, so Hoplan and
  // Archer both still show Fletchan from the first case.
  for (const Case& c : cases) {
    TD::SetAvatar(c.name);
    EXPECT_EQ(nlohmann::ordered_json::parse(Stored())["avatar"], c.stored) << c.name;
  }
  EXPECT_TRUE(TD::IsAvatarUnlocked("Fletchan"));
  EXPECT_FALSE(TD::IsAvatarUnlocked("Hoplan"));
  EXPECT_EQ(TD::GetAvatarType(), TD::BLADEKIN);
  EXPECT_EQ(TD::GetAvatarTypeCh(), "剑士");
}

}  // namespace
