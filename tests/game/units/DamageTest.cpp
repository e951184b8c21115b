// The damage rules: every factor in its order, the number shown before the victim's own
// toughness, the statue and barricade exceptions, unguarded poison and a dead victim.
#include "tests/game/units/UnitTestWorld.h"

namespace veloria::testing {
namespace {

class DamageTest : public UnitWorld {};

struct DamageCase {
  const char* name;
  bool friendlyVictim;
  Unit::Type victimType;
  bool guarding;
  bool fromBehind;
  bool inflictorSelected;
  bool blockable;
  float expectedLoss;
  const char* shown;
};

TEST_F(DamageTest, EveryFactorAppliesInOrderAndTheNumberIsTakenBeforeToughness) {
  const DamageCase cases[] = {
      // 100 x 1.5 (difficulty) x 0.3 (guard) x 2 (behind) = 90.
      {"guarded friendly from behind", true, Unit::BLADEKIN, true, true, false, true, 90, "-90"},
      {"plain friendly blow", true, Unit::BLADEKIN, false, false, false, true, 150, "-150"},
      // A statue struck from behind takes no double damage.
      {"statue from behind", true, Unit::STATUE, false, true, false, true, 150, "-150"},
      // The poison kind of blow is not reduced by a guard.
      {"unblockable on a guard", true, Unit::BLADEKIN, true, false, false, false, 150, "-150"},
      // Enemy victim: shown 100 x 2 (the striker is steered), health loss / difficulty health 2.
      {"enemy struck by the selected unit", false, Unit::BLADEKIN, false, false, true, true, 100, "-200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game->difficultyModifers.damage = 1.5f;
    game->difficultyModifers.health = 2.0f;
    Team* victimTeam = c.friendlyVictim ? friendly : enemy;
    Team* strikerTeam = c.friendlyVictim ? enemy : friendly;
    Unit* victim = Spawn(victimTeam, c.victimType, {10, -3.5f, 0});
    victim->maxHealth = victim->health = 1000;
    victim->directionFacing = 1;
    Unit* striker = Spawn(strikerTeam, Unit::BLADEKIN, {c.fromBehind ? 9.0f : 11.0f, -3.5f, 0});
    if (c.guarding) Figure(victim).SetAnimation(1, "Block", true);
    if (c.inflictorSelected) strikerTeam->unitSelected = striker;
    victim->Damage(100, c.fromBehind ? 1.0f : -1.0f, striker, false, c.blockable);
    EXPECT_FLOAT_EQ(1000 - victim->health, c.expectedLoss);
    EXPECT_EQ(LastTick("HealthTick"), c.shown);
    strikerTeam->unitSelected = nullptr;
    victim->RemoveWithoutKilling();
    striker->RemoveWithoutKilling();
    for (auto* o : AssetCache::effects.at("HealthTick")->pool()) o->SetActive(false);
  }
}

TEST_F(DamageTest, ABarricadeTakesNoDirectControlBonusAndNeedsNoTeam) {
  Unit* barricade = Spawn(nullptr, Unit::BARRICADE, {20, -3.5f, 0});
  barricade->maxHealth = barricade->health = 1000;
  Unit* striker = Spawn(friendly, Unit::BLADEKIN, {21, -3.6f, 0});
  friendly->unitSelected = striker;
  barricade->directionFacing = 1;
  barricade->Damage(100, -1, striker, false, true);
  EXPECT_FLOAT_EQ(barricade->health, 900);
  EXPECT_EQ(LastTick("HealthTick"), "-100");
  // Without a team the blow only marks the barricade's own clock.
  EXPECT_FLOAT_EQ(barricade->lastDamagedTime, static_cast<float>(engine::Clock::Now()));
  EXPECT_TRUE(sounds.Played("ImpactStone"));
  EXPECT_FALSE(sounds.Played("ImpactFlesh"));
}

TEST_F(DamageTest, ADeadVictimPlaysNoSoundAndShowsNoNumber) {
  Unit* victim = Spawn(enemy, Unit::BLADEKIN, {10, -3.5f, 0});
  Unit* striker = Spawn(friendly, Unit::BLADEKIN, {9, -3.5f, 0});
  victim->Damage(500, 1, striker, false, true);
  ASSERT_TRUE(victim->IsDead());
  int ticks = ActiveCount("HealthTick");
  sounds.calls.clear();
  victim->Damage(50, 1, striker, false, true);
  EXPECT_TRUE(sounds.calls.empty());
  EXPECT_EQ(ActiveCount("HealthTick"), ticks);
  EXPECT_FLOAT_EQ(victim->health, 0);
}

TEST_F(DamageTest, ALethalBlowRemovesTheUnitFromItsTeamAndReturnsItToThePoolAfter25Seconds) {
  Unit* victim = Spawn(enemy, Unit::BLADEKIN, {10, -3.5f, 0});
  Unit* striker = Spawn(friendly, Unit::BLADEKIN, {9, -3.5f, 0});
  victim->Damage(500, 1, striker, false, true);
  EXPECT_EQ(std::count(enemy->units.begin(), enemy->units.end(), victim), 0);
  EXPECT_FALSE(victim->enabled());
  EXPECT_EQ(Figure(victim).AnimationName(0), "Death1");
  EXPECT_TRUE(sounds.Played("Death"));
  Frames(24.5);
  EXPECT_TRUE(victim->object().activeSelf());
  EXPECT_EQ(Figure(victim).Attachment("Swoosh"), "");  // the weapon trail went after 0.5 s
  Frames(1.0);
  EXPECT_FALSE(victim->object().activeSelf());
  // Back in its pool: the next build of the type may hand out this very instance.
  bool inPool = false;
  for (auto* o : AssetCache::units.at(Unit::BLADEKIN)->pool()) inPool |= o == &victim->object();
  EXPECT_TRUE(inPool);
}

struct DeathCase {
  const char* name;
  bool headShot;
  bool spear;
  bool fromBehind;
  const char* animation;
};

TEST_F(DamageTest, HeadShotDeathsFollowTheSideOfTheBlow) {
  const DeathCase cases[] = {
      {"plain", false, false, false, "Death1"},
      {"head shot from the front", true, false, false, "Death-Headshot"},
      {"head shot from behind", true, false, true, "Death-Headshot-Forward"},
      {"spear from behind", true, true, true, "Death-Headshot-Forward-Spear"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = Spawn(enemy, Unit::BLADEKIN, {10, -3.5f, 0});
    u->directionFacing = -1;
    u->Kill(c.headShot, c.fromBehind ? -1 : 1, c.spear);
    EXPECT_EQ(Figure(u).AnimationName(0), c.animation);
  }
  // A spear head shot from the front picks among the spear deaths.
  Unit* u = Spawn(enemy, Unit::BLADEKIN, {10, -3.5f, 0});
  u->directionFacing = -1;
  u->Kill(true, 1, true);
  std::string a = Figure(u).AnimationName(0);
  EXPECT_TRUE(a == "Death-Headshot-Hoplan-Spear" || a == "Death-Headshot-Spear") << a;
}

TEST_F(DamageTest, ASpearHeadShotNeedsAHoplanStriker) {
  Unit* victim = Spawn(enemy, Unit::BLADEKIN, {10, -3.5f, 0});
  victim->directionFacing = -1;
  Unit* spear = Spawn(friendly, Unit::HOPLAN, {9, -3.5f, 0});
  victim->Damage(500, 1, spear, true, false);
  std::string a = Figure(victim).AnimationName(0);
  EXPECT_TRUE(a == "Death-Headshot-Hoplan-Spear" || a == "Death-Headshot-Spear") << a;
}

}  // namespace
}  // namespace veloria::testing
