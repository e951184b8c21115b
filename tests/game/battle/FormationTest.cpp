// Formation grids: the newcomer's place, closing gaps, overtaking within a row, and the
// formation pass's depths, columns, slant, generals and garrison.
#include "tests/game/battle/BattleTestSupport.h"

using namespace veloria;
using namespace veloria::testing;

namespace {

// Checks a formation as one flat list four rows deep, where index i stands in row i % 4 and column
// i / 4, so 0, 4 and 8 share a row. The first tests call Add, Remove and FilterDownARandomRow on a
// bare Formation and compare the list's order. The later ones fill a team's groups directly, run
// MoveInFormation, Garrison or Defend, and read the result from each unit's Ai. Expected places
// combine a start x, a step back per column or group, and a slant that depends on y.
constexpr float T = Game::BATTLEFIELD_TOP;
// T is the far edge of the strip and B the near one. Depths below are fractions from T to B, y = T
// + (B - T) * d, so the expectations follow the game's constants if those change.
constexpr float B = Game::BATTLEFIELD_BOTTOM;

class FormationTest : public BattleWorld {
 protected:
  // A unit standing at x with a fresh AI.
  Unit* MakeUnit(Unit::Type type, Formation::Group group, float x = 0, Team* team = nullptr) {
    engine::SceneObject& o = world->CreateObject("Unit" + std::to_string(made.size()));
    Unit& u = o.AddComponent<Unit>();
    u.type = type;
    u.formationGroup = group;
    u.team = team;
    u.ai = std::make_unique<Ai>(&u);
    o.SetPosition({x, -3.5f, 0});
    made.push_back(&u);
    return &u;
  }
  // Teams made by one test share the fixture's variables, which outlive them because a test's
  // locals are destroyed before the fixture's members.
  std::unique_ptr<Team> MakeTeam(int direction, float castleX) {
    engine::SceneObject& castle = world->CreateObject("Castle");
    castle.SetPosition({castleX, -3.5f, 0});
    return std::make_unique<Team>(&castle, nullptr, direction, nullptr, &variables);
  }
  std::vector<Unit*> made;
  TeamVariables variables;
};

}  // namespace

TEST_F(FormationTest, NewcomerRankingFirstTakesTheFrontAndCarriesTheRowBack) {
  Formation f;
  std::vector<Unit*> old;
  for (int i = 0; i < 5; ++i) {
    old.push_back(MakeUnit(Unit::ARCHER, Formation::MEELEE));
    f.Add(old.back());
  }
  Unit* newcomer = MakeUnit(Unit::GIANT, Formation::MEELEE);  // ranks before archers
  f.Add(newcomer);
  // The giant takes index 0 and old[0] drops back along row 0 to index 4. That pushes old[4]
  // towards index 8, but with six units the list ends at 5, so it lands there. Rows 1 to 3 keep
  // their units.
  EXPECT_EQ(f.units, (std::vector<Unit*>{newcomer, old[1], old[2], old[3], old[0], old[4]}));
}

TEST_F(FormationTest, UnlistedTypesRankBeforeEveryListedType) {
  Formation f;
  Unit* a = MakeUnit(Unit::BLADEKIN_GENERAL, Formation::MEELEE);
  f.Add(a);
  Unit* elite = MakeUnit(Unit::HOPLAN_ELITE, Formation::MEELEE);
  f.Add(elite);
  EXPECT_EQ(f.units.front(), elite);
  // A type missing from the ranking gets -1, which sorts before the first listed type at 0. That
  // is why the elite passes the general.
  EXPECT_EQ(Formation::Rank(Unit::HOPLAN_ELITE), -1);
  EXPECT_EQ(Formation::Rank(Unit::BLADEKIN_GENERAL), 0);
}

TEST_F(FormationTest, RemovePullsTheRowForwardAndThenClosesTheGap) {
  Formation f;
  std::vector<Unit*> u;
  for (int i = 0; i < 9; ++i) {
    u.push_back(MakeUnit(Unit::BLADEKIN, Formation::MEELEE));
    // Filling units directly skips Add's ranking, so the starting order is exactly u[0] to u[8].
    f.units.push_back(u.back());
  }
  f.Remove(u[1]);
  // u[5], next in row 1, steps forward from index 5 to 1. The hole it leaves at 5 is then closed
  // by shifting u[6], u[7] and u[8] down one.
  EXPECT_EQ(f.units, (std::vector<Unit*>{u[0], u[5], u[2], u[3], u[4], u[6], u[7], u[8]}));
  f.Remove(MakeUnit(Unit::BLADEKIN, Formation::MEELEE));  // not in it: nothing changes
  EXPECT_EQ(f.units.size(), 8u);
  // Eight units fill two columns exactly; the ninth would have needed a third.
  EXPECT_EQ(f.FormationCols(), 2);
}

TEST_F(FormationTest, TheUnitFurthestForwardInARowWorksItsWayToTheFront) {
  auto team = MakeTeam(1, -12);
  Formation f;
  // Row 0 holds indices 0, 4, 8; the unit at 8 is furthest towards the enemy.
  for (int i = 0; i < 9; ++i) f.units.push_back(MakeUnit(Unit::BLADEKIN, Formation::MEELEE, 0, team.get()));
  Unit* front = f.units[8];
  // With direction 1 a larger x is further forward, and the others all stand at 0, so this unit
  // alone has a reason to overtake.
  front->object().SetPosition({5, -3.5f, 0});
  f.FilterDownARandomRow();
  // One call moves the unit a single column, from 8 to 4; the second call takes it from 4 to 0.
  EXPECT_EQ(f.units[4], front);
  f.FilterDownARandomRow();
  EXPECT_EQ(f.units[0], front);
}

TEST_F(FormationTest, SixUnitsStandInTwoColumnsOfFourAndTwoRows) {
  auto team = MakeTeam(1, -12);
  Formation& f = team->formations[Formation::MEELEE];
  for (int i = 0; i < 6; ++i) f.units.push_back(MakeUnit(Unit::BLADEKIN, Formation::MEELEE, 0, team.get()));
  team->MoveInFormation(10, false, false);
  // Depth is (row + 0.5) / units in the column: four units give 1/8, 3/8, 5/8 and 7/8, while the
  // two left over spread out to 1/4 and 3/4 instead of lining up with the rows ahead.
  const float depth[] = {0.125f, 0.375f, 0.625f, 0.875f, 0.25f, 0.75f};
  for (int j = 0; j < 6; ++j) {
    Ai& ai = *f.units[j]->ai;
    const float y = T + (B - T) * depth[j];
    EXPECT_NEAR(ai.formationY, y, 1e-5) << j;
    EXPECT_EQ(ai.colInFormation, j / 4) << j;
    EXPECT_EQ(ai.unitsInColumn, j < 4 ? 4 : 2) << j;
    // One unit of x per column, plus the slant towards the enemy at the far edge.
    EXPECT_NEAR(ai.waypoint.x, 10 - (j / 4) + team->GetXOffsetFromY(0, y), 1e-5) << j;
    EXPECT_EQ(ai.isAtFrontOfFormation, j < 4) << j;
    EXPECT_EQ(ai.unitToFollowInFormation, j < 4 ? nullptr : f.units[j - 4]) << j;
  }
}

TEST_F(FormationTest, SlantIsZeroAtTheNearEdgeAndOneUnitForwardAtTheFarEdge) {
  auto friendly = MakeTeam(1, -12);
  auto enemy = MakeTeam(-1, 40);
  EXPECT_NEAR(friendly->GetXOffsetFromY(0, B), 0, 1e-6);
  EXPECT_NEAR(friendly->GetXOffsetFromY(0, T), 1, 1e-6);
  EXPECT_NEAR(enemy->GetXOffsetFromY(0, T), -1, 1e-6);
  // Halfway down the strip the slant is half a unit, negative for a team facing left. The 123
  // shows that the first argument does not affect the offset.
  EXPECT_NEAR(enemy->GetXOffsetFromY(123, (T + B) / 2), -0.5f, 1e-5);
  EXPECT_NEAR(Team::GetYPositionFromRow(0, 4), T + (B - T) * 0.125f, 1e-6);
}

TEST_F(FormationTest, AGeneralInFrontPushesEveryLaterUnitTwoBack) {
  auto team = MakeTeam(1, -12);
  Unit* general = MakeUnit(Unit::BLADEKIN_GENERAL, Formation::GENERALS, 0, team.get());
  Unit* giant = MakeUnit(Unit::GIANT, Formation::GIANTS, 0, team.get());
  team->formations[Formation::GENERALS].units.push_back(general);
  team->formations[Formation::GIANTS].units.push_back(giant);
  team->MoveInFormation(20, false, false);
  const float y = T + (B - T) * 0.5f;  // a lone unit stands in the middle of the strip
  EXPECT_NEAR(general->ai->waypoint.x, 20 + team->GetXOffsetFromY(0, y), 1e-5);
  // One group step of 0.9 and the general's 2 leave 17.1, and the slant of 0.5 at mid-strip makes
  // it 17.6.
  EXPECT_NEAR(giant->ai->waypoint.x, 20 - 0.9f - 2 + team->GetXOffsetFromY(0, y), 1e-5);
  EXPECT_EQ(giant->ai->colInFormation, 1);  // columns count across groups
  EXPECT_FALSE(giant->ai->isAtFrontOfFormation);
}

TEST_F(FormationTest, EmptyGroupsAddNoColumnsAndResetWhoToStayBehind) {
  auto team = MakeTeam(1, -12);
  Unit* giant = MakeUnit(Unit::GIANT, Formation::GIANTS, 0, team.get());
  // Only a unit that has reached its formation can be stayed behind; the sword lacks this flag,
  // which matters for the archer below.
  giant->ai->hasMadeItToFormationAfterSpawn = true;
  Unit* sword = MakeUnit(Unit::BLADEKIN, Formation::MEELEE, 0, team.get());
  Unit* archer = MakeUnit(Unit::ARCHER, Formation::ARCHERS, 0, team.get());
  team->formations[Formation::GIANTS].units.push_back(giant);
  team->formations[Formation::MEELEE].units.push_back(sword);
  team->formations[Formation::ARCHERS].units.push_back(archer);
  team->MoveInFormation(0, false, false);
  EXPECT_EQ(sword->ai->unitToStayBehind, giant);
  // Casters are empty: the archers' unit to stay behind is none (the sword has not arrived).
  EXPECT_EQ(archer->ai->unitToStayBehind, nullptr);
  // Giant 0, sword 1, archer 2: the empty casters between them take no column, so the archer
  // stands 1.8 back and not 2.7.
  EXPECT_EQ(archer->ai->colInFormation, 2);
  EXPECT_NEAR(archer->ai->waypoint.x, 0 - 0.9f * 2 + team->GetXOffsetFromY(0, archer->ai->formationY), 1e-5);
}

TEST_F(FormationTest, GarrisonMarksAllButGiantsWhoHoldFifteenInFrontOfTheCastle) {
  auto team = MakeTeam(1, -12);
  Unit* giant = MakeUnit(Unit::GIANT, Formation::GIANTS, 0, team.get());
  Unit* sword = MakeUnit(Unit::BLADEKIN, Formation::MEELEE, 0, team.get());
  team->formations[Formation::GIANTS].units.push_back(giant);
  team->formations[Formation::MEELEE].units.push_back(sword);
  EXPECT_TRUE(team->Garrison());
  EXPECT_TRUE(sword->isGarrisoned);
  EXPECT_FALSE(giant->isGarrisoned);
  const float y = T + (B - T) * 0.5f;
  // -12 + 15 + 0.5 puts the giant at 3.5, well out in front, while the sword below ends at -13.4,
  // behind the castle's x.
  EXPECT_NEAR(giant->ai->waypoint.x, -12 + 15 + team->GetXOffsetFromY(0, y), 1e-5);
  // The rest start at castle x - dir, one group behind the giants.
  EXPECT_NEAR(sword->ai->waypoint.x, -12 - 1 - 0.9f + team->GetXOffsetFromY(0, y), 1e-5);
  EXPECT_TRUE(team->Defend());
  EXPECT_FALSE(sword->isGarrisoned);
}
