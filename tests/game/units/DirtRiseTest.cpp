// The earth a riser breaks through: its burst of soil flies up where the riser stands, not where
// the pooled effect last rested.
#include "engine/render/ParticleSystem.h"
#include "tests/game/units/SoldierTestWorld.h"

namespace veloria::testing {
namespace {

class DirtRiseTest : public SpecialWorld {};

TEST_F(DirtRiseTest, TheSoilBurstsAtThePlaceTheEffectWasPutOnEachUse) {
  Frames(0.5);  // the pool's spare instances have sat out a few frames before the first riser
  for (const engine::Vec2 at : {engine::Vec2{7.5f, -3.1f}, engine::Vec2{-12, -4.4f}}) {
    SCOPED_TRACE(at.x);
    engine::SceneObject* dirt = AssetCache::GetEffect("DirtRise");
    ASSERT_NE(dirt, nullptr);
    dirt->SetPosition({at.x, at.y, at.y});
    Frames(0.1);
    auto* burst = dirt->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    ASSERT_GT(burst->particleCount(), 0);
    const engine::RenderBounds b = burst->Bounds();
    ASSERT_TRUE(b.valid);
    EXPECT_NEAR(b.Centre().x, at.x, 0.8f);
    EXPECT_GT(b.min.y, at.y - 0.5f);
    EXPECT_LT(b.max.y, at.y + 1.2f);
    Frames(2);  // the effect has gone back to its pool
    EXPECT_FALSE(dirt->activeSelf());
  }
}

}  // namespace
}  // namespace veloria::testing
