// The campaign store: the exact slot text, loading (fresh, missing, malformed, out of range),
// level advance with its gifts and caps, upgrades and their sounds, reset and slot queries.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "game/battle/hooks/Services.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/progress/CampaignData.h"

using namespace veloria;

namespace {

// Keeps the sounds in the order played, with the priority and group of the latest one. The
// starting values -1 and DEFAULT differ from what the tests expect, so a match has to come from a
// real call.
struct RecordingSounds : SoundHooks::Sink {
  std::vector<std::string> played;
  void PlayRandomSound(const std::string& sound, engine::Vec3, float, bool, int priority,
                       SoundHooks::MIXER_GROUP group) override {
    played.push_back(sound);
    lastPriority = priority;
    lastGroup = group;
  }
  int lastPriority = -1;
  SoundHooks::MIXER_GROUP lastGroup = SoundHooks::MIXER_GROUP::DEFAULT;
};

struct RecordingServices : Services::Hooks {
  int mapTrailResets = 0;
  void ResetMapTrail() override { ++mapTrailResets; }
};

// Gives each test an empty store, the shipped campaign resource and recording hooks. CampaignData
// is static state shared by the whole program, so it is reset both before and after a test.
// `store` is a plain pointer to the object engine::Store owns.
class CampaignDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<engine::MemoryStore>();
    store = owned.get();
    engine::Store::SetInstance(std::move(owned));
    CampaignData::ResetStaticState();
    CampaignData::SetResourcePath(std::string(VELORIA_CONTENT_DIR) + "/campaign/CampaignData.json");
    // The sink and the services are members of this fixture, so TearDown has to take them out
    // again before the fixture is destroyed.
    SoundHooks::SetSink(&sounds);
    Services::Set(&services);
    engine::Log::Clear();
  }
  void TearDown() override {
    SoundHooks::SetSink(nullptr);
    Services::Set(nullptr);
    engine::Store::SetInstance(nullptr);
    CampaignData::ResetStaticState();
  }
  std::string Saved(const std::string& key) const {
    auto it = store->saved().find(key);
    return it == store->saved().end() ? std::string("<none>") : it->second.textValue;
  }
  engine::MemoryStore* store = nullptr;
  RecordingSounds sounds;
  RecordingServices services;
};

// The order of the fields is part of the expectation, and so is the number format: whole-number
// fields have no decimal point, while the two times are written as 0.0.
const char* FRESH =
    R"({"level":1,"difficulty":0,"upgradePoints":0,"time":0.0,"hasShownAttackTip":false,)"
    R"("hasShownDefendTip":false,"isCampaignFinished":false,"finishedCampaignLevelSelected":13,)"
    R"("isTrackingTotalPlayTime":false,"totalTime":0.0,"upgrades":{}})";

}  // namespace

TEST_F(CampaignDataTest, FreshStoreCreatesTheSlotWithDefaultsInFixedFieldOrder) {
  // Loading a slot that does not exist writes it at once; loading one that does exist leaves its
  // text alone.
  CampaignData::Load();
  EXPECT_EQ(Saved("campaign0"), FRESH);
  EXPECT_TRUE(engine::Log::Contains("no \"campaign0\" in the store"));
  EXPECT_TRUE(CampaignData::isLoaded);
}

TEST_F(CampaignDataTest, SlotTextIsWrittenExactlyWithUpgradesInFirstAddedOrder) {
  CampaignData::saveSlotIndex = 2;
  CampaignData::Load();
  CampaignData::upgradePoints = 5;
  CampaignData::Save();
  // Three upgrades at one point each take the 5 points down to 2. The second statue_health raises
  // the existing entry to 2 and leaves it in front of miner_bag.
  CampaignData::Upgrade("statue_health", nullptr);
  CampaignData::Upgrade("miner_bag", nullptr);
  CampaignData::Upgrade("statue_health", nullptr);
  // Both times have exact binary values, so their text is the same short decimal on each save.
  CampaignData::time = 12.5;
  CampaignData::totalTime = 80.25;
  CampaignData::difficulty = 1;
  CampaignData::Save();
  EXPECT_EQ(Saved("campaign2"),
            R"({"level":1,"difficulty":1,"upgradePoints":2,"time":12.5,"hasShownAttackTip":false,)"
            R"("hasShownDefendTip":false,"isCampaignFinished":false,"finishedCampaignLevelSelected":13,)"
            R"("isTrackingTotalPlayTime":false,"totalTime":80.25,"upgrades":{"statue_health":2,"miner_bag":1}})");
}

TEST_F(CampaignDataTest, StoredNumbersAreTruncatedAndMissingFieldsKeepTheirValues) {
  // Fractions are cut off, not rounded: 5.9 gives level 5, 7.99 gives 7 points and 2.7 gives
  // upgrade level 2.
  store->SetString("campaign0", R"({"level":5.9,"upgradePoints":7.99,"upgrades":{"hoplan_spear":2.7}})");
  store->Save();
  // Set before the load to show that a field missing from the text does not fall back to its
  // default. Code that changes slots must therefore not expect Load alone to clear what the
  // earlier slot left in memory.
  CampaignData::difficulty = 2;
  CampaignData::totalTime = 42;
  CampaignData::Load();
  EXPECT_EQ(CampaignData::level, 5);
  EXPECT_EQ(CampaignData::upgradePoints, 7);
  EXPECT_EQ(CampaignData::GetUpgradeLevel("hoplan_spear"), 2);
  // Absent from the text: the in-memory values stay.
  EXPECT_EQ(CampaignData::difficulty, 2);
  EXPECT_DOUBLE_EQ(CampaignData::totalTime, 42);
  // Loading never writes back.
  EXPECT_EQ(Saved("campaign0"), R"({"level":5.9,"upgradePoints":7.99,"upgrades":{"hoplan_spear":2.7}})");
}

// Assigned fields last until the next reload, and even a plain lookup can cause one. Code that
// changes level or points has to call Save before it asks for an upgrade level, or the change is
// lost.
TEST_F(CampaignDataTest, LoadResetsUnsavedChangesFromTheStoredText) {
  CampaignData::Load();
  CampaignData::level = 9;
  CampaignData::upgradePoints = 30;
  CampaignData::GetUpgradeLevel("miner_bag");  // any accessor reloads
  EXPECT_EQ(CampaignData::level, 1);
  EXPECT_EQ(CampaignData::upgradePoints, 0);
}

TEST_F(CampaignDataTest, MalformedTextLoadsDefaultsLogsOnceAndSurvivesUntilTheNextSave) {
  const std::string broken = R"({"level":3,"difficulty":)";
  store->SetString("campaign0", broken);
  store->Save();
  CampaignData::Load();
  // The second load meets the same broken text and must stay silent, so the count of reports below
  // remains 1.
  CampaignData::Load();
  EXPECT_EQ(CampaignData::level, 1);
  EXPECT_EQ(CampaignData::upgradePoints, 0);
  int reports = 0;
  for (const auto& line : engine::Log::Lines())
    if (line.find("is not a JSON object") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
  // Loading defaults does not overwrite the text that could not be read; it stays in its slot
  // until a save replaces it.
  EXPECT_EQ(Saved("campaign0"), broken);
  CampaignData::level = 2;
  CampaignData::Save();
  EXPECT_NE(Saved("campaign0").find("\"level\":2"), std::string::npos);
}

// Each value is pulled to the nearest end of its range: level 57 to 12, difficulty -3 to 0, and
// 250 points to 99. Upgrades are held to their own maximum, so bladekin_sword goes from 9 to 4 and
// miner_bag from 7 to 3, and giant_health rises from -2 to 0.
TEST_F(CampaignDataTest, OutOfRangeStoredValuesAreClamped) {
  store->SetString("campaign0",
                   R"({"level":57,"difficulty":-3,"upgradePoints":250,)"
                   R"("upgrades":{"bladekin_sword":9,"miner_bag":7,"giant_health":-2}})");
  store->Save();
  CampaignData::Load();
  EXPECT_EQ(CampaignData::level, 12);
  EXPECT_EQ(CampaignData::difficulty, 0);
  EXPECT_EQ(CampaignData::upgradePoints, 99);
  EXPECT_EQ(CampaignData::GetUpgradeLevel("bladekin_sword"), 4);
  EXPECT_EQ(CampaignData::GetUpgradeLevel("miner_bag"), 3);
  EXPECT_EQ(CampaignData::GetUpgradeLevel("giant_health"), 0);
  // Set without a Save: reads see the new text straight away. Level 0 lies below the range and
  // becomes 1, both in the loaded state and in the slot query.
  store->SetString("campaign0", R"({"level":0})");
  CampaignData::Load();
  EXPECT_EQ(CampaignData::level, 1);
  EXPECT_EQ(CampaignData::GetSaveSlotProgress(0), 1);
}

TEST_F(CampaignDataTest, WrongFieldTypesAreIgnoredWithALogLine) {
  // A wrong type costs that one field and not the whole slot: level and isCampaignFinished (a
  // number where a boolean belongs) keep their values, while the 4 points beside them are still
  // read.
  store->SetString("campaign0", R"({"level":"seven","isCampaignFinished":1,"upgradePoints":4})");
  CampaignData::Load();
  EXPECT_EQ(CampaignData::level, 1);
  EXPECT_FALSE(CampaignData::isCampaignFinished);
  EXPECT_EQ(CampaignData::upgradePoints, 4);
  EXPECT_TRUE(engine::Log::Contains("field \"level\" is not a number"));
}

TEST_F(CampaignDataTest, NextLevelGivesTwoPointsAndTheFreeSwordAtLevelFour) {
  CampaignData::Load();
  CampaignData::level = 3;
  CampaignData::upgradePoints = 4;
  // Saved first, because a reload from the store would bring back level 1 and no points.
  CampaignData::Save();
  EXPECT_TRUE(CampaignData::NextLevel());
  EXPECT_EQ(CampaignData::level, 4);
  EXPECT_EQ(CampaignData::upgradePoints, 6);  // +2 net: the gift's point is handed back
  EXPECT_EQ(CampaignData::GetUpgradeLevel("bladekin_sword"), 1);
  // The stored text is checked as well, which shows that NextLevel saves its result without help
  // from the caller.
  EXPECT_NE(Saved("campaign0").find(R"("level":4,"difficulty":0,"upgradePoints":6)"), std::string::npos);
}

TEST_F(CampaignDataTest, WinningTheLastLevelFinishesTheCampaignAtTwelve) {
  CampaignData::Load();
  CampaignData::level = 12;
  CampaignData::Save();
  // False means there is no further level. The level stays at 12, but the two points for the win
  // are still given, from 0 to 2.
  EXPECT_FALSE(CampaignData::NextLevel());
  EXPECT_EQ(CampaignData::level, 12);
  EXPECT_TRUE(CampaignData::isCampaignFinished);
  EXPECT_EQ(CampaignData::upgradePoints, 2);
  // A fresh load shows that the finished flag was written to the store and not merely set in
  // memory.
  CampaignData::Load();
  EXPECT_TRUE(CampaignData::isCampaignFinished);
  EXPECT_EQ(CampaignData::level, 12);
}

TEST_F(CampaignDataTest, UpgradePointsNeverExceedNinetyNine) {
  CampaignData::Load();
  CampaignData::level = 5;
  CampaignData::upgradePoints = 98;
  CampaignData::Save();
  // 98 points plus the usual two would be 100, so the cap holds them at 99.
  CampaignData::NextLevel();
  EXPECT_EQ(CampaignData::upgradePoints, 99);
  // Level 4's gift with the sword already at its maximum must not push past the cap.
  CampaignData::level = 3;
  CampaignData::upgrades = {{"bladekin_sword", 4}};
  CampaignData::Save();
  CampaignData::NextLevel();
  EXPECT_EQ(CampaignData::upgradePoints, 99);
}

// The sword has a maximum of 4 and the bag of 3. Three steps of the sword play the normal sound,
// the fourth the maximum sound, and a fifth is refused with an error sound and the message. The
// refusal costs nothing, so 10 points less 4 and 3 leave 3.
TEST_F(CampaignDataTest, UpgradeSoundsAndLimits) {
  CampaignData::Load();
  CampaignData::upgradePoints = 10;
  CampaignData::Save();
  int messages = 0;
  auto message = [&] { ++messages; };
  for (int i = 0; i < 3; ++i) CampaignData::Upgrade("bladekin_sword", message);
  EXPECT_EQ(sounds.played, (std::vector<std::string>{"ArmoryUpgrade", "ArmoryUpgrade", "ArmoryUpgrade"}));
  EXPECT_EQ(CampaignData::Upgrade("bladekin_sword", message), 4);
  EXPECT_EQ(sounds.played.back(), "ArmoryUpgradeMax");
  // A refused upgrade returns the level as it stands, so the return value alone does not tell a
  // refusal from a step up to 4.
  EXPECT_EQ(CampaignData::Upgrade("bladekin_sword", message), 4);
  EXPECT_EQ(sounds.played.back(), "Error");
  EXPECT_EQ(messages, 1);
  for (int i = 0; i < 3; ++i) CampaignData::Upgrade("miner_bag", message);
  EXPECT_EQ(sounds.played.back(), "ArmoryUpgradeMax");
  EXPECT_EQ(sounds.lastPriority, 1);
  EXPECT_EQ(sounds.lastGroup, SoundHooks::MIXER_GROUP::UI);
  EXPECT_EQ(CampaignData::upgradePoints, 3);
  // Not saved, so the store still holds a higher number; the refusal shows that Upgrade judges by
  // the points in memory. Here the lack of points, not a maximum, brings the second message.
  CampaignData::upgradePoints = 0;
  EXPECT_EQ(CampaignData::Upgrade("giant_health", message), 0);
  EXPECT_EQ(messages, 2);
}

TEST_F(CampaignDataTest, ResetWritesAFreshSlotAndResetSlotOnlyDeletes) {
  CampaignData::saveSlotIndex = 1;
  CampaignData::Load();
  CampaignData::level = 7;
  CampaignData::Save();
  // Reset leaves a slot behind, holding the defaults at level 1, whereas ResetSlot below removes
  // the key and marks the state as not loaded.
  CampaignData::Reset();
  EXPECT_EQ(CampaignData::level, 1);
  EXPECT_NE(Saved("campaign1"), "<none>");
  EXPECT_EQ(CampaignData::GetSaveSlotProgress(1), 1);
  CampaignData::ResetSlot(1);
  EXPECT_EQ(Saved("campaign1"), "<none>");
  EXPECT_FALSE(CampaignData::isLoaded);
}

TEST_F(CampaignDataTest, SlotQueriesReadAnySlotWithoutTouchingTheState) {
  // An empty slot answers -1 for progress and difficulty, since 0 is a real difficulty. Time and
  // the finished flag have no such mark and give 0 and false, so progress is the query that tells
  // an empty slot from a new one.
  EXPECT_EQ(CampaignData::GetSaveSlotProgress(2), -1);
  EXPECT_EQ(CampaignData::GetSaveSlotDifficulty(2), -1);
  EXPECT_EQ(CampaignData::GetSaveSlotTime(2), 0);
  EXPECT_FALSE(CampaignData::GetSaveSlotIsFinished(2));
  EXPECT_FALSE(CampaignData::DoesACampaignSaveExist());
  store->SetString("campaign2", R"({"level":6,"difficulty":2,"time":61.5,"isCampaignFinished":true})");
  EXPECT_EQ(CampaignData::GetSaveSlotProgress(2), 6);
  EXPECT_EQ(CampaignData::GetSaveSlotDifficulty(2), 2);
  EXPECT_DOUBLE_EQ(CampaignData::GetSaveSlotTime(2), 61.5);
  EXPECT_TRUE(CampaignData::GetSaveSlotIsFinished(2));
  EXPECT_TRUE(CampaignData::DoesACampaignSaveExist());
  // Slot 2 holds level 6, yet the level in memory is still 1: the queries parse the text for
  // themselves.
  EXPECT_EQ(CampaignData::level, 1);
  store->SetString("campaign1", "not json");
  // A text that cannot be parsed counts as an empty slot here, not as one at the default level.
  EXPECT_EQ(CampaignData::GetSaveSlotProgress(1), -1);
}

TEST_F(CampaignDataTest, ModesHaveTheirOwnSlotsAndSwitchingSlotsResetsTheMapTrail) {
  // Slot 0 is already the current one, so choosing it again must not reset the trail; the move to
  // another slot does.
  CampaignData::SetSaveSlot(0);
  EXPECT_EQ(services.mapTrailResets, 0);
  CampaignData::SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
  EXPECT_EQ(services.mapTrailResets, 1);
  EXPECT_TRUE(CampaignData::IsInTournamentMode());
  // The key is "campaign" followed by the slot number, which keeps the tournament (10) and the
  // endless mode (11) apart from the campaign slots.
  EXPECT_EQ(CampaignData::GetSaveSlotFromIndex(), "campaign10");
  CampaignData::SetSaveSlot(CampaignData::ENDLESS_ROTLINGS_SAVE_SLOT);
  EXPECT_TRUE(CampaignData::IsInEndlessRotlingsMode());
  EXPECT_EQ(CampaignData::GetSaveSlotFromIndex(), "campaign11");
}

// Checks the shipped numbers, for the campaign and for the tournament, which has sets of its own.
// Health and damage must rise strictly from one difficulty to the next, while unit cost may stay
// equal or fall and extra miners may stay equal or grow. An edit of the resource file that breaks
// this order fails here.
TEST_F(CampaignDataTest, HarderDifficultiesHaveHarderModifiers) {
  for (int slot : {0, CampaignData::TOURNAMENT_SAVE_SLOT}) {
    CampaignData::saveSlotIndex = slot;
    std::vector<DifficultyModifiers> sets;
    for (int d = 0; d < 3; ++d) {
      CampaignData::difficulty = d;
      sets.push_back(CampaignData::GetDifficultyModifier());
    }
    for (int d = 1; d < 3; ++d) {
      EXPECT_GT(sets[d].health, sets[d - 1].health) << "slot " << slot << " difficulty " << d;
      EXPECT_GT(sets[d].damage, sets[d - 1].damage) << "slot " << slot << " difficulty " << d;
      EXPECT_LE(sets[d].unitCost, sets[d - 1].unitCost) << "slot " << slot << " difficulty " << d;
      EXPECT_GE(sets[d].extraMiners, sets[d - 1].extraMiners) << "slot " << slot << " difficulty " << d;
    }
  }
}

TEST_F(CampaignDataTest, MissingResourceGivesNeutralModifiersWithAnError) {
  // The missing file is reported in the log, not thrown, and the factors become 1 with no extra
  // miners, even though the difficulty asks for the hardest set.
  CampaignData::SetResourcePath("/nonexistent/CampaignData.json");
  CampaignData::difficulty = 2;
  DifficultyModifiers m = CampaignData::GetDifficultyModifier();
  EXPECT_EQ(m.health, 1);
  EXPECT_EQ(m.unitCost, 1);
  EXPECT_EQ(m.extraMiners, 0);
  EXPECT_TRUE(engine::Log::Contains("\"CampaignData\" resource is missing"));
}

TEST_F(CampaignDataTest, CatalogueTermsAndDifficultyNames) {
  EXPECT_EQ(CampaignData::GetUpgradeTitle("hexmar_summon"), "Hexmar Hat");
  EXPECT_EQ(CampaignData::GetUpgradeDescription("endless_barricade"), "Endless Barricade Description");
  // Unknown keys and numbers outside the range give an empty text, so a caller can show the result
  // without a check; difficulty 3 is the first one past the end.
  EXPECT_EQ(CampaignData::GetUpgradeTitle("nothing"), "");
  EXPECT_EQ(CampaignData::GetUpgradeMaxLevel("bladekin_sword"), 4);
  EXPECT_EQ(CampaignData::GetUpgradeMaxLevel("hoplan_shield"), 3);
  EXPECT_EQ(CampaignData::DifficultyToString(1), "Hard");
  EXPECT_EQ(CampaignData::DifficultyToString(3), "");
  EXPECT_EQ(CampaignData::DifficultyToStringCh(2), "疯狂");
}

// A stored text that does not parse, or has wrongly typed fields, is copied aside before the
// save that replaces it, and the battle's many lookups report it once.
TEST_F(CampaignDataTest, DamagedSlotTextIsKeptAsideOnceBeforeTheNextSaveReplacesIt) {
  struct Case { const char* text; const char* problem; };
  // The first two texts fail as a whole; the other two parse, but hold one field or one upgrade of
  // the wrong type. Both kinds must lead to a copy.
  const Case cases[] = {
      {R"({"level":3,"difficulty":)", "is not a JSON object"},
      {R"([1,2,3])", "is not a JSON object"},
      {R"({"level":"seven","upgradePoints":4})", "field \"level\" is not a number"},
      {R"({"level":4,"upgrades":{"miner_bag":"two","giant_health":1}})", "upgrade \"miner_bag\" is not a number"},
  };
  for (const Case& c : cases) {
    // Runs the set-up again for each text, to get an empty store, a reset state and a cleared log.
    // Without it the copies and warnings of earlier texts would spoil the counts below.
    SetUp();
    store->SetString("campaign0", c.text);
    store->Save();
    // Each lookup can reload the slot, so fifty of them would give fifty warnings if the damage
    // were not remembered.
    for (int lookup = 0; lookup < 50; ++lookup) CampaignData::GetUpgradeLevel("giant_health");
    int warnings = 0;
    for (const auto& line : engine::Log::Lines())
      if (line.find(c.problem) != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1) << c.text;
    // Advancing saves the slot, and that save is what replaces the damaged text.
    CampaignData::NextLevel();

    std::string asideKey;
    for (const auto& [key, value] : store->saved())
      if (key.rfind("campaign0.damaged-", 0) == 0) asideKey = key;
    ASSERT_FALSE(asideKey.empty()) << c.text;
    EXPECT_EQ(Saved(asideKey), c.text);
    EXPECT_TRUE(engine::Log::Contains(asideKey)) << "the warning names where the text went";
    EXPECT_NE(Saved("campaign0"), c.text);
    // The two entries are the slot itself and its single copy.
    EXPECT_EQ(store->saved().size(), 2u) << "one copy, however many lookups: " << c.text;
  }
}

TEST_F(CampaignDataTest, FieldsWrittenByANewerBuildSurviveOurSaves) {
  // Holds unknown data at two depths: an upgrade this build has no entry for, and whole fields
  // beside the known ones, one of them nested. All of it has to come through a load and a save
  // unchanged.
  store->SetString("campaign0",
                   R"({"level":3,"difficulty":1,"upgrades":{"miner_bag":1,"future_upgrade":2},)"
                   R"("gemsSpent":40,"newMode":{"night":3,"flags":[true,false]}})");
  store->Save();
  CampaignData::Load();
  EXPECT_EQ(CampaignData::level, 3);
  CampaignData::NextLevel();
  const std::string saved = Saved("campaign0");
  EXPECT_NE(saved.find(R"("gemsSpent":40,"newMode":{"night":3,"flags":[true,false]})"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("future_upgrade":2)"), std::string::npos) << saved;
  // Position 1 is right behind the opening brace, so level, now 4, is the first field and the
  // unknown ones follow the known.
  EXPECT_EQ(saved.find("\"level\":4"), 1u) << "our own fields keep their fixed order first: " << saved;
  EXPECT_FALSE(engine::Log::Contains("damaged")) << "unknown fields are not damage";

  // They belong to their slot: another slot's text does not take them.
  CampaignData::SetSaveSlot(1);
  // Slot 1 is empty, so this load writes it from the state in memory; fields kept from slot 0
  // would show up in that text if they were not tied to their slot.
  CampaignData::Load();
  EXPECT_EQ(Saved("campaign1").find("gemsSpent"), std::string::npos) << Saved("campaign1");

  // A save of a slot never loaded in this run keeps them too.
  store->SetString("campaign2", R"({"level":2,"rating":5})");
  store->Save();
  CampaignData::SetSaveSlot(2);
  CampaignData::Save();
  EXPECT_NE(Saved("campaign2").find(R"("rating":5)"), std::string::npos) << Saved("campaign2");
}

// The resource file is content like any other: unknown fields and out-of-range modifiers are
// refused by name (the program checks it at start-up and does not run on a bad one).
TEST_F(CampaignDataTest, TheResourceFileRefusesUnknownFieldsAndOutOfRangeModifiers) {
  const std::string set = R"({"health": 1, "damage": 1, "unitCost": 1, "extraMiners": 0})";
  // Builds a whole resource in which the other five sets are valid, so the error can come from
  // `normal` or `extra` alone.
  auto file = [&](const std::string& normal, const std::string& extra) {
    return "{\"normalModifiers\": " + normal + ", \"hardModifiers\": " + set + ", \"insaneModifiers\": " + set +
           ", \"normalTournamentModifiers\": " + set + ", \"hardTournamentModifiers\": " + set +
           ", \"insaneTournamentModifiers\": " + set + extra + "}";
  };
  struct Case { std::string text; const char* field; };
  // `field` is what the message must contain: the bare name for an unknown field, and the path
  // from the root for a value out of range. 1e308 is still a finite double, so it has to be caught
  // by the range and not by a test for infinity.
  const Case cases[] = {
      {file(set, ", \"notEnoughPanels\": 1"), "notEnoughPanels"},
      {file(R"({"health": 1, "extraMiners": 1000000000})", ""), "/normalModifiers/extraMiners"},
      {file(R"({"health": -2})", ""), "/normalModifiers/health"},
      {file(R"({"damage": 1e308})", ""), "/normalModifiers/damage"},
      {file(R"({"helth": 1})", ""), "helth"},
  };
  const std::string path = ::testing::TempDir() + "veloria-campaign-resource.json";
  for (const Case& c : cases) {
    // The unnamed stream is destroyed at the end of this statement, which closes the file, so the
    // text is complete on disk before ReadResource opens it.
    std::ofstream(path) << c.text;
    try {
      CampaignData::ReadResource(path);
      // Reached when nothing was thrown, which means a bad file was accepted; an exception of
      // another type is not caught here and fails the test too.
      ADD_FAILURE() << c.text;
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
  // The counterpart to the refusals: the shipped file must pass the same checks.
  EXPECT_NO_THROW(CampaignData::ReadResource(std::string(VELORIA_CONTENT_DIR) + "/campaign/CampaignData.json"));
  std::remove(path.c_str());
}
