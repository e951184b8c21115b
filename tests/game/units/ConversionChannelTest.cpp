// The reaper's grip: the wisp's glide, the seize, its release after 5 s or when the caster
// falls, and the mark that always goes with the wisp.
#include "game/units/ConversionChannel.h"
#include "tests/game/units/SoldierTestWorld.h"

namespace veloria::testing {
namespace {

// Casts the pooled channel effect from one soldier at another and follows it through flight,
// seizure and release. ChannelStart sets it going, the world's frames move it, and it ends by
// time, by the victim's death or by ChannelFinish. The channel's own state and the victim's reaped
// mark are checked side by side, since the mark must not outlive the channel.
class ConversionChannelTest : public SpecialWorld {
 protected:
  // Uses EXPECT because googletest's ASSERT macros return without a value and can't stand in a
  // function that returns a pointer. The null tests keep a missing effect from being dereferenced
  // here.
  ConversionChannel* Cast(Unit* caster, Unit* target) {
    engine::SceneObject* o = AssetCache::GetEffect("ConversionChannel");
    EXPECT_NE(o, nullptr);
    auto* c = o ? o->GetComponent<ConversionChannel>() : nullptr;
    EXPECT_NE(c, nullptr);
    if (c) c->ChannelStart(caster, target);
    return c;
  }
};

TEST_F(ConversionChannelTest, TheWispGlidesToTheSoldierSeizesItAndLetsGoAfterFiveSeconds) {
  Unit* caster = Spawn(enemy, Unit::BLADEKIN, 5);
  Unit* victim = Spawn(friendly, Unit::BLADEKIN, 3);
  ConversionChannel* c = Cast(caster, victim);
  EXPECT_TRUE(c->IsChanneling());
  Frames(1.0);
  EXPECT_FALSE(c->hasStartedReaping);  // about two to go at one per second
  EXPECT_LT(c->object().position().x, 5);
  Frames(2.5);
  ASSERT_TRUE(c->hasStartedReaping);
  EXPECT_TRUE(victim->IsBeingReaped());
  const float seizedAt = c->timeConverted;
  // The moment of seizure depends on the flight, so the wait is measured from timeConverted: 4.8 s
  // after it the victim is still held, 5.2 s after it is free.
  Frames(seizedAt + 4.8 - engine::Clock::Now());
  EXPECT_TRUE(victim->IsBeingReaped());
  Frames(0.4);
  EXPECT_FALSE(victim->IsBeingReaped());
  EXPECT_FALSE(c->IsChanneling());
}

TEST_F(ConversionChannelTest, AWispWhoseTargetDiesOnTheWayVanishesWithoutSeizing) {
  Unit* caster = Spawn(enemy, Unit::BLADEKIN, 5);
  Unit* victim = Spawn(friendly, Unit::BLADEKIN, 1);
  ConversionChannel* c = Cast(caster, victim);
  // The wisp has four units to cover at about one per second, so the victim dies well before it
  // arrives.
  Frames(0.5);
  victim->Damage(1000, 1, nullptr, false, false);
  Frames(0.05);
  EXPECT_FALSE(c->IsChanneling());
  EXPECT_FALSE(c->hasStartedReaping);
  EXPECT_FALSE(victim->IsBeingReaped());
}

TEST_F(ConversionChannelTest, EndingTheGripClearsTheMarkOfADeadSoldierToo) {
  Unit* caster = Spawn(enemy, Unit::BLADEKIN, 5);
  Unit* victim = Spawn(friendly, Unit::BLADEKIN, 4);
  ConversionChannel* c = Cast(caster, victim);
  // One unit of flight leaves the grip about 1.5 s old, far from its five seconds, so the release
  // below can only come from the death.
  Frames(2.5);
  ASSERT_TRUE(victim->IsBeingReaped());
  victim->Damage(1000, 1, nullptr, false, false);  // it dies seized
  ASSERT_TRUE(victim->IsDead());
  Frames(0.05);
  EXPECT_FALSE(c->IsChanneling());
  EXPECT_FALSE(victim->IsBeingReaped());
}

TEST_F(ConversionChannelTest, TheCallersFinishLetsTheSoldierGoAtOnce) {
  Unit* caster = Spawn(enemy, Unit::BLADEKIN, 5);
  Unit* victim = Spawn(friendly, Unit::BLADEKIN, 4);
  ConversionChannel* c = Cast(caster, victim);
  Frames(2.5);
  ASSERT_TRUE(victim->IsBeingReaped());
  // No frame runs before the checks, so ChannelFinish itself must clear both the mark and the
  // channel.
  c->ChannelFinish();  // the casting undead fell
  EXPECT_FALSE(victim->IsBeingReaped());
  EXPECT_FALSE(c->IsChanneling());
}

}  // namespace
}  // namespace veloria::testing
