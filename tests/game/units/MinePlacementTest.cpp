// Where the mines of a battle are placed for each gold distribution and level type.
#include <algorithm>

#include "tests/game/units/MinerTestWorld.h"

namespace veloria::testing {
namespace {

class MinePlacementTest : public SkirmishWorld {
 protected:
  // The positions come in the order of the game's list, and the tests below address single mines
  // by that index, so a change in the order of placement breaks them.
  std::vector<engine::Vec3> Placed() {
    std::vector<engine::Vec3> out;
    for (engine::Component* c : game->mines) out.push_back(c->object().position());
    return out;
  }
  int CountOnSide(float fromX, float toX) {
    int n = 0;
    // Both limits are exclusive. With the castles at -12 and 52 the field is split at 20, and a
    // mine exactly there would count for neither side.
    for (auto p : Placed()) n += (p.x > fromX && p.x < toX) ? 1 : 0;
    return n;
  }
};

TEST_F(MinePlacementTest, StandardLevelGivesEachSideFourMinesOtherLevelTypesOnlyTheFriendlySide) {
  struct Case {
    LEVEL_TYPE type;
    int friendlyMines, enemyMines;
  };
  for (Case c : {Case{LEVEL_TYPE::STANDARD, 4, 4}, Case{LEVEL_TYPE::DEFENCE, 4, 0}, Case{LEVEL_TYPE::ARENA, 4, 0},
                 Case{LEVEL_TYPE::ATTACK, 4, 0}}) {
    // The mines of the previous case are dropped, so that each count covers one level type only.
    game->mines.clear();
    level->levelType = c.type;
    level->goldDistrubtionType = GOLD_DISTRIBUTION_TYPE::STANDARD;
    MinePlacement::InitMines(*game);
    EXPECT_EQ(CountOnSide(-12, 20), c.friendlyMines) << ToString(c.type);
    EXPECT_EQ(CountOnSide(20, 52), c.enemyMines) << ToString(c.type);
  }
}

TEST_F(MinePlacementTest, StandardLayoutFollowsTheCastleAndTheSlantOfTheRanks) {
  level->goldDistrubtionType = GOLD_DISTRIBUTION_TYPE::STANDARD;
  MinePlacement::InitMinesForATeam(*game, *friendly);
  const float T = Game::BATTLEFIELD_TOP, B = Game::BATTLEFIELD_BOTTOM;
  // Each x is measured from the friendly castle at -12, and f is the way down from the top edge to
  // the bottom. The first mine is thus at x -1.5, 0.8 of the way down, before the slant is added.
  const struct {
    float x, f;
  } expected[] = {{-12 + 10.5f, 0.8f}, {-12 + 10.5f + 0.25f, 0.2f}, {-12 + 14.0f, 0.5f}, {-12 + 17.5f, 0.8f}};
  auto placed = Placed();
  ASSERT_EQ(placed.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const float y = T + (B - T) * expected[i].f;
    EXPECT_NEAR(placed[i].y, y, 1e-4f) << i;
    // The slant depends on the height, so y is worked out first and the x offset is taken from it.
    EXPECT_NEAR(placed[i].x, expected[i].x + friendly->GetXOffsetFromY(0, y), 1e-4f) << i;
  }
}

TEST_F(MinePlacementTest, LimitedLayoutMirrorsTheSecondMineForTheEnemy) {
  level->goldDistrubtionType = GOLD_DISTRIBUTION_TYPE::LIMITED;
  // The order of these calls fixes the indices: 0 and 1 are the friendly mines, 2 and 3 the
  // enemy's.
  MinePlacement::InitMinesForATeam(*game, *friendly);
  MinePlacement::InitMinesForATeam(*game, *enemy);
  auto placed = Placed();
  ASSERT_EQ(placed.size(), 4u);
  const float T = Game::BATTLEFIELD_TOP, B = Game::BATTLEFIELD_BOTTOM;
  const float y04 = T + (B - T) * 0.4f;
  // Friendly: castle -12 -> 10.5; enemy: castle 52 -> 29.5, inside the field (not 53.5).
  EXPECT_NEAR(placed[1].x, -12 + 22.5f + friendly->GetXOffsetFromY(0, y04), 1e-4f);
  EXPECT_NEAR(placed[3].x, 52 - 22.5f + enemy->GetXOffsetFromY(0, y04), 1e-4f);
  EXPECT_LT(placed[3].x, 48.0f);  // in front of the enemy wall
  // The enemy's first mine lies 12 in front of its castle, at 40 before the slant, and uses the
  // slant of its own height at 0.6.
  EXPECT_NEAR(placed[2].x, 52 - 12 + enemy->GetXOffsetFromY(0, T + (B - T) * 0.6f), 1e-4f);
}

TEST_F(MinePlacementTest, NoGoldMeansNoMinesAndGoldRushSixteenPointSymmetric) {
  level->goldDistrubtionType = GOLD_DISTRIBUTION_TYPE::NONE;
  MinePlacement::InitMines(*game);
  EXPECT_TRUE(game->mines.empty());

  level->goldDistrubtionType = GOLD_DISTRIBUTION_TYPE::GOLD_RUSH;
  level->levelType = LEVEL_TYPE::DEFENCE;  // no side mines: only the sixteen of the rush
  MinePlacement::InitMines(*game);
  auto placed = Placed();
  ASSERT_EQ(placed.size(), 16u);  // a side's own layout for GOLD_RUSH is none
}

TEST_F(MinePlacementTest, GoldRushMinesArePointSymmetricAboutTheMiddleBeforeTheSlant) {
  level->goldDistrubtionType = GOLD_DISTRIBUTION_TYPE::GOLD_RUSH;
  // The rush is placed directly, without InitMines, so the level type plays no part and the list
  // holds its sixteen mines alone.
  MinePlacement::InitMinesForGoldRush(*game);
  auto placed = Placed();
  ASSERT_EQ(placed.size(), 16u);
  const float m = (friendly->StatueX() + enemy->StatueX()) / 2;
  const float midY = (Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2;
  // This repeats the order of placement: mines 0 and 1 are friendly, 2 and 3 enemy, and from 4 on
  // even indices are friendly and odd ones enemy. A wrong side here would take off the wrong slant
  // and hide the symmetry.
  auto teamOf = [&](size_t i) -> Team* { return i < 4 ? (i < 2 ? friendly : enemy) : (i % 2 == 0 ? friendly : enemy); };
  std::vector<engine::Vec2> unslanted;
  for (size_t i = 0; i < 16; ++i)
    unslanted.push_back({placed[i].x - teamOf(i)->GetXOffsetFromY(0, placed[i].y) - m, placed[i].y - midY});
  // Every mine of the first twelve has a partner mirrored through the middle, on the other
  // side's slant (the designers' last four, at 0.4 / 0.7, are only mirrored in x).
  for (size_t i = 0; i < 12; ++i) {
    bool found = false;
    // A partner must have both coordinates negated and belong to the other side. The side test
    // also keeps a mine from being matched with itself.
    for (size_t j = 0; j < 12; ++j)
      found = found || (std::fabs(unslanted[i].x + unslanted[j].x) < 1e-3f &&
                        std::fabs(unslanted[i].y + unslanted[j].y) < 1e-3f && teamOf(i) != teamOf(j));
    EXPECT_TRUE(found) << i;
  }
  // The signs show the sides: the first mine lies 10.5 to the friendly side of the middle, the
  // last one 4.8 to the enemy's.
  EXPECT_NEAR(unslanted[0].x, -10.5f, 1e-3f);
  EXPECT_NEAR(unslanted[15].x, 4.8f, 1e-3f);
}

}  // namespace
}  // namespace veloria::testing
