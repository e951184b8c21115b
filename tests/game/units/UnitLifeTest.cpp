// A unit's life outside combat: what a pooled instance keeps and restores at Init, healing
// (also on the dead), poison, garrison healing, regeneration under control, stun, walls and
// the battlefield edges, removal, and the designers' "original" values restored before upgrades.
#include "tests/game/units/UnitTestWorld.h"

namespace veloria::testing {
namespace {

class UnitLifeTest : public UnitWorld {};

TEST_F(UnitLifeTest, APooledUnitKeepsWhatInitDoesNotResetAndComesBackFreeOfAReaper) {
  Unit* u = Spawn(enemy, Unit::BLADEKIN, {10, -3.5f, 0});
  u->Stun(100, false);
  u->Garrison();
  u->blockTime = 3;
  u->SetMultipliers(2, 3);
  u->slot_helm = "helm2";
  u->Poison(5);
  u->isBeingReaped = true;
  u->health = 10;
  float stunnedTill = u->timeStunnedTill;
  u->RemoveWithoutKilling();
  Unit* again = Spawn(enemy, Unit::BLADEKIN, {12, -3.5f, 0});
  ASSERT_EQ(again, u);  // the first free instance of the pool
  EXPECT_FLOAT_EQ(u->timeStunnedTill, stunnedTill);
  EXPECT_TRUE(u->isGarrisoned);
  EXPECT_FLOAT_EQ(u->blockTime, 3);
  EXPECT_FLOAT_EQ(u->healthMutliplier, 2);
  EXPECT_FLOAT_EQ(u->damageMultiplier, 3);
  EXPECT_EQ(Figure(u).Attachment("helm"), "helm2");  // the slot names survive and are put on again
  // What every life starts with.
  EXPECT_FLOAT_EQ(u->health, u->maxHealth);
  EXPECT_EQ(u->poisonPerPeriod, 0);
  EXPECT_TRUE(u->enabled());
  EXPECT_TRUE(u->collider2d->enabled());
  EXPECT_FALSE(u->isBeingReaped);  // else it would charge the enemy for its whole new life
  EXPECT_TRUE(sounds.Played("Spawn"));
}

TEST_F(UnitLifeTest, TheRemovalOfAPreviousLifeDoesNotReachTheNextOne) {
  Unit* u = Spawn(enemy, Unit::BLADEKIN, {10, -3.5f, 0});
  u->Kill(false, 1, false);
  u->Remove();  // put back early (a level clearing the field)
  Unit* again = Spawn(enemy, Unit::BLADEKIN, {10, -3.5f, 0});
  ASSERT_EQ(again, u);
  Frames(26);
  EXPECT_TRUE(u->object().activeSelf());
}

TEST_F(UnitLifeTest, HealShowsTheRequestedAmountAndDoesNothingOnTheDead) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  u->health = 90;
  u->Heal(30, false);
  EXPECT_FLOAT_EQ(u->health, 100);
  EXPECT_EQ(LastTick("HealTick"), "+30");
  // A corpse would otherwise stand up with health while it is no longer in its team.
  u->Kill(false, 1, false);
  int ticks = ActiveCount("HealTick");
  u->Heal(30, true);
  EXPECT_FLOAT_EQ(u->health, 0);
  EXPECT_TRUE(u->IsDead());
  EXPECT_EQ(ActiveCount("HealTick"), ticks);
}

TEST_F(UnitLifeTest, ANewPoisonReplacesTheRateAndKeepsTheTickClock) {
  engine::Store::Instance().SetInt("hasSeenPoison", 0);
  std::vector<std::string> tips;
  UnitServices::Get().showTipForFourSeconds = [&](const std::string& t) { tips.push_back(t); };
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  u->maxHealth = u->health = 1000;
  u->Poison(4);
  EXPECT_EQ(tips, std::vector<std::string>{"tip_poison"});
  EXPECT_EQ(engine::Store::Instance().GetInt("hasSeenPoison", 0), 1);
  Frames(2.1);  // first tick after 2 s
  EXPECT_FLOAT_EQ(u->health, 996);
  Figure(u).SetAnimation(1, "Block", true);  // a guard does not soften poison
  u->Poison(7);
  Frames(1.0);
  EXPECT_FLOAT_EQ(u->health, 996);  // the clock was not reset by the second poison
  Frames(1.1);
  EXPECT_GE(1000 - u->health, 11.0f);
  EXPECT_EQ(tips.size(), 1u);
}

TEST_F(UnitLifeTest, BehindItsWallInGarrisonAFriendlyUnitHealsEightEveryTwoSecondsAndIsCured) {
  friendly->Garrison();
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {-9, -3.5f, 0});  // wall at -8
  u->Garrison();
  u->health = 50;
  u->Poison(1);
  u->lastGarrisonHealthTime = static_cast<float>(engine::Clock::Now());
  Frames(2.1);
  // Both clocks ran out in the same step: the heal comes first and cures, so no poison tick.
  EXPECT_FLOAT_EQ(u->health, 58);
  EXPECT_EQ(u->poisonPerPeriod, 0);
  Unit* e = Spawn(enemy, Unit::BLADEKIN, {50, -3.5f, 0});  // behind the enemy wall at 48
  e->Garrison();
  e->health = 50;
  Frames(4.1);
  EXPECT_FLOAT_EQ(e->health, 50);  // the enemy never heals this way
}

TEST_F(UnitLifeTest, TheSteeredUnitRegainsTenEveryFiveSecondsOnOneSharedClock) {
  Unit* a = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  Unit* b = Spawn(friendly, Unit::BLADEKIN, {12, -3.5f, 0});
  a->health = b->health = 50;
  Frames(5.5);  // the shared clock started at 0
  EXPECT_FLOAT_EQ(a->health, 50);
  friendly->unitSelected = a;
  Frames(0.1);
  EXPECT_FLOAT_EQ(a->health, 60);
  // Switching to another unit within the period gives no extra tick.
  friendly->unitSelected = b;
  Frames(4.0);
  EXPECT_FLOAT_EQ(b->health, 50);
  Frames(1.1);
  EXPECT_FLOAT_EQ(b->health, 60);
}

TEST_F(UnitLifeTest, AStunNeverExtendsAnotherAndDropsTheUnitWhenAskedTo) {
  Unit* u = Spawn(enemy, Unit::BLADEKIN, {10, -3.5f, 0});
  u->Stun(2, true);
  EXPECT_EQ(Figure(u).AnimationName(0), "Fall");
  EXPECT_FALSE(u->CanRun());
  Frames(1);
  u->Stun(2, true);
  Frames(1.1);
  EXPECT_FALSE(u->IsStunned());
  u->Stun(2, false);
  EXPECT_TRUE(u->IsStunned());
}

TEST_F(UnitLifeTest, AUnitStaysOnTheBattlefieldAndOutsideTheEnemyWall) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  Frames(0.05);
  u->SetPosition({10, -2.0f, 0});
  u->rigidbody2d->SetVelocity({3, 4});
  u->PhysicsDragAndBounds();
  EXPECT_FLOAT_EQ(u->y(), Game::BATTLEFIELD_TOP);
  EXPECT_FLOAT_EQ(u->rigidbody2d->velocity().x, 5);  // its speed, now along the field
  EXPECT_FLOAT_EQ(u->rigidbody2d->velocity().y, 0);
  // Never within 1.2 in front of the enemy wall (at 48, facing left).
  u->SetPosition({47.5f, -3.5f, 0});
  Frames(0.03);
  EXPECT_NEAR(u->x(), 46.8f, 0.05f);
}

TEST_F(UnitLifeTest, AUnitIsPushedOutOfABarricadeToItsOwnSide) {
  Unit* barricade = Spawn(nullptr, Unit::BARRICADE, {20, -3.5f, 0});
  game->barricades.push_back(barricade);
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {19.2f, -3.5f, 0});
  Unit* e = Spawn(enemy, Unit::BLADEKIN, {20.5f, -3.0f, 0});
  Frames(0.03);
  EXPECT_NEAR(u->x(), 18.5f, 0.02f);
  EXPECT_NEAR(e->x(), 21.5f, 0.02f);
}

TEST_F(UnitLifeTest, RemoveWithoutKillingLowersThePopulationAndDeactivatesAtOnce) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {10, -3.5f, 0});
  friendly->population = 1;
  u->RemoveWithoutKilling();
  EXPECT_EQ(friendly->population, 0);
  EXPECT_FALSE(u->object().activeSelf());
  EXPECT_TRUE(u->IsDead());
}

TEST_F(UnitLifeTest, AnEnemyAtRestBehindItsWallIsPushedOutAFriendlyOneIsNot) {
  Unit* e = Spawn(enemy, Unit::BLADEKIN, {50, -3.5f, 0});
  Unit* f = Spawn(friendly, Unit::BLADEKIN, {-10, -3.5f, 0});
  Frames(0.5);
  EXPECT_LT(e->x(), 50);  // running out towards the field
  EXPECT_FLOAT_EQ(f->x(), -10);
}

// A unit type that keeps its designers' values and applies an upgrade to the friendly side.
class UpgradedUnit : public Unit {
 public:
  static inline int level = 0;
  Original<float> originalAttackDamage;
  Original<float> originalMaxHealth;
  void Init(Team* newTeam) override {
    originalAttackDamage.Restore(attackDamage);
    originalMaxHealth.Restore(maxHealth);
    Unit::Init(newTeam);
  }
  void SetSlotsFromCampaignData(UnitSkeleton*) override {
    attackDamage *= 1 + 0.3f * level;
    maxHealth *= 1 + 0.2f * level;
  }
};

TEST_F(UnitLifeTest, UpgradesStartFromTheDesignersValuesAndReachOnlyTheFriendlySide) {
  UnitClasses::Register<UpgradedUnit>("UpgradedUnit");
  engine::TemplateRegistry& registry = templates;
  std::vector<engine::ContentFile> files;
  files.push_back(engine::ContentFile::Parse(kTestSoldier, "units/_Test.json"));
  files.push_back(engine::ContentFile::Parse(
      R"({"inherits": "_Test", "class": "UpgradedUnit", "unit": {"type": "SALVEL", "prefabType": "SALVEL",
          "attackDamage": 25, "maxHealth": 100}})",
      "units/Upgraded.json"));
  UnitTemplates::LoadFiles(registry, files);
  AssetCache::Init();
  UpgradedUnit::level = 1;
  Unit* u = Spawn(friendly, Unit::SALVEL, {10, -3.5f, 0});
  EXPECT_FLOAT_EQ(u->attackDamage, 32.5f);
  EXPECT_FLOAT_EQ(u->maxHealth, 120);
  u->RemoveWithoutKilling();
  // The next life starts again from 25, not from the upgraded 32.5.
  UpgradedUnit::level = 2;
  Unit* again = Spawn(friendly, Unit::SALVEL, {10, -3.5f, 0});
  ASSERT_EQ(again, u);
  EXPECT_FLOAT_EQ(u->attackDamage, 40);
  u->RemoveWithoutKilling();
  Unit* foe = Spawn(enemy, Unit::SALVEL, {10, -3.5f, 0});
  ASSERT_EQ(foe, u);
  EXPECT_FLOAT_EQ(foe->attackDamage, 25);
  EXPECT_FLOAT_EQ(foe->health, 100);
}

}  // namespace
}  // namespace veloria::testing
