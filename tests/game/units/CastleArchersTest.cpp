// Castle archers: four per wall, outside the unit list, manned one per three garrisoned
// soldiers, never for the enemy at night.
#include "game/units/CastleArchers.h"
#include "tests/game/units/MinerTestWorld.h"

namespace veloria::testing {
namespace {

// Creates a wall's archers, garrisons soldiers behind that wall and checks how many archers are
// manned and where they are sent. ActiveCount works from the garrison, and Update turns the count
// into waypoints, so a test must call Update before it reads them. The archers are kept apart from
// the team's units and population. CastleArchers holds static state, which teardown forgets before
// the world goes away.
class CastleArchersTest : public SkirmishWorld {
 protected:
  void TearDown() override {
    CastleArchers::ForgetAll();
    SkirmishWorld::TearDown();
  }
  // Stands n soldiers two units behind the team's own wall, using the team's direction so it works
  // for both sides, and garrisons each of them.
  void Garrisoned(Team* team, int n) {
    const float wallX = team->wall->position().x;
    for (int i = 0; i < n; ++i) {
      Unit* u = Spawn(team, Unit::BLADEKIN, {wallX - 2.0f * team->direction, -3.5f, 0});
      u->Garrison();
    }
  }
};

TEST_F(CastleArchersTest, FourArchersWaitBehindTheWallOutsideTheArmy) {
  CastleArchers& archers = CastleArchers::CreateFor(*friendly);
  ASSERT_EQ(archers.archers.size(), 4u);
  EXPECT_TRUE(friendly->units.empty());
  EXPECT_EQ(friendly->population, 0);
  for (int i = 0; i < 4; ++i) {
    Unit* a = archers.archers[static_cast<size_t>(i)];
    EXPECT_NEAR(a->x(), -8 - 3, 1e-4f);
    EXPECT_NEAR(a->y(), CastleArchers::ArcherY(i), 1e-4f);
    EXPECT_TRUE(a->isGarrisoned);
    EXPECT_EQ(a->ai->rowInFormation, i);
    EXPECT_EQ(a->ai->unitsInColumn, 4);
  }
  // An eighth of the field's height is half of one of four equal rows, so the first archer stands
  // in the middle of the lowest row.
  EXPECT_NEAR(CastleArchers::ArcherY(0), Game::BATTLEFIELD_BOTTOM + (Game::BATTLEFIELD_TOP - Game::BATTLEFIELD_BOTTOM) / 8,
              1e-5f);
}

TEST_F(CastleArchersTest, OneArcherIsMannedForEveryThreeGarrisonedSoldiers) {
  struct Case {
    int garrisoned, active;
  };
  // The count is rounded up: 3 soldiers man one archer, 4 man two and 14 give five. ActiveCount
  // isn't capped at the four archers that exist.
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{7, 3}, Case{10, 4}, Case{14, 5}}) {
    // Soldiers of the previous case are switched off and dropped from the list, or they would add
    // to this case's garrison.
    for (Unit* u : friendly->units) u->object().SetActive(false);
    friendly->units.clear();
    CastleArchers& archers = CastleArchers::CreateFor(*friendly);
    Garrisoned(friendly, c.garrisoned);
    EXPECT_EQ(archers.ActiveCount(), c.active) << c.garrisoned;
    archers.Update();
    int forward = 0;
    // An archer counts as forward when its waypoint lies more than one unit from the resting place
    // at -11.
    for (Unit* a : archers.archers) forward += std::fabs(a->ai->waypoint.x - (-8 - 3)) > 1 ? 1 : 0;
    EXPECT_EQ(forward, std::min(c.active, 4)) << c.garrisoned;  // ten or more man all four
    archers.Remove();
  }
}

TEST_F(CastleArchersTest, EnemyArchersStayFarBackAtNight) {
  CampaignData::saveSlotIndex = CampaignData::ENDLESS_ROTLINGS_SAVE_SLOT;
  CastleArchers& archers = CastleArchers::CreateFor(*enemy);
  // Nine soldiers would man three archers by the usual rule, so the zero comes from the night
  // slot. The player's side still gets one for three.
  Garrisoned(enemy, 9);
  EXPECT_EQ(archers.ActiveCount(), 0);
  archers.Update();
  for (Unit* a : archers.archers) EXPECT_NEAR(a->ai->waypoint.x, 48 + 20, 1e-4f);
  CastleArchers& mine = CastleArchers::CreateFor(*friendly);
  Garrisoned(friendly, 3);
  EXPECT_EQ(mine.ActiveCount(), 1);
}

TEST_F(CastleArchersTest, RemovedArchersLeaveTheFieldAlive) {
  CastleArchers& archers = CastleArchers::CreateFor(*friendly);
  // The pointers are copied first because Remove empties the list, and the soldiers' objects are
  // checked afterwards.
  std::vector<Unit*> all = archers.archers;
  archers.Remove();
  EXPECT_TRUE(archers.archers.empty());
  for (Unit* a : all) EXPECT_FALSE(a->object().activeSelf());
}

}  // namespace
}  // namespace veloria::testing
