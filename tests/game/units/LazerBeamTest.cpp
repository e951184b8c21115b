// The turret's beam: its burn ticks, its drawn and living times, a target that dies mid-beam.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundManager.h"
#include "game/units/LazerBeam.h"
#include "tests/game/units/SoldierTestWorld.h"

namespace veloria::testing {
namespace {

class LazerBeamTest : public SpecialWorld {
 protected:
  LazerBeam* Fire(Unit* target, float damagePerSecond) {
    engine::SceneObject* o = AssetCache::GetEffect("LazerBeam");
    EXPECT_NE(o, nullptr);
    auto* beam = o ? o->GetComponent<LazerBeam>() : nullptr;
    EXPECT_NE(beam, nullptr);
    if (beam) beam->Init(target, damagePerSecond, friendly);
    return beam;
  }
};

TEST_F(LazerBeamTest, EachTickPassesATenthOfTheRateToTheDamageRule) {
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, 10);
  foe->maxHealth = foe->health = 10000;
  foe->FaceDirection(-1);  // burnt from the front
  LazerBeam* beam = Fire(foe, 100);
  Frames(1.0);
  const float taken = 10000 - foe->health;
  EXPECT_GT(taken, 0);
  EXPECT_EQ(static_cast<int>(taken) % 10, 0) << taken;  // whole ticks of 10
  EXPECT_NEAR(taken, 100 * 1.0f, 20);
  EXPECT_EQ(LastTick("HealthTick"), "-10");
  (void)beam;
}

TEST_F(LazerBeamTest, ABeamIsDrawnForItsLifetimeBurnsUntilTwiceThatAndSparesADeadTarget) {
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, 10);
  foe->FaceDirection(-1);
  LazerBeam* beam = Fire(foe, 100);
  EXPECT_TRUE(beam->IsDrawn());
  Frames(0.5);
  foe->Damage(1000, 1, nullptr, false, false);  // killed by another blow
  ASSERT_TRUE(foe->IsDead());
  const float after = foe->health;
  Frames(0.9);  // 1.4 s
  EXPECT_TRUE(beam->IsDrawn());
  EXPECT_FLOAT_EQ(foe->health, after);
  Frames(0.2);  // 1.6 s
  EXPECT_FALSE(beam->IsDrawn());
  EXPECT_TRUE(beam->object().activeSelf());
  Frames(1.5);  // 3.1 s
  EXPECT_FALSE(beam->object().activeSelf());
}

TEST_F(LazerBeamTest, TheBeamSweepsAcrossTheTargetAndBurnsAboutThreeSecondsWorth) {
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, 10);
  foe->maxHealth = foe->health = 10000;
  foe->FaceDirection(-1);
  LazerBeam* beam = Fire(foe, 100);
  const engine::Vec3 start = beam->EndPoint();
  Frames(0.75);
  const engine::Vec3 middle = beam->EndPoint();
  EXPECT_NEAR(middle.x, 10, 1e-3f);  // halfway from A to B: the target itself
  EXPECT_NEAR(start.x - 10, -(beam->lazerEndpointB.x - 10), 1e-3f);
  Frames(2.4);
  EXPECT_NEAR(10000 - foe->health, 300, 30);
}

// The beam's own sources: the hum loops from the shot until the lines go out, and the crackle
// plays once near the end. (Fake clips stand in for the sound library.)
TEST_F(LazerBeamTest, TheHumLoopsWhileTheBeamIsDrawnAndTheCrackleComesOnceAtItsEnd) {
  engine::AudioDevice::Instance().Reset();
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  for (const char* name : {"BeamLoop", "BeamEnd"})
    clips.push_back(std::make_unique<engine::AudioClip>(name, 1000, std::vector<int16_t>(5000, 1000)));
  engine::ClipLibrary::Global().ReplaceSounds(std::move(clips));
  engine::SoundManager::Init();
  ASSERT_NE(engine::SoundManager::instance, nullptr);
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, 10);
  foe->maxHealth = foe->health = 10000;
  LazerBeam* beam = Fire(foe, 100);
  ASSERT_TRUE(beam->loopSource && beam->endSource);
  EXPECT_TRUE(beam->loopSource->isPlaying());
  EXPECT_TRUE(beam->loopSource->voice().loop());
  EXPECT_FALSE(beam->endSource->isPlaying());
  Frames(1.3);  // 0.2 s before the lines go out
  EXPECT_TRUE(beam->loopSource->isPlaying());
  EXPECT_TRUE(beam->endSource->isPlaying());
  Frames(0.3);
  EXPECT_FALSE(beam->IsDrawn());
  EXPECT_FALSE(beam->loopSource->isPlaying()) << "the hum stops with the lines";
  engine::ClipLibrary::Global().ReloadSounds();
  engine::AudioDevice::Instance().Reset();
}

}  // namespace
}  // namespace veloria::testing
