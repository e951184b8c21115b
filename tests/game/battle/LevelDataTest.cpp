// The twelve campaign levels as data: every file loads and refers to existing art, the
// campaign's unlock order and rising difficulty hold, and errors name the file and field.
#include "tests/game/battle/BattleTestSupport.h"

#include "engine/core/ContentFile.h"
#include "engine/text/Localization.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

using namespace veloria;
using namespace veloria::testing;

namespace {

// Holds the shipped level files to the campaign's rules and the level reader to its refusals. Most
// data tests read a level's JSON into a LevelDefinition through Load and compare fields across
// levels 1 to 12, without starting a battle. The refusal tests feed the reader broken text, or a
// valid level with one value spoiled, and expect a ContentError. The remaining tests call
// StartBattle first, because build targets, offered unit types and tips belong to the running
// Level and its teams.
class LevelDataTest : public BattleWorld {
 protected:
  LevelDefinition Load(int n) {
    return LoadLevelFile(std::string(VELORIA_CONTENT_DIR) + "/levels/Level" + std::to_string(n) + ".json");
  }
  static bool Has(const std::vector<Unit::Type>& types, Unit::Type t) {
    return std::find(types.begin(), types.end(), t) != types.end();
  }
};

}  // namespace

TEST_F(LevelDataTest, EveryCampaignLevelLoadsWithArtTextsAndStatues) {
  for (int n = 1; n <= 12; ++n) {
    // Adds the level's name to failures inside this pass of the loop, since the expectations below
    // do not print it themselves.
    SCOPED_TRACE("Level" + std::to_string(n));
    LevelDefinition d = Load(n);
    for (const std::string& path : {d.backgroundPrefab, d.middlegroundPrefab, d.foregroundPrefab,
                                    d.friendlyTeam.statue, d.enemyTeam.statue})
      EXPECT_NE(templates.Find(path), nullptr) << path;
    for (const std::string& term : {d.title, d.description, d.toWin, d.tip, d.winMessage}) {
      EXPECT_TRUE(engine::Localization::Has(term)) << term;
      // Has alone would accept a term with no translation of its own. Requiring the Chinese text
      // to differ from the default one catches a term that was left untranslated.
      EXPECT_NE(engine::Localization::Get(term, engine::Language::Chinese), engine::Localization::Get(term)) << term;
    }
    EXPECT_NE(templates.Find("Levels/Level" + std::to_string(n)), nullptr);
    EXPECT_FALSE(d.backgroundMusic.empty());
  }
}

TEST_F(LevelDataTest, SoldierTypesUnlockInTheCampaignOrder) {
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE("Level" + std::to_string(n));
    const auto& types = Load(n).friendlyTeam.unitTypes;
    EXPECT_TRUE(Has(types, Unit::MINER));
    EXPECT_TRUE(Has(types, Unit::BLADEKIN));
    // Comparing Has with n >= 2 checks both directions: the type must be present from its level on
    // and absent before it. The three lines below work the same way.
    EXPECT_EQ(Has(types, Unit::ARCHER), n >= 2);
    EXPECT_EQ(Has(types, Unit::HOPLAN), n >= 5);
    EXPECT_EQ(Has(types, Unit::HEXMAR), n >= 7);
    EXPECT_EQ(Has(types, Unit::GIANT), n >= 10);
  }
}

TEST_F(LevelDataTest, TheTutorialStartsWithOneMinersPriceAndTheLastLevelIsTheGiantBoss) {
  LevelDefinition first = Load(1);
  EXPECT_EQ(first.levelClass, "Tutorial");
  EXPECT_GE(first.friendlyTeam.startingGold, 150);
  EXPECT_EQ(first.friendlyTeam.startingGold, 150);  // the miner's price: 0 right after the first miner
  LevelDefinition last = Load(12);
  EXPECT_EQ(last.levelClass, "GiantBossLevel");
  EXPECT_TRUE(Has(last.enemyTeam.startingUnits, Unit::GIANT));
}

TEST_F(LevelDataTest, TheCampaignGrowsHarder) {
  // The enemy's strength: statue health, gold, starting and reinforcing soldiers.
  auto strength = [&](int n) {
    LevelDefinition d = Load(n);
    int soldiers = 0;
    // Starting miners are left out because they dig and do not fight; the bool adds 1 for any
    // other type. Spawn groups on the next line count in full, whatever their types.
    for (Unit::Type t : d.enemyTeam.startingUnits) soldiers += t != Unit::MINER;
    for (const auto& g : d.enemyTeam.spawnGroups) soldiers += static_cast<int>(g.units.size());
    // Each soldier weighs as much as 100 gold or 100 statue health. Two bladekins and a miner at
    // the start plus one group of three make five soldiers, adding 500.
    return d.enemyTeam.statueHealth + d.enemyTeam.startingGold + 100 * soldiers;
  };
  int previous = strength(1);
  for (int n = 2; n <= 12; ++n) {
    const int s = strength(n);
    // Strictly greater, so two neighbouring levels of equal strength fail too. A change to one
    // level's numbers must fit between both its neighbours.
    EXPECT_GT(s, previous) << "Level" << n;
    previous = s;
  }
}

TEST_F(LevelDataTest, ErrorsNameTheFileAndTheField) {
  const std::string text = R"({"title":"t","levelType":"SIEGE","friendlyTeam":{"statue":"s"},"enemyTeam":{"statue":"s"}})";
  // The text is parsed from memory and the second argument serves as the file's name, which the
  // error message must repeat.
  engine::ContentFile file = engine::ContentFile::Parse(text, "content/levels/Broken.json");
  engine::ContentReader reader = file.Reader();
  try {
    ReadLevelDefinition(reader, "Broken");
    // Reached only if nothing was thrown; FAIL then ends the test at once.
    FAIL() << "no error";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("content/levels/Broken.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("levelType"), std::string::npos) << e.what();
  }
  engine::ContentFile typo = engine::ContentFile::Parse(
      R"({"title":"t","friendlyTeam":{"statue":"s","startingGlod":5},"enemyTeam":{"statue":"s"}})", "Typo.json");
  engine::ContentReader typoReader = typo.Reader();
  EXPECT_THROW(ReadLevelDefinition(typoReader, "Typo"), engine::ContentError);
  engine::ContentFile unit = engine::ContentFile::Parse(
      R"({"title":"t","friendlyTeam":{"statue":"s","unitTypes":["KNIGHT"]},"enemyTeam":{"statue":"s"}})", "U.json");
  engine::ContentReader unitReader = unit.Reader();
  EXPECT_THROW(ReadLevelDefinition(unitReader, "U"), engine::ContentError);
}

TEST_F(LevelDataTest, BuildTargetsFallBackToTheClassDefaults) {
  StartBattle("Level2");
  Team& enemy = *game->enemyTeam;
  // Replaces the whole list, so the bladekin is the only type with a target of its own and the
  // other types asked for below must use the defaults.
  enemy.teamVariables->buildTargets = {AiBuildTarget{Unit::BLADEKIN, 7}};
  EXPECT_EQ(Level::GetTeamAiBuildTargetForUnit(enemy, Unit::BLADEKIN), 7);
  EXPECT_EQ(Level::GetTeamAiBuildTargetForUnit(enemy, Unit::MINER), 5);
  for (Unit::Type t : {Unit::ARCHER, Unit::HOPLAN, Unit::HEXMAR, Unit::GIANT})
    EXPECT_EQ(Level::GetTeamAiBuildTargetForUnit(enemy, t), 3);
  // A type without a class default yields 0, not the 3 that the soldiers above share.
  EXPECT_EQ(Level::GetTeamAiBuildTargetForUnit(enemy, Unit::SALVEL), 0);
}

TEST_F(LevelDataTest, AFinishedCampaignOffersAllSixTypes) {
  // Set before StartBattle because the level's unit types are settled during start-up. Level 2's
  // own file has no hoplan, hexmar or giant, so finding all six proves that the flag widened the
  // list.
  CampaignData::isCampaignFinished = true;
  StartBattle("Level2");
  EXPECT_EQ(Level::instance->friendlyTeam.unitTypes,
            (std::vector<Unit::Type>{Unit::MINER, Unit::BLADEKIN, Unit::ARCHER, Unit::HOPLAN, Unit::HEXMAR,
                                     Unit::GIANT}));
}

TEST_F(LevelDataTest, TheSameTipIsNotShownTwiceInARow) {
  StartBattle("Level2");
  Level& level = *Level::instance;
  level.ShowTutorialMessage("tip_attack");
  EXPECT_TRUE(game->tutorialMessage->activeSelf());
  level.HideTutorialMessage();
  level.ShowTutorialMessage("tip_attack");
  // Hiding a tip does not forget it: the repeated term is still the last one shown, so the message
  // stays hidden.
  EXPECT_FALSE(game->tutorialMessage->activeSelf());
  // A different term shows again, and one without a text is displayed as the term itself, not as
  // an empty box.
  level.ShowTutorialMessage("no_such_term");
  EXPECT_TRUE(game->tutorialMessage->activeSelf());
  EXPECT_EQ(game->tutorialMessage->GetComponent<TutorialMessage>()->text, "no_such_term");
}

// A level's designer values have ranges and its names must name something; each mistake is an
// error naming the file and the field, never a crash in the battle or a silent default.
TEST_F(LevelDataTest, OutOfRangeOrUnknownLevelValuesAreRefusedNamingTheField) {
  std::ifstream in(std::string(VELORIA_CONTENT_DIR) + "/levels/Level3.json");
  // Starting from a level that loads means each case carries one mistake only, so the field named
  // in the error must be the one that was spoiled.
  const nlohmann::ordered_json good = nlohmann::ordered_json::parse(in);
  using J = nlohmann::ordered_json;
  // craft is a plain function pointer, so the lambdas in the table cannot capture anything; they
  // change only the copy passed to them.
  struct Case { const char* name; void (*craft)(J&); const char* field; };
  // The field is written as a path from the root of the JSON, with list positions counted from 0,
  // as in buildTargets/0. The percentage is a fraction up to 1, so 30 is refused where 0.3 is
  // meant.
  const Case cases[] = {
      {"no statue health", [](J& j) { j["enemyTeam"].erase("statueHealth"); }, "/enemyTeam/statueHealth"},
      {"statue health of a billion", [](J& j) { j["enemyTeam"]["statueHealth"] = 1000000000; },
       "/enemyTeam/statueHealth"},
      {"20,000 starting units",
       [](J& j) { j["enemyTeam"]["startingUnits"] = J(std::vector<std::string>(20000, "MINER")); },
       "/enemyTeam/startingUnits"},
      {"a million to build",
       [](J& j) { j["enemyTeam"]["buildTargets"] = J::array({{{"unitType", "MINER"}, {"numberOfUnit", 1000000}}}); },
       "/enemyTeam/buildTargets/0/numberOfUnit"},
      {"negative gold", [](J& j) { j["friendlyTeam"]["startingGold"] = -5; }, "/friendlyTeam/startingGold"},
      {"huge multiplier",
       [](J& j) { j["enemyTeam"]["customUnits"] = J::array({{{"unit", "BLADEKIN"}, {"damageMultiplier", 1e30}}}); },
       "/enemyTeam/customUnits/0/damageMultiplier"},
      {"percentage above one", [](J& j) { j["castleHealthPercentageToSpawnDesperationSpawnGroup"] = 30; },
       "/castleHealthPercentageToSpawnDesperationSpawnGroup"},
      {"unknown level class", [](J& j) { j["levelClass"] = "DragonLevel"; }, "/levelClass"},
      {"a term no file defines", [](J& j) { j["tip"] = "Level3_tipp"; }, "/tip"},
  };
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "veloria-level-range.json";
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one case's damage out of the next.
    J crafted = good;
    c.craft(crafted);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadLevelFile opens it. A named stream would still hold unwritten text at that
    // point.
    std::ofstream(file) << crafted.dump(2);
    try {
      LoadLevelFile(file);
      // Unlike FAIL, this records the failure and goes on, so the remaining cases still run and
      // the temporary file is still removed at the end.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const engine::ContentError& e) {
      const std::string message = e.what();
      // The path is compared with forward slashes on every platform, so the message has to use
      // that form as well.
      EXPECT_NE(message.find(file.generic_string()), std::string::npos) << c.name << ": " << message;
      EXPECT_NE(message.find(c.field), std::string::npos) << c.name << ": " << message;
    }
  }
  std::filesystem::remove(file);
}
