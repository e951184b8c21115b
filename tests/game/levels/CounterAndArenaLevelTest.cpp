// The counter level (an enemy that waits until provoked or until sunset, a win that waits for
// every reinforcement), the arena level (no rule of its own) and the one list of level classes
// that a record is checked against.
#include "tests/game/battle/BattleTestSupport.h"

#include <fstream>
#include <typeinfo>
#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.h"
#include "game/levels/boss/GiantBossLevel.h"
#include "game/levels/arena/ArenaLevel.h"
#include "game/levels/counter/BladekinCounterLevel.h"
#include "game/modes/nights/EndlessRotlings.h"
#include "game/modes/nights/NightMode.h"

using namespace veloria;
using namespace veloria::testing;

namespace {

// Builds the Level6 battle, closes its scroll and runs two frames before looking the level up.
// SetUp assigns `level` anew each time, so pointers taken before a rebuild must not be used after
// it.
class CounterLevelTest : public BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    StartBattle("Level6");
    CloseScroll();
    Frames(2);
    level = dynamic_cast<BladekinCounterLevel*>(Level::instance);
    ASSERT_NE(level, nullptr);
  }
  Team& Enemy() { return *game->enemyTeam; }
  BladekinCounterLevel* level = nullptr;
};

}  // namespace

TEST_F(CounterLevelTest, TheFirstBlowOnAnyEnemyMakesItAttackForGood) {
  struct Case {
    const char* name;
    std::function<Unit*(Game&)> target;
  };
  const Case cases[] = {
      {"a soldier", [](Game& g) { return g.enemyTeam->BuildUnit(Unit::BLADEKIN, true); }},
      {"the statue", [](Game& g) { return g.enemyStatue; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once, and the first case provokes the enemy for good.
    // Tearing down and setting up again gives each case an unprovoked level; the framework's own
    // TearDown then ends the last battle.
    TearDown();
    SetUp();
    Run(20);
    EXPECT_EQ(Enemy().stance, Team::DEFEND);
    EXPECT_FALSE(level->hasBeenAgroed);
    // One blow of 5 must be noticed within a single frame. The 20 s before it and the 30 s after
    // it end near 50 s, far short of the 145 s sunset, so sunset cannot be what starts the attack.
    c.target(*game)->Damage(5, 1, nullptr, false, false);
    Frames(1);
    EXPECT_TRUE(level->hasBeenAgroed);
    EXPECT_EQ(Enemy().stance, Team::ATTACK);
    Run(30);
    EXPECT_EQ(Enemy().stance, Team::ATTACK);
  }
}

TEST_F(CounterLevelTest, UnprovokedTheEnemyAttacksAtSunset) {
  Sunset& sunset = level->sunset;
  ASSERT_NE(sunset.sun, nullptr);
  EXPECT_EQ(sunset.timeForSunToSet, 145);
  const float risen = sunset.sun->localPosition().y;
  // Half of 145 s is 72.5 s, where an evenly sinking sun stands at the mean of its first and last
  // heights. The next 71.5 s stop at 144 s, still in defence, and 1.5 s more end at 145.5 s, just
  // past sunset.
  Run(sunset.timeForSunToSet / 2);
  EXPECT_EQ(Enemy().stance, Team::DEFEND);
  EXPECT_NEAR(sunset.sun->localPosition().y, (risen + sunset.sunSetPositionY) / 2, 0.05f);
  Run(sunset.timeForSunToSet / 2 - 1);
  EXPECT_EQ(Enemy().stance, Team::DEFEND);
  Run(1.5);
  EXPECT_EQ(Enemy().stance, Team::ATTACK);
  Run(20);
  // The sun stays down, the enemy keeps attacking, the day's music does not start again.
  EXPECT_FLOAT_EQ(sunset.sun->localPosition().y, sunset.sunSetPositionY);
  EXPECT_EQ(Enemy().stance, Team::ATTACK);
  EXPECT_FALSE(game->backgroundMusic->loops());
}

TEST_F(CounterLevelTest, AnEmptyFieldIsNoWinWhileReinforcementsAreToCome) {
  auto clearTheField = [&] {
    // The soldiers are gathered before any is killed, so the loop over the team's units does not
    // depend on Kill leaving that list unchanged.
    std::vector<Unit*> soldiers;
    for (Unit* u : Enemy().units)
      if (u->IsMilitaryUnit()) soldiers.push_back(u);
    for (Unit* u : soldiers) u->Kill(false, 1, false);
  };
  Run(1);
  clearTheField();
  Frames(2);
  EXPECT_EQ(Enemy().militaryPopulation, 0);
  EXPECT_EQ(game->winningTeam, nullptr);
  // The last group comes; it too must fall.
  Run(level->enemyTeam.spawnGroups.back().time - level->spawnGroupTimer + 1);
  // The wait was the last group's time less what the spawn timer already showed, plus one second.
  // The last entry of the list is taken as the latest to come.
  EXPECT_GT(Enemy().militaryPopulation, 0);
  EXPECT_EQ(game->winningTeam, nullptr);
  clearTheField();
  Frames(2);
  EXPECT_EQ(game->winningTeam, game->friendlyTeam.get());
}

TEST_F(CounterLevelTest, ThePlayersFallenStatueLosesIt) {
  game->friendlyStatue->health = 0;
  Frames(1);
  EXPECT_EQ(game->winningTeam, game->enemyTeam.get());
}

namespace {

class LevelClassesTest : public BattleWorld {
 protected:
  // A copy of a campaign record with one change, in a folder of its own.
  std::filesystem::path Record(int n, const std::function<void(nlohmann::json&)>& change) {
    std::ifstream in(std::string(VELORIA_CONTENT_DIR) + "/levels/Level" + std::to_string(n) + ".json");
    nlohmann::json j = nlohmann::json::parse(in);
    change(j);
    // The process id in the folder's name keeps test processes running side by side apart. The
    // file name is fixed, so a second Record call in a test replaces the first record.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("veloria_level_classes_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "Odd.json";
    std::ofstream(file) << j.dump(2);
    return file;
  }
};

}  // namespace

TEST_F(LevelClassesTest, EveryCampaignRecordNamesItsVariantAndGetsItsOwnReferee) {
  // The campaign's story: it teaches, builds up, ambushes, waits for a counter-attack, ambushes
  // again at night, and ends with the boss.
  const char* const classes[] = {"Tutorial", "Level", "Level", "Level", "AmbushLevel", "BladekinCounterLevel",
                                 "Level", "Level", "LastAmbushLevel", "Level", "Level", "GiantBossLevel"};
  for (int n = 1; n <= 12; ++n) {
    const std::string name = "Level" + std::to_string(n);
    SCOPED_TRACE(name);
    const LevelDefinition d = LoadLevelFile(std::string(VELORIA_CONTENT_DIR) + "/levels/" + name + ".json");
    EXPECT_EQ(d.levelClass, classes[n - 1]);
    engine::SceneObject* o = world->Instantiate("Levels/" + name);
    ASSERT_NE(o, nullptr);
    Level* level = o->GetComponent<Level>();
    ASSERT_NE(level, nullptr);
    // "Level" must give exactly the base class, and any other name a class derived from it. For
    // Level5 the name is "AmbushLevel", so the left side is false and the types must differ. A
    // dynamic_cast could not tell this, as it accepts derived classes too.
    EXPECT_EQ(d.levelClass == "Level", typeid(*level) == typeid(Level));
    world->DestroyImmediate(*o);
  }
  RegisterNightTemplates(templates);
  engine::SceneObject* night = world->Instantiate("Levels/Endless Rotlings/EndlessRotlings");
  ASSERT_NE(night, nullptr);
  EXPECT_NE(dynamic_cast<EndlessRotlings*>(night->GetComponent<Level>()), nullptr);
}

TEST_F(LevelClassesTest, ARecordNamingAClassTheGameLacksIsRefusedWithFileAndField) {
  const auto file = Record(6, [](nlohmann::json& j) { j["levelClass"] = "BladekinCountreLevel"; });
  try {
    LoadLevelFile(file);
    FAIL() << "the record was accepted";
  } catch (const engine::ContentError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("Odd.json"), std::string::npos) << what;
    EXPECT_NE(what.find("levelClass"), std::string::npos) << what;
    // The misspelt name in the record does not contain this spelling, so finding it shows that the
    // message offers valid names.
    EXPECT_NE(what.find("BladekinCounterLevel"), std::string::npos) << what;  // the list of the real ones
  }
  // The same record with a known class loads, so the name alone caused the refusal. It overwrites
  // Odd.json, and one removal of the folder clears both.
  EXPECT_NO_THROW(LoadLevelFile(Record(6, [](nlohmann::json& j) { j["levelClass"] = "ArenaLevel"; })));
  std::filesystem::remove_all(file.parent_path());
}

TEST_F(LevelClassesTest, AnArenaBattleIsDecidedByNoStatue) {
  const auto file = Record(3, [](nlohmann::json& j) { j["levelClass"] = "ArenaLevel"; });
  RegisterLevelTemplates(templates, file.parent_path());
  StartBattle("Odd");
  CloseScroll();
  ASSERT_NE(dynamic_cast<ArenaLevel*>(Level::instance), nullptr);
  // In the counter level one frame with a fallen statue names a winner. Here both are down for
  // three seconds and nobody may win.
  game->enemyStatue->health = 0;
  game->friendlyStatue->health = 0;
  Run(3);
  EXPECT_EQ(game->winningTeam, nullptr);
  std::filesystem::remove_all(file.parent_path());
}
