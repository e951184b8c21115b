// The barricade: placed once in the middle of the field, struck by anyone, and gone with its
// stones when it falls.
#include "game/units/Barricade.h"
#include "game/units/BarricadePlacement.h"
#include "game/units/HealthBar.h"
#include "tests/game/units/MinerTestWorld.h"

namespace veloria::testing {
namespace {

// Runs BarricadePlacement::InitBarricades against a skirmish and follows the resulting barricade
// from placement through its first wound to its fall. A barricade comes either from the level's
// flag or from a purchase reported by the takeBoughtBarricade hook. That hook is static and one
// test fills it with a lambda holding a reference to a local, so teardown must clear it before
// another test places barricades.
class BarricadeTest : public SkirmishWorld {
 protected:
  void TearDown() override {
    BarricadePlacement::takeBoughtBarricade = nullptr;
    SkirmishWorld::TearDown();
  }
};

TEST_F(BarricadeTest, LevelWithBarricadesGetsOneInTheMiddleFacingTheEnemyWithoutATeam) {
  level->hasBarricades = true;
  BarricadePlacement::InitBarricades(*game);
  ASSERT_EQ(game->barricades.size(), 1u);
  Unit* b = game->barricades[0];
  EXPECT_NEAR(b->x(), (friendly->StatueX() + enemy->StatueX()) / 2, 1e-4f);
  EXPECT_NEAR(b->y(), (Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2, 1e-4f);
  EXPECT_FLOAT_EQ(b->object().localScale().x, -1);
  EXPECT_EQ(b->team, nullptr);
  EXPECT_EQ(b->type, Unit::BARRICADE);
  EXPECT_FLOAT_EQ(b->health, 500);
}

TEST_F(BarricadeTest, BoughtBarricadeStandsForOneNightOnly) {
  CampaignData::saveSlotIndex = CampaignData::ENDLESS_ROTLINGS_SAVE_SLOT;
  bool bought = true;
  // Asking uses the purchase up: the first call returns true and clears the flag, later calls
  // return false.
  BarricadePlacement::takeBoughtBarricade = [&] {
    const bool had = bought;
    bought = false;
    return had;
  };
  BarricadePlacement::InitBarricades(*game);
  EXPECT_EQ(game->barricades.size(), 1u);
  EXPECT_FALSE(bought);
  // The list is emptied by hand so that the second placement alone decides whether it holds
  // anything.
  game->barricades.clear();
  level->hasBarricades = false;  // the next night's level
  BarricadePlacement::InitBarricades(*game);
  EXPECT_TRUE(game->barricades.empty());
}

TEST_F(BarricadeTest, FallenBarricadeLeavesTheListEvenWhereTheSceneHasNoStones) {
  level->hasBarricades = true;
  BarricadePlacement::InitBarricades(*game);
  Unit* b = game->barricades[0];
  Unit* striker = Spawn(friendly, Unit::BLADEKIN, {b->x() - 2, -3.5f, 0});
  // A blow of 1000 against 500 health is lethal, and the list must be right as soon as Damage
  // returns, with no frame run in between.
  b->Damage(1000, 1, striker, false, true);  // no stone system in this scene: no fault
  EXPECT_TRUE(game->barricades.empty());
  EXPECT_FALSE(b->object().activeSelf());
  EXPECT_TRUE(sounds.Played("BarricadeDestroy"));
}

TEST_F(BarricadeTest, BarricadeShowsItsBarFromTheFirstBlowOn) {
  level->hasBarricades = true;
  BarricadePlacement::InitBarricades(*game);
  auto* b = static_cast<Barricade*>(game->barricades[0]);
  Frames(0.1);
  ASSERT_NE(b->healthBar, nullptr);
  EXPECT_FALSE(b->healthBar->IsShown());
  b->Damage(100, 1, nullptr, false, false);
  Frames(0.1);
  EXPECT_TRUE(b->healthBar->IsShown());
  // Eight seconds is longer than a soldier's bar stays up. The bar still shows 400 of 500 health,
  // a fill of 0.8.
  Frames(8);
  EXPECT_TRUE(b->healthBar->IsShown());
  EXPECT_NEAR(b->healthBar->fillAmount, 0.8f, 0.02f);
}

}  // namespace
}  // namespace veloria::testing
