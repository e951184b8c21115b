// The run's store: the values an absent key reads as, the end of a run and what it keeps, the
// validation of stored values, the achievements at their thresholds and the barricade.
#include "game/modes/nights/EndlessRotlingsData.h"
#include "tests/game/modes/nights/NightWorld.h"

namespace veloria::testing {
namespace {

struct Achievements : SkirmishHooks {
  std::vector<std::string> unlocked;
  void UnlockAchievement(const std::string& a) override { unlocked.push_back(a); }
};

class EndlessRotlingsDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    CampaignData::ResetStaticState();
    BattleHooks::Set(&achievements);
  }
  void TearDown() override { BattleHooks::Set(nullptr); }
  engine::Store& store() { return engine::Store::Instance(); }
  Achievements achievements;
};

TEST_F(EndlessRotlingsDataTest, AbsentKeysReadTheirDefaultsAndTheSeenListIsWrittenOnFirstRead) {
  EXPECT_EQ(static_cast<int>(EndlessRotlingsData::_currentDay), 0);
  EXPECT_EQ(static_cast<int>(EndlessRotlingsData::_gold), 500);
  EXPECT_FLOAT_EQ(static_cast<float>(EndlessRotlingsData::_statueHealthLost), 500);
  EXPECT_FALSE(static_cast<bool>(EndlessRotlingsData::_hasBarricade));
  EXPECT_TRUE(EndlessRotlingsData::GetUnits().units.empty());
  EXPECT_FALSE(store().HasKey(EndlessRotlingsData::KEY_UNITS_SEEN));
  EXPECT_TRUE(EndlessRotlingsData::GetUnitsSeen().empty());
  EXPECT_EQ(store().GetString(EndlessRotlingsData::KEY_UNITS_SEEN), "{\"units\":[]}");
}

TEST_F(EndlessRotlingsDataTest, UnitsAreStoredAsIntegersAndUnknownFieldsSurvive) {
  store().SetString(EndlessRotlingsData::KEY_UNITS, "{\"note\":\"mine\",\"units\":[1]}");
  EndlessRotlingsData::_units = EndlessRotlingsData::Units{{Unit::MINER, Unit::HOPLAN_THANDROS}, {0, 12.5f}};
  EXPECT_EQ(store().GetString(EndlessRotlingsData::KEY_UNITS), "{\"note\":\"mine\",\"units\":[6,25],\"healthLoss\":[0.0,12.5]}");
  EndlessRotlingsData::SeenUnit(Unit::ZOMBIE);
  const std::string seen = store().GetString(EndlessRotlingsData::KEY_UNITS_SEEN);
  EndlessRotlingsData::SeenUnit(Unit::ZOMBIE);
  EXPECT_EQ(store().GetString(EndlessRotlingsData::KEY_UNITS_SEEN), seen);
  EXPECT_EQ(seen, "{\"units\":[15]}");
}

TEST_F(EndlessRotlingsDataTest, StoredValuesAreCheckedWhenRead) {
  store().SetInt(EndlessRotlingsData::KEY_CURRENT_DAY, -4);
  EXPECT_EQ(static_cast<int>(EndlessRotlingsData::_currentDay), 0);
  // Entries that are no unit type are left out, each with its own health loss; so are numbers
  // too large for any integer.
  store().SetString(EndlessRotlingsData::KEY_UNITS, "{\"units\":[2,99,\"x\",-1,3e82,-5e9,3],\"healthLoss\":[1,2,3,4,6,7,5]}");
  const auto units = EndlessRotlingsData::GetUnits();
  EXPECT_EQ(units.units, (std::vector<Unit::Type>{Unit::ARCHER, Unit::HOPLAN}));
  EXPECT_EQ(units.healthLoss, (std::vector<float>{1, 5}));
  // A loss no float holds ends the list there, as an odd entry does, rather than coming back as
  // an endless wound that a save would write as null.
  store().SetString(EndlessRotlingsData::KEY_UNITS, "{\"units\":[2,3,4],\"healthLoss\":[1,1e300,2]}");
  EXPECT_EQ(EndlessRotlingsData::GetUnits().healthLoss, (std::vector<float>{1}));
  // Text that does not parse reads as absent, and is kept aside before it is written over.
  store().SetString(EndlessRotlingsData::KEY_UNITS, "{\"units\":[2,");
  EXPECT_TRUE(EndlessRotlingsData::GetUnits().units.empty());
  EndlessRotlingsData::_units = EndlessRotlingsData::Units{{Unit::ARCHER}, {0}};
  EXPECT_EQ(store().GetString(EndlessRotlingsData::KEY_UNITS + "_damaged"), "{\"units\":[2,");
}

TEST_F(EndlessRotlingsDataTest, AchievementsComeAtTheirThresholds) {
  struct Case {
    void (*set)(int);
    int value;
    const char* unlocks;  // empty: nothing
  };
  const Case cases[] = {{EndlessRotlingsData::SetTotalZombiesKilled, 99, ""},
                        {EndlessRotlingsData::SetTotalZombiesKilled, 100, "ENDLESS_ROTLING_KILL_100"},
                        {EndlessRotlingsData::SetCurrentDay, 0, ""},
                        {EndlessRotlingsData::SetCurrentDay, 1, "ENDLESS_ROTLING_1_DAY"}};
  for (const Case& c : cases) {
    achievements.unlocked.clear();
    c.set(c.value);
    const std::vector<std::string> expected = *c.unlocks ? std::vector<std::string>{c.unlocks} : std::vector<std::string>{};
    EXPECT_EQ(achievements.unlocked, expected) << c.value;
  }
}

TEST_F(EndlessRotlingsDataTest, ANewRunRecordsTheOldOnesLengthClearsItAndKeepsTheRecords) {
  CampaignData::SetSaveSlot(1);
  CampaignData::difficulty = 2;
  EndlessRotlingsData::_currentDay = 3;
  EndlessRotlingsData::_gold = 900;
  EndlessRotlingsData::_zombiesKilled = 40;
  EndlessRotlingsData::_totalZombiesKilled = 70;
  EndlessRotlingsData::_statueHealthLost = 120.0f;
  EndlessRotlingsData::_hasBarricade = true;
  EndlessRotlingsData::_units = EndlessRotlingsData::Units{{Unit::ARCHER}, {0}};
  EndlessRotlingsData::SeenUnit(Unit::ZOMBIE_RISER);
  EndlessRotlingsData::SetDiscovered(Unit::ZOMBIE_GROLM, true);

  EndlessRotlingsData::StartNewEndlessRotlingsCampaign();
  EXPECT_EQ(EndlessRotlingsData::daysSurvivedInLastRun, 4);
  EXPECT_EQ(static_cast<int>(EndlessRotlingsData::_bestDaysSurvived), 4);
  for (const std::string* gone : {&EndlessRotlingsData::KEY_UNITS, &EndlessRotlingsData::KEY_CURRENT_DAY,
                                  &EndlessRotlingsData::KEY_GOLD, &EndlessRotlingsData::KEY_ZOMBIES_KILLED,
                                  &EndlessRotlingsData::KEY_UNITS_SEEN})
    EXPECT_FALSE(store().HasKey(*gone)) << *gone;
  EXPECT_EQ(static_cast<int>(EndlessRotlingsData::_totalZombiesKilled), 70);
  EXPECT_FLOAT_EQ(static_cast<float>(EndlessRotlingsData::_statueHealthLost), 120);
  EXPECT_TRUE(static_cast<bool>(EndlessRotlingsData::_hasBarricade));
  EXPECT_FALSE(EndlessRotlingsData::IsDiscovered(Unit::ZOMBIE_GROLM));
  EXPECT_TRUE(CampaignData::IsInEndlessRotlingsMode());
  EXPECT_EQ(CampaignData::level, 12);
  EXPECT_EQ(CampaignData::difficulty, 0);  // not the difficulty of the slot that was open
  EXPECT_NE(store().GetString("campaign11").find("\"difficulty\":0"), std::string::npos) << store().GetString("campaign11");

  // A lost first night: one night survived, and the best run stays the longer one.
  EndlessRotlingsData::StartNewEndlessRotlingsCampaign();
  EXPECT_EQ(EndlessRotlingsData::daysSurvivedInLastRun, 1);
  EXPECT_EQ(static_cast<int>(EndlessRotlingsData::_bestDaysSurvived), 4);
}

TEST_F(EndlessRotlingsDataTest, TheBarricadeCostsAPointAndIsBoughtOncePerNight) {
  EndlessRotlingsData::SwitchToEndlessRotlingsMode();
  CampaignData::upgradePoints = 0;
  EXPECT_FALSE(EndlessRotlingsData::BuyBarricade());
  CampaignData::upgradePoints = 2;
  EXPECT_TRUE(EndlessRotlingsData::BuyBarricade());
  EXPECT_FALSE(EndlessRotlingsData::BuyBarricade());
  EXPECT_EQ(CampaignData::upgradePoints, 1);
  EXPECT_TRUE(static_cast<bool>(EndlessRotlingsData::_hasBarricade));
  // A lost night uses it up.
  EndlessRotlingsData::Finish();
  EXPECT_FALSE(static_cast<bool>(EndlessRotlingsData::_hasBarricade));
}

}  // namespace
}  // namespace veloria::testing
