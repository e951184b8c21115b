// The spear soldier: its armory upgrades, the shield's block chance, the one spear throw and
// the ways it gets its spear back, and the computer's armed throw.
#include <cmath>

#include "game/ai/HoplanAi.h"
#include "game/units/Arrow.h"
#include "game/units/Hoplan.h"
#include "game/units/SpearUpgradePicker.h"
#include "tests/game/units/SoldierTestWorld.h"

namespace veloria::testing {
namespace {

class HoplanTest : public SpecialWorld {
 protected:
  // The float x is the only free coordinate, so the helpers put every Hoplan on the fixture's own
  // lane; tests that need another height move the unit afterwards.
  Hoplan* SpawnHoplan(Team* team, float x, Unit::Type type = Unit::HOPLAN) { return Spawn<Hoplan>(team, type, x); }
  // The active spear in flight (or stuck), if any.
  Arrow* FlyingSpear() {
    // The first active object of the pool is returned, so the helper can tell one spear from
    // another only while a single one is active. A test that throws twice has to switch the first
    // spear off before it asks again.
    for (auto* o : AssetCache::effects.at("Spear")->pool())
      if (o->activeInHierarchy()) return o->GetComponent<Arrow>();
    return nullptr;
  }
  // Throws and plays on past the strike (0.5 s) and the sword draw (0.37 s later).
  void ThrowAndDrawSword(Hoplan* h) {
    // ASSERT_TRUE leaves only this helper. A refused throw fails the test, but the caller still
    // runs on with an armed Hoplan, so look at this failure first when several are reported.
    ASSERT_TRUE(h->ThrowSpear());
    Frames(1.0);
  }
};

TEST_F(HoplanTest, ShieldHelmetAndSpearLevelsRaiseHealthBlockChanceAndDamageOfTheFriendlySideOnly) {
  SetUpgrade(CampaignData::U_HOPLAN_SHIELD, 2);
  SetUpgrade(CampaignData::U_HOPLAN_HELMET, 1);
  SetUpgrade(CampaignData::U_HOPLAN_SPEAR, 1);
  Hoplan* h = SpawnHoplan(friendly, 0);
  // Shield level 2 and helmet level 1 together lift 200 to 320. The checks after the second Init
  // use the same 320, so health built up twice would show there.
  EXPECT_FLOAT_EQ(h->maxHealth, 1.6f * 200);
  EXPECT_FLOAT_EQ(h->health, h->maxHealth);
  // Two shield levels at 0.1 each, on top of the base 0.25, give 0.45.
  EXPECT_NEAR(h->hoplanBlockChance, 0.25f + 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(h->attackDamage, 36);  // floor(30 x 1.2)
  EXPECT_EQ(Figure(h).Attachment(Unit::SLOT_WEAPON), "spear1");
  EXPECT_EQ(Figure(h).Attachment(Unit::SLOT_HELMET), "helm1");
  // The shield is drawn in the slot named for arrows, and the digit at the end of each attachment
  // name is the upgrade level: spear and helmet 1, shield 2.
  EXPECT_EQ(Figure(h).Attachment(Unit::SLOT_ARROW), "shield2");
  EXPECT_NE(dynamic_cast<HoplanAi*>(h->ai.get()), nullptr);

  h->Init(friendly);  // built again from the pool: the upgrades are applied afresh, not twice
  EXPECT_FLOAT_EQ(h->maxHealth, 320);
  EXPECT_NEAR(h->hoplanBlockChance, 0.45f, 1e-6f);
  // Changing sides must also take the upgrades away. The body still held 320 health, 36 damage and
  // 0.45 block chance a moment ago, and each has to return to its base value.
  h->Init(enemy);
  EXPECT_FLOAT_EQ(h->maxHealth, 200);
  EXPECT_FLOAT_EQ(h->attackDamage, 30);
  EXPECT_FLOAT_EQ(h->hoplanBlockChance, 0.25f);
}

TEST_F(HoplanTest, EachShieldLevelAddsATenthToTheBlockChance) {
  for (int level = 0; level <= 3; ++level) {
    SetUpgrade(CampaignData::U_HOPLAN_SHIELD, level);
    // Upgrades are applied when a Hoplan is built, so each level needs a new spawn after
    // SetUpgrade; a Hoplan already standing would not test the new level.
    Hoplan* h = SpawnHoplan(friendly, static_cast<float>(level));
    EXPECT_NEAR(h->hoplanBlockChance, 0.25f + 0.1f * level, 1e-6f) << "shield level " << level;
  }
}

TEST_F(HoplanTest, ABlockedHitDealsNothingAndShowsBlockAnUnblockableHitIsNeverBlocked) {
  Hoplan* h = SpawnHoplan(friendly, 0);
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, 1);
  // A chance of 1 takes the random draw out of the test; at the usual 0.25 the result would change
  // with the seed.
  h->hoplanBlockChance = 1;  // every blockable blow turns on the shield
  h->Damage(50, -1, foe, false, true);
  EXPECT_FLOAT_EQ(h->health, 200);
  EXPECT_EQ(LastTick("BlockTick"), "Block");
  ASSERT_TRUE(sounds.Played("ImpactShield"));
  // This loop would pass without checking anything if no such sound had been played, which is why
  // the ASSERT above comes first.
  for (const auto& c : sounds.calls)
    if (c.sound == "ImpactShield") {
      EXPECT_FLOAT_EQ(c.volume, 0.4f);
      EXPECT_TRUE(c.onlyIfOnScreen);
      EXPECT_EQ(c.priority, 253);
      EXPECT_EQ(c.group, SoundHooks::MIXER_GROUP::DUCK3);
    }
  // The block chance is still 1 here, yet the full 50 goes through, 200 to 150: with the last
  // argument false the shield is not asked.
  h->Damage(50, -1, nullptr, false, false);  // poison, beams without a shield side...
  EXPECT_FLOAT_EQ(h->health, 150);
  h->hoplanBlockChance = 0;
  // The same blow as the first one, now with no chance to block, takes the health from 150 to 100.
  // This shows that the shield alone stopped it before.
  h->Damage(50, -1, foe, false, true);
  EXPECT_FLOAT_EQ(h->health, 100);
}

TEST_F(HoplanTest, ASecondThrowBeforeRearmingFailsAndTheSwordReachesLess) {
  Hoplan* h = SpawnHoplan(friendly, 0);
  ThrowAndDrawSword(h);
  EXPECT_TRUE(h->hasThrownSpear);
  EXPECT_FLOAT_EQ(h->attackRangeMultiplier, 0.85f);
  EXPECT_EQ(Figure(h).Attachment(Unit::SLOT_WEAPON), "sword");
  // The name of the spear is kept while the sword is in hand, so that rearming can put the same
  // attachment back.
  EXPECT_EQ(h->spearToReattach, "spear0");
  EXPECT_GT(friendly->lastProjectileLaunchTime, 0);
  EXPECT_EQ(ActiveCount("Spear"), 1);
  // A refused throw must also leave the figure alone, so both the return value and the throwing
  // state are checked.
  EXPECT_FALSE(h->ThrowSpear());
  EXPECT_FALSE(h->IsThrowingSpear());
}

TEST_F(HoplanTest, TheSpearCarriesItsDamageDoubledWhenTheHoplanIsTheTeamsSelectedUnit) {
  SetUpgrade(CampaignData::U_HOPLAN_SPEAR, 2);
  Hoplan* computer = SpawnHoplan(enemy, 30);
  ASSERT_TRUE(computer->ThrowSpear());
  // The spear leaves the hand at 0.5 s, so 0.55 s is just late enough for it to exist and early
  // enough to find it still active.
  Frames(0.55);
  Arrow* spear = FlyingSpear();
  ASSERT_NE(spear, nullptr);
  // The spear level is 2 here, but the throw carries a plain 200, and the selected player's 400
  // below is exactly twice that. The level shows on the model and does not add to the thrown
  // damage.
  EXPECT_FLOAT_EQ(spear->damage, 200);
  EXPECT_EQ(spear->team, enemy);
  EXPECT_FLOAT_EQ(spear->launchY, LANE);
  // The model shows the armory's spear level whichever side threw it.
  auto* picker = spear->GetComponent<SpearUpgradePicker>();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->spears[2]->activeSelf());
  EXPECT_FALSE(picker->spears[0]->activeSelf());
  // Without this the next FlyingSpear call could return the computer's spear, and the damage and
  // inflictor checks below would read the wrong one.
  spear->SetInActive();

  Hoplan* player = SpawnHoplan(friendly, 0);
  friendly->SetUnitSelected(player);
  ASSERT_TRUE(player->ThrowSpear());
  Frames(0.55);
  spear = FlyingSpear();
  ASSERT_NE(spear, nullptr);
  EXPECT_FLOAT_EQ(spear->damage, 400);
  EXPECT_EQ(spear->inflictor, player);
}

TEST_F(HoplanTest, OnlyTheGoldenHoplanRearmsOnTheFieldAnyHoplanRearmsBehindItsWall) {
  Hoplan* plain = SpawnHoplan(friendly, 0);
  Hoplan* golden = SpawnHoplan(friendly, 2, Unit::HOPLAN_GOLD);
  ThrowAndDrawSword(plain);
  ThrowAndDrawSword(golden);
  // The golden Hoplan's throw was called 10 s before the end of these frames, but the spear left
  // its hand 0.5 s later, so only 9.5 s have passed since then. The next 1.5 s bring that to 11.
  Frames(9);
  EXPECT_TRUE(golden->hasThrownSpear);  // not yet 10 s
  Frames(1.5);
  EXPECT_FALSE(golden->hasThrownSpear);
  EXPECT_EQ(Figure(golden).Attachment(Unit::SLOT_WEAPON), "spear0");
  EXPECT_FLOAT_EQ(golden->attackRangeMultiplier, 1);
  // By now the plain Hoplan's throw is more than 20 s old, twice the golden one's wait, so time
  // alone does not rearm it.
  Frames(10);
  EXPECT_TRUE(plain->hasThrownSpear);

  plain->SetPosition({-9, LANE, 0});  // back in its castle
  plain->Garrison();                  // it stays there
  Frames(0.1);
  EXPECT_FALSE(plain->hasThrownSpear);
  EXPECT_EQ(Figure(plain).Attachment(Unit::SLOT_WEAPON), "spear0");
  EXPECT_TRUE(plain->ThrowSpear());
}

TEST_F(HoplanTest, TheTournamentsHoplanAvatarRearmsAfterTenSecondsOnTheFriendlySideOnly) {
  UseTournamentAvatar(Unit::HOPLAN);
  Hoplan* mine = SpawnHoplan(friendly, 0);
  Hoplan* theirs = SpawnHoplan(enemy, 30);
  ThrowAndDrawSword(mine);
  ThrowAndDrawSword(theirs);
  Frames(10.5);
  EXPECT_FALSE(mine->hasThrownSpear);
  // The second helper call ran 1 s after the first, so this spear has been gone for 11 s. The wait
  // is over for both Hoplans, and only the side makes the difference.
  EXPECT_TRUE(theirs->hasThrownSpear);
}

TEST_F(HoplanTest, TheComputerThrowsOnlyWhenArmedAndThenOnce) {
  Hoplan* h = SpawnHoplan(enemy, 20);
  Unit* target = Spawn(friendly, Unit::BLADEKIN, 15);  // 5 ahead, same lane
  auto* ai = static_cast<HoplanAi*>(h->ai.get());
  ai->target = target;
  ai->Update();
  EXPECT_FALSE(h->IsThrowingSpear());
  ai->EnableASingleSpearThrow();
  // The target is set again before each Update, so that no step depends on what the previous one
  // left in the field.
  ai->target = target;
  ai->Update();
  EXPECT_TRUE(h->IsThrowingSpear());
  // The permission is used up as the throw starts, not when the spear leaves, so a further Update
  // during the animation finds it gone.
  EXPECT_FALSE(ai->canThrowASpear);
  Frames(1.0);
  EXPECT_TRUE(h->hasThrownSpear);
  // Too close (under 3) or off the lane: no throw even when armed.
  h->Rearm();
  ai->canThrowASpear = true;
  target->SetPosition({18, LANE, 0});
  ai->target = target;
  ai->Update();
  EXPECT_FALSE(h->IsThrowingSpear()) << Figure(h).AnimationName(0);
  // Clearing the track removes any move begun against the close target, so that a busy figure
  // cannot be the reason why the next throw does not come.
  Figure(h).ClearTrack(0);
  // The place is taken from where the Hoplan stands now, as it may have moved: the distance of 5
  // is good for a throw, and only the 0.6 off the lane forbids it.
  target->SetPosition({h->x() - 5, h->y() + 0.6f, 0});
  ai->target = target;
  ai->Update();
  EXPECT_FALSE(h->IsThrowingSpear());
  // A throw that was not made keeps the permission for a later, better moment.
  EXPECT_TRUE(ai->canThrowASpear);
}

TEST_F(HoplanTest, RunningItRaisesItsShieldExceptAgainstArchersAndGiants) {
  Hoplan* h = SpawnHoplan(friendly, 0);
  Unit* archer = Spawn(enemy, Unit::ARCHER, 3);
  Unit* sword = Spawn(enemy, Unit::BLADEKIN, 3.5f);
  auto* ai = static_cast<HoplanAi*>(h->ai.get());
  Frames(1);  // the guard of the first half second has dropped
  // UpdateBlock is called by itself here, without the movement that would start the run, so the
  // running animation is set by hand.
  ASSERT_TRUE(Figure(h).SetAnimation(0, "Run", true));
  ai->target = archer;
  ai->UpdateBlock();
  EXPECT_FALSE(h->IsBlocking());
  ai->target = sword;
  ai->UpdateBlock();
  EXPECT_TRUE(h->IsBlocking());
}

TEST_F(HoplanTest, MadnessHardensThePlayersBlowsSpeedsEverySwingAndShowsItsHaze) {
  auto& spell = world.CreateObject("Madness").AddComponent<TestSpell<HoplanMadnessValues>>();
  spell.hoplanDamageIncrease = 1.5f;
  spell.hoplanAttackSpeedIncrease = 2;
  // Both teams get the same spell object, so any difference between the two Hoplans' blows comes
  // from their side and not from the spell's values.
  friendly->spells[Hoplan::MADNESS_ITEM] = &spell;
  enemy->spells[Hoplan::MADNESS_ITEM] = &spell;
  Hoplan* mine = SpawnHoplan(friendly, 0);
  Hoplan* theirs = SpawnHoplan(enemy, 1);
  // The haze is switched during the frame, not when the spell is added or erased, so a short run
  // must come before each check.
  Frames(0.1);
  EXPECT_TRUE(mine->madnessEffect->activeSelf());
  // With the base chance of 0.25 either blow could be blocked and the health checks would fail at
  // random.
  theirs->hoplanBlockChance = 0;
  mine->hoplanBlockChance = 0;
  mine->Hit();
  EXPECT_FLOAT_EQ(theirs->health, 200 - 45);  // 30 x 1.5
  theirs->Hit();
  EXPECT_FLOAT_EQ(mine->health, 200 - 30);    // the computer's side strikes as ever
  Frames(1);
  mine->Attack();
  EXPECT_FLOAT_EQ(Figure(mine).TimeScale(0), 2);
  friendly->spells.erase(Hoplan::MADNESS_ITEM);
  Frames(0.1);
  EXPECT_FALSE(mine->madnessEffect->activeSelf());
  mine->Damage(1000, -1, nullptr, false, false);
  EXPECT_FALSE(mine->madnessEffect->activeSelf());
}

}  // namespace
}  // namespace veloria::testing
