// The healer: whom it picks, how much a heal restores, the heal flash's gap, its vanishing
// death, and a heal that finds its patient dead or gone over to the other side.
#include "game/ai/SalvelAi.h"
#include "game/units/Salvel.h"
#include "tests/game/units/SoldierTestWorld.h"

namespace veloria::testing {
namespace {

class SalvelTest : public SpecialWorld {
 protected:
  Salvel* SpawnSalvel(Team* team, float x) { return Spawn<Salvel>(team, Unit::SALVEL, x); }
  // Many draws of the random pick, as many physics steps would make.
  void Pick(Salvel* s, int draws = 200) {
    for (int i = 0; i < draws; ++i) s->ai->UpdateTarget();
  }
};

TEST_F(SalvelTest, ItNeverPicksAnEnemyAStatueOrAUnitAtFullHealthAndPicksAWoundedAllyInReach) {
  Salvel* s = SpawnSalvel(friendly, 0);
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, 1);
  foe->health = 10;
  Unit* statue = Spawn(friendly, Unit::STATUE, 1);
  statue->health = 100;
  Unit* whole = Spawn(friendly, Unit::BLADEKIN, 1.5f);
  Unit* far = Spawn(friendly, Unit::BLADEKIN, 4);
  far->health = 10;
  Pick(s);
  EXPECT_EQ(s->ai->target, nullptr);
  EXPECT_FALSE(s->ai->CanAttack(foe, s));
  EXPECT_FALSE(s->ai->CanAttack(whole, s));

  Unit* wounded = Spawn(friendly, Unit::BLADEKIN, 2);
  wounded->health = 40;
  Pick(s);
  EXPECT_EQ(s->ai->target, wounded);
  EXPECT_TRUE(s->ai->CanAttack(wounded, s));
  // Healed to full, it is dropped.
  wounded->health = wounded->maxHealth;
  s->ai->UpdateTarget();
  EXPECT_NE(s->ai->target, wounded);
}

TEST_F(SalvelTest, AHealRestoresWhatIsMissingAndShowsTheFullAmountAndCuresPoison) {
  Salvel* s = SpawnSalvel(friendly, 0);
  Unit* ally = Spawn(friendly, Unit::BLADEKIN, 1);
  ally->health = 75;
  ally->poisonPerPeriod = 3;
  s->ai->target = ally;
  s->Hit();
  EXPECT_FLOAT_EQ(ally->health, 100);
  EXPECT_EQ(LastTick("HealTick"), "+40");
  EXPECT_EQ(ally->poisonPerPeriod, 0);
}

TEST_F(SalvelTest, UnderThePlayersHandAHealRestoresSixty) {
  Salvel* s = SpawnSalvel(friendly, 0);
  UnitServices::Get().unitUnderControl = [s] { return static_cast<Unit*>(s); };
  UnitServices::Get().hasControlHub = [] { return true; };
  Unit* ally = Spawn(friendly, Unit::BLADEKIN, 1);
  ally->health = 20;
  Frames(0.5);  // its AI does not run, but the per-frame work finds the patient
  EXPECT_EQ(s->ai->target, ally);
  s->Hit();
  EXPECT_FLOAT_EQ(ally->health, 80);
}

TEST_F(SalvelTest, APatientThatDiedOrChangedSidesDuringTheSwingIsNotHealed) {
  Salvel* s = SpawnSalvel(friendly, 0);
  Unit* ally = Spawn(friendly, Unit::BLADEKIN, 1);
  ally->health = 30;
  s->ai->target = ally;
  const int lostBefore = friendly->unitsLost;
  ally->Damage(500, 1, nullptr, false, false);
  ASSERT_TRUE(ally->IsDead());
  const int lostAfterDeath = friendly->unitsLost;
  s->Hit();
  EXPECT_TRUE(ally->IsDead());
  EXPECT_LE(ally->health, 0);
  // A second death of the same soldier would count its removal again.
  ally->Damage(500, 1, nullptr, false, false);
  EXPECT_EQ(friendly->unitsLost, lostAfterDeath);
  EXPECT_GE(lostAfterDeath, lostBefore);

  Unit* turned = Spawn(enemy, Unit::BLADEKIN, 1);
  turned->health = 30;
  s->ai->target = turned;
  s->Hit();
  EXPECT_FLOAT_EQ(turned->health, 30);
}

TEST_F(SalvelTest, TwoHealsWithinASecondShowTheFlashOnce) {
  Frames(1.5);
  Salvel* s = SpawnSalvel(friendly, 0);
  Unit* ally = Spawn(friendly, Unit::BLADEKIN, 1);
  ally->health = 10;
  Frames(1.1);
  s->ai->target = ally;
  s->Attack();
  EXPECT_EQ(ActiveCount("SalvelHeal"), 1);
  EXPECT_EQ(SoundCount("HealChime"), 1);
  Frames(0.85);  // the swing is past 0.8 of its length: it may swing again
  s->Attack();
  EXPECT_EQ(SoundCount("HealChime"), 1);
  Frames(0.5);
  s->Attack();
  EXPECT_EQ(SoundCount("HealChime"), 2);
}

TEST_F(SalvelTest, ADeadHealerVanishesInAFlashAndComesBackVisibleFromThePool) {
  Salvel* s = SpawnSalvel(friendly, 0);
  EXPECT_TRUE(s->IsVisible());
  s->Damage(1000, 1, nullptr, false, false);
  EXPECT_TRUE(s->IsDead());
  EXPECT_FALSE(s->IsVisible());
  EXPECT_EQ(ActiveCount("SalvelDeath"), 1);
  s->Init(friendly);
  EXPECT_TRUE(s->IsVisible());
  EXPECT_NE(dynamic_cast<SalvelAi*>(s->ai.get()), nullptr);
}

TEST_F(SalvelTest, InAFightItWalksToAWoundedAllyAndHealsIt) {
  Salvel* s = SpawnSalvel(friendly, 0);
  Unit* ally = Spawn(friendly, Unit::BLADEKIN, 2);
  ally->health = 30;
  friendly->stance = Team::ATTACK;
  for (int i = 0; i < 300; ++i) {  // the army's step runs each soldier's AI
    s->ai->Update();
    Frames(0.02);
  }
  EXPECT_GT(ally->health, 30);
}

}  // namespace
}  // namespace veloria::testing
