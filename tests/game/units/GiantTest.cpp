// The giants: the three-at-once strike in front, its weight against statues and giants, the
// armory's size that survives the depth scaling, the health bar of a wounded giant, the avatar's
// block and the boss's body that stays.
#include <cmath>

#include "game/units/Giant.h"
#include "game/units/GiantBoss.h"
#include "game/units/HealthBar.h"
#include "tests/game/units/SoldierTestWorld.h"

namespace veloria::testing {
namespace {

// Spawns giants among soldiers, statues and other giants, and checks whom a strike reaches, what
// it costs them and how a giant's own health, size and bar behave. Direct calls to Hit and Damage
// keep the sums free of timing, while frames are run where scaling, health bars or the strike
// within a swing must do their work. Facing matters in most strike tests, because it decides who
// stands in front and whether a blow counts as coming from behind.
class GiantTest : public SpecialWorld {
 protected:
  Giant* SpawnGiant(Team* team, float x, Unit::Type type = Unit::GIANT) { return Spawn<Giant>(team, type, x); }
};

TEST_F(GiantTest, AStrikeFallsOnTheFirstThreeInFrontAndStunsThemNeverOnOneBehind) {
  Giant* g = SpawnGiant(friendly, 0);
  Unit* behind = Spawn(enemy, Unit::BLADEKIN, -1);
  std::vector<Unit*> front;
  // The four stand at 0.5, 0.9, 1.3 and 1.7, nearest first, so the one left over is the farthest.
  for (int i = 0; i < 4; ++i) front.push_back(Spawn(enemy, Unit::BLADEKIN, 0.5f + 0.4f * i));
  // With 1000 health nobody dies from the blow of 100, so the loss and the stun can be read on the
  // same soldiers.
  for (Unit* u : enemy->units) u->maxHealth = u->health = 1000;
  g->FaceDirection(1);
  g->Hit();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(front[i]->health, i < 3 ? 900 : 1000);
    EXPECT_EQ(front[i]->IsStunned(), i < 3);
  }
  EXPECT_FLOAT_EQ(behind->health, 1000);
  EXPECT_FALSE(behind->IsStunned());
}

TEST_F(GiantTest, AHundredPassesFourHundredToAStatueAndTwoHundredFiftyToAGiantThatIsNotStunned) {
  Giant* g = SpawnGiant(friendly, 0);
  Unit* statue = Spawn(enemy, Unit::STATUE, 1);
  Giant* other = SpawnGiant(enemy, 1.5f);
  other->FaceDirection(-1);  // struck from the front
  g->FaceDirection(1);
  // One strike reaches both: the statue takes 100 x 4 and the giant 100 x 2.5. Had the giant been
  // facing away, the factor for a blow from behind would blur that second number.
  g->Hit();
  EXPECT_FLOAT_EQ(statue->health, 5000 - 400);
  EXPECT_FLOAT_EQ(other->health, 1000 - 250);
  EXPECT_FALSE(other->IsStunned());
  EXPECT_FALSE(statue->IsStunned());
}

TEST_F(GiantTest, TheHealthLevelMakesAFriendlyGiantTougherAndBiggerThroughEveryFrame) {
  // Level 3 gives 1000 x 1.3 = 1300 health, and the figure grows by the same 1.3.
  SetUpgrade(CampaignData::U_GIANT_HEALTH, 3);
  UnitServices::Get().hasControlHub = [] { return true; };
  Giant* g = SpawnGiant(friendly, 0);
  Giant* theirs = SpawnGiant(enemy, 10);
  EXPECT_FLOAT_EQ(g->maxHealth, 1300);
  EXPECT_FLOAT_EQ(g->health, 1300);
  EXPECT_FLOAT_EQ(theirs->maxHealth, 1000);
  Frames(0.3);  // the per-frame depth scaling has run
  const float depth = Game::BattlefieldScale(g->y());
  const engine::Vec3 size = g->skeletonAnimation->object().localScale();
  // The depth scaling sets the figure's size anew, so it must include the armory's 1.3 or the
  // growth would be lost after the first frames. Absolute values are compared because a figure can
  // be mirrored by a negative scale.
  EXPECT_NEAR(std::fabs(size.y), 1.3f * std::fabs(g->originalScale.y) * depth, 1e-4f);
  EXPECT_NEAR(std::fabs(size.x), 1.3f * std::fabs(g->originalScale.x) * depth, 1e-4f);
  const engine::Vec3 plain = theirs->skeletonAnimation->object().localScale();
  EXPECT_NEAR(std::fabs(plain.y), std::fabs(theirs->originalScale.y) * Game::BattlefieldScale(theirs->y()), 1e-4f);
  // Rebuilt from the pool for the computer: template size and health again.
  g->Init(enemy);
  Frames(0.1);
  EXPECT_FLOAT_EQ(g->maxHealth, 1000);
  EXPECT_NEAR(std::fabs(g->skeletonAnimation->object().localScale().y),
              std::fabs(g->originalScale.y) * Game::BattlefieldScale(g->y()), 1e-4f);
}

TEST_F(GiantTest, AWoundedGiantsHealthBarNeverTimesOut) {
  UnitServices::Get().hasControlHub = [] { return true; };
  auto& hud = world.CreateObject("Hud").AddComponent<TestHud>();
  game->hud = &hud;
  Giant* g = SpawnGiant(friendly, 0);
  Unit* soldier = Spawn(friendly, Unit::BLADEKIN, 3);
  g->Damage(100, -1, nullptr, false, false);
  // The soldier is wounded at the same moment as a control: after the same wait its bar is gone
  // and the giant's is still up, at 900 of 1000.
  soldier->Damage(10, -1, nullptr, false, false);
  Frames(0.2);
  ASSERT_NE(g->healthBar, nullptr);
  EXPECT_TRUE(g->healthBar->IsShown());
  Frames(8);  // past the soldiers' five seconds
  EXPECT_TRUE(g->healthBar->IsShown());
  EXPECT_NEAR(g->healthBar->fillAmount, 0.9f, 0.01f);
  EXPECT_FALSE(soldier->healthBar->IsShown());
  // Health is written directly, without a heal call, so the bar must notice by itself that the
  // giant is whole again.
  g->health = g->maxHealth;
  Frames(0.1);
  EXPECT_FALSE(g->healthBar->IsShown());
}

TEST_F(GiantTest, GiantsAreNeverStunned) {
  Giant* g = SpawnGiant(enemy, 0);
  g->Stun(5, true);
  EXPECT_FALSE(g->IsStunned());
}

TEST_F(GiantTest, EveryThirdBlowOnThePlayersGiantAvatarIsBlocked) {
  // Here the avatar is set through the fixture's helper, so this test covers the giant's rule by
  // itself and not the reading of the stored name.
  UseTournamentAvatar(Unit::GIANT);
  Giant* mine = SpawnGiant(friendly, 0);
  Giant* theirs = SpawnGiant(enemy, 10);
  for (int i = 0; i < 3; ++i) {
    mine->Damage(10, -1, nullptr, false, false);
    theirs->Damage(10, 1, nullptr, false, false);
  }
  EXPECT_FLOAT_EQ(mine->health, 1000 - 20);
  EXPECT_FLOAT_EQ(theirs->health, 1000 - 30);
  EXPECT_EQ(LastTick("BlockTick"), "Block");
  // Six blows fell on the two giants and only one shield sound was played, so the enemy's giant
  // blocked none.
  EXPECT_EQ(SoundCount("ImpactShield"), 1);
}

TEST_F(GiantTest, TheWholeSwingHoldsTheGiantsFacing) {
  Giant* g = SpawnGiant(friendly, 0);
  ASSERT_TRUE(Figure(g).SetAnimation(0, "Giant-Attack", false));
  // The turn is refused as early as 0.1 into the swing, not just near its end; by 0.85 the hold is
  // over.
  Figure(g).SetTrackTime(0, 0.1f);
  EXPECT_TRUE(g->IsAtEndOfAttackAnimationAndSoCanNotChangeDirections());
  g->FaceDirection(-1);
  EXPECT_EQ(g->directionFacing, 1);
  Figure(g).SetTrackTime(0, 0.85f);
  EXPECT_FALSE(g->IsAtEndOfAttackAnimationAndSoCanNotChangeDirections());
}

TEST_F(GiantTest, AStrikeThumpsAndRaisesDustInFrontByTheSwing) {
  Giant* g = SpawnGiant(friendly, 0);
  g->FaceDirection(1);
  g->Attack();
  Frames(0.6);  // through the strike
  EXPECT_TRUE(sounds.Played("GiantThump"));
  engine::SceneObject* slam = nullptr;
  // The slam comes from a pool that may hold idle instances, so the active one is searched for.
  for (auto* o : AssetCache::effects.at("GroundSlam")->pool())
    if (o->activeInHierarchy()) slam = o;
  ASSERT_NE(slam, nullptr);
  const std::string& swing = Figure(g).AnimationName(0);
  // The giant picks its swing itself, so the expected distance is chosen from the animation that
  // is actually playing: 1.8 or 2.2 for the two named ones, 0.7 for any other.
  const float d = swing == "Giant-Attack" ? 1.8f : swing == "Giant-Attack2" ? 2.2f : 0.7f;
  EXPECT_NEAR(slam->position().x, g->x() + d, 1e-3f);
}

TEST_F(GiantTest, TheBossesBodyStaysWhereItFell) {
  UnitServices::Get().hasControlHub = [] { return true; };
  Giant* boss = SpawnGiant(enemy, 5, Unit::GIANT_BOSS);
  ASSERT_NE(dynamic_cast<GiantBoss*>(boss), nullptr);
  Frames(0.2);
  // The boss leaves its team's count at once like any dead unit, but its object must stay active.
  boss->Damage(5000, 1, nullptr, false, false);
  EXPECT_TRUE(boss->IsDead());
  EXPECT_EQ(enemy->NumberOfUnitsOfType(Unit::GIANT_BOSS), 0);
  EXPECT_EQ(Figure(boss).AnimationName(0), "Death1");
  // The death pose is checked again after the wait, so the body must neither be recycled nor start
  // another animation.
  Frames(30);  // an ordinary unit goes back to its pool after 25 s
  EXPECT_TRUE(boss->object().activeSelf());
  EXPECT_EQ(Figure(boss).AnimationName(0), "Death1");
}

}  // namespace
}  // namespace veloria::testing
