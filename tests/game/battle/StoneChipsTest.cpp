// Stone chips in the battle scene as the game builds it: a struck statue throws one or two, a
// fallen barricade its pile, and the chips are real particles that fly and are gone again.
#include "tests/game/battle/BattleTestSupport.h"

#include "engine/render/ParticleSystem.h"
#include "game/units/BarricadePlacement.h"
#include "game/units/MinerClasses.h"
#include "game/units/UnitContent.h"
#include "game/units/display/StoneParticleSystem.h"

using namespace veloria;
using namespace veloria::testing;

namespace {

// The game's own unit and effect content (the barricade among them) over the test units.
class StoneChipsTest : public BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    RegisterSkirmishTemplates(templates);
    LoadUnitContent(templates);
  }
  int Chips() const {
    const StoneParticleSystem* stones = StoneParticleSystem::instance;
    return stones && stones->particleSystem ? stones->particleSystem->particleCount() : -1;
  }
};

}  // namespace

TEST_F(StoneChipsTest, AStruckStatueThrowsChipsFromWhereItWasHit) {
  StartBattle("Level3");
  CloseScroll();
  ASSERT_NE(StoneParticleSystem::instance, nullptr) << "every battle scene has its stones";
  ASSERT_EQ(Chips(), 0);
  Unit& statue = *game->enemyStatue;
  statue.Damage(10, 1, game->friendlyStatue, false, true);
  EXPECT_GE(Chips(), 1);
  EXPECT_LE(Chips(), 2);
  EXPECT_NEAR(StoneParticleSystem::instance->object().position().x, statue.x(), 3);
  Run(1.5);
  EXPECT_EQ(Chips(), 0) << "the chips fall and are gone";
}

TEST_F(StoneChipsTest, AFallenBarricadeThrowsItsFiftyStones) {
  StartBattle("Level3");
  CloseScroll();
  Level::instance->hasBarricades = true;
  BarricadePlacement::InitBarricades(*game);
  ASSERT_EQ(game->barricades.size(), 1u);
  game->barricades[0]->Damage(10000, 1, game->friendlyStatue, false, true);
  EXPECT_TRUE(game->barricades.empty());
  // Fifty throws of one or two, and the blow's own one or two.
  EXPECT_GE(Chips(), 51);
  EXPECT_LE(Chips(), 102);
}
