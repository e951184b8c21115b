// The wizard: the stun blast (first three in front, barricades besides, its damage and
// upgrades), the minion cap by side and difficulty, the two cooldowns and the minion list.
#include "game/ai/HexmarAi.h"
#include "game/units/Hexmar.h"
#include "game/units/Minion.h"
#include "tests/game/units/SoldierTestWorld.h"

namespace veloria::testing {
namespace {

class HexmarTest : public SpecialWorld {
 protected:
  Hexmar* SpawnHexmar(Team* team, float x) { return Spawn<Hexmar>(team, Unit::HEXMAR, x); }
  // Plays a cast through its strike (0.5 s) and to its end.
  void PlayCast() { Frames(1.1); }
};

TEST_F(HexmarTest, TheBlastStunsPushesAndDamagesTheFirstThreeInFrontAndNeverOneBehind) {
  Frames(6.5);  // the stun's cooldown has run from the clock's start
  Hexmar* w = SpawnHexmar(friendly, 0);
  Unit* behind = Spawn(enemy, Unit::BLADEKIN, -0.5f);
  std::vector<Unit*> front;
  for (int i = 0; i < 5; ++i) front.push_back(Spawn(enemy, Unit::BLADEKIN, 0.5f + 0.4f * i));
  w->FaceDirection(1);
  w->CastStun();
  EXPECT_TRUE(w->IsAttacking(false));
  PlayCast();
  // The enemy army's list order: `behind` first, then the five in front.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    if (i < 3) {
      EXPECT_FLOAT_EQ(front[i]->health, 100 - 10);
      EXPECT_GT(front[i]->timeStunnedTill, 0);
    } else {
      EXPECT_FLOAT_EQ(front[i]->health, 100);
      EXPECT_FLOAT_EQ(front[i]->timeStunnedTill, 0);
    }
  }
  EXPECT_FLOAT_EQ(behind->health, 100);
  EXPECT_FLOAT_EQ(behind->timeStunnedTill, 0);
  EXPECT_TRUE(sounds.Played("Stun"));
  EXPECT_GE(ActiveCount("HexmarStun") + ActiveCount("ExplosionGroundScorch"), 1);
}

TEST_F(HexmarTest, BarricadesInReachAreDamagedBesidesTheThree) {
  Frames(6.5);
  Hexmar* w = SpawnHexmar(friendly, 0);
  for (int i = 0; i < 3; ++i) Spawn(enemy, Unit::BLADEKIN, 0.5f + 0.3f * i);
  Unit* barricade = Spawn(nullptr, Unit::BARRICADE, 2.0f);
  game->barricades.push_back(barricade);
  w->FaceDirection(1);
  w->CastStun();
  PlayCast();
  // The blast's 10, doubled by the damage rule: the blow lands on the barricade's back.
  EXPECT_FLOAT_EQ(barricade->health, 500 - 20);
  EXPECT_FLOAT_EQ(barricade->timeStunnedTill, 0);
}

TEST_F(HexmarTest, TheStunLevelRaisesTheBlastOnEverySideAndTheSelectedWizardDoublesIt) {
  SetUpgrade(CampaignData::U_HEXMAR_STUN, 1);
  Hexmar* computer = SpawnHexmar(enemy, 20);
  EXPECT_FLOAT_EQ(computer->StunDamage(), 12);
  Hexmar* w = SpawnHexmar(friendly, 0);
  EXPECT_FLOAT_EQ(w->StunDamage(), 12);
  friendly->SetUnitSelected(w);
  EXPECT_FLOAT_EQ(w->StunDamage(), 24);
  // The damage rule then doubles it once more: the wizard is the inflictor.
  Frames(6.5);
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, 1);
  w->FaceDirection(1);
  w->CastStun();
  PlayCast();
  EXPECT_FLOAT_EQ(foe->health, 100 - 48);
}

struct CapCase {
  bool friendlySide;
  int summonLevel;
  int difficulty;
  int cap;
};

TEST_F(HexmarTest, MinionCapIsTwoPlusTheSummonLevelForThePlayerFourOrThreeOnEasyForTheComputer) {
  const CapCase cases[] = {{true, 0, 0, 2}, {true, 2, 0, 4}, {true, 3, 2, 5},
                           {false, 3, 1, 4}, {false, 0, 2, 4}, {false, 3, 0, 3}};
  for (const CapCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.friendlySide << " level " << c.summonLevel << " difficulty " << c.difficulty);
    SetUpgrade(CampaignData::U_HEXMAR_SUMMON, c.summonLevel);
    CampaignData::SetDifficulty(c.difficulty);
    Hexmar* w = SpawnHexmar(c.friendlySide ? friendly : enemy, 0);
    EXPECT_EQ(w->maxMinions, c.cap);
  }
}

TEST_F(HexmarTest, ItKeepsAtMostItsCapOfMinionsAndADeadOneFreesItsPlaceNextFrame) {
  SetUpgrade(CampaignData::U_HEXMAR_SUMMON, 2);
  Hexmar* w = SpawnHexmar(friendly, 0);
  for (int i = 0; i < 6; ++i) {
    Frames(5.1);
    w->CastSummon();
  }
  Frames(1.1);
  ASSERT_EQ(static_cast<int>(w->minions.size()), 4);
  EXPECT_FALSE(w->CanSummon());
  for (Unit* m : w->minions) {
    EXPECT_NE(dynamic_cast<Minion*>(m), nullptr);
    EXPECT_EQ(m->team, friendly);
  }
  EXPECT_EQ(friendly->NumberOfUnitsOfType(Unit::MINION), 4);
  Unit* first = w->minions.front();
  first->Damage(1000, 1, nullptr, false, false);
  Frames(0.05);
  EXPECT_EQ(static_cast<int>(w->minions.size()), 3);
  EXPECT_TRUE(w->CanSummon());
}

TEST_F(HexmarTest, APooledWizardStartsWithoutTheMinionsOfItsLastLife) {
  Hexmar* w = SpawnHexmar(friendly, 0);
  Frames(5.1);
  w->CastSummon();
  Frames(1.1);
  ASSERT_EQ(w->minions.size(), 1u);
  w->Init(enemy);  // the same pooled body, now on the other side
  EXPECT_TRUE(w->minions.empty());
  EXPECT_EQ(w->maxMinions, 3);  // difficulty 0
}

TEST_F(HexmarTest, UnderTheSelectedUnitTheSummonIsReadyAfterFourSecondsTheStunStaysSix) {
  Hexmar* w = SpawnHexmar(friendly, 0);
  friendly->SetUnitSelected(w);
  w->lastSummonCast = w->lastStunCast = 0;
  Frames(4.1);
  EXPECT_FLOAT_EQ(w->SummonCooldown(), 1);
  EXPECT_LT(w->StunCooldown(), 1);
  EXPECT_NEAR(w->StunCooldown(), 4.1f / 6, 0.02f);
  friendly->SetUnitSelected(nullptr);
  EXPECT_NEAR(w->SummonCooldown(), 4.1f / 5, 0.02f);
}

TEST_F(HexmarTest, AStunIsRefusedWhileTheSummonPlaysAndTheOtherWayRound) {
  Frames(6.5);
  Hexmar* w = SpawnHexmar(friendly, 0);
  w->CastSummon();
  ASSERT_TRUE(w->IsAttacking(false));
  const float stunBefore = w->lastStunCast;
  w->CastStun();
  EXPECT_FLOAT_EQ(w->lastStunCast, stunBefore);
  EXPECT_EQ(Figure(w).AnimationName(0), "Cast-Summon");
  Frames(1.1);
  Frames(5.1);
  w->CastStun();
  ASSERT_TRUE(w->IsAttacking(false));
  const float summonBefore = w->lastSummonCast;
  EXPECT_FALSE(w->CanSummon());
  w->CastSummon();
  EXPECT_FLOAT_EQ(w->lastSummonCast, summonBefore);
  EXPECT_EQ(Figure(w).AnimationName(0), "Cast-Stun");
}

TEST_F(HexmarTest, TheComputerSummonsWheneverItCanWithOrWithoutATarget) {
  Frames(5.1);
  enemy->stance = Team::ATTACK;  // far out on the field without retreating
  Hexmar* w = SpawnHexmar(enemy, 20);
  auto* ai = dynamic_cast<HexmarAi*>(w->ai.get());
  ASSERT_NE(ai, nullptr);
  ai->Update();
  EXPECT_EQ(Figure(w).AnimationName(0), "Cast-Summon");
  // Its reach: no lane test, 0.8 of the blast's range.
  Unit* foe = Spawn(friendly, Unit::BLADEKIN, 20 - 2.3f, LANE + 1);
  EXPECT_TRUE(ai->CanAttack(foe, w));
  foe->SetPosition({20 - 2.5f, LANE, 0});
  EXPECT_FALSE(ai->CanAttack(foe, w));
  EXPECT_TRUE(ai->InAgroRange(foe, w));
}

TEST_F(HexmarTest, ADirectlyControlledWizardRunsWithLessDragAMinionIgnoresItsGuard) {
  Hexmar* w = SpawnHexmar(friendly, 0);
  Frames(2);
  friendly->SetUnitSelected(w);
  w->Run(50, 0, true);
  w->UpdateDrag();
  EXPECT_FLOAT_EQ(w->rigidbody2d->linearDrag(), 8 * 0.8f);
  Unit* m = Spawn(friendly, Unit::MINION, 3);
  Frames(1);
  m->Block();
  m->Run(50, 0, true);
  m->UpdateDrag();
  EXPECT_FLOAT_EQ(m->rigidbody2d->linearDrag(), 8);  // running drag, not the guard's 12
}

}  // namespace
}  // namespace veloria::testing
