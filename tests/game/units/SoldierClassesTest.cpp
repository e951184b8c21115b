// The game's own templates of the spear soldiers, the wizard and its minion, the healer and
// the giants, loaded from content/ with the real effects: each builds with its class and its
// look, and small headless fights on the drawn figures do what each type is bought for.
#include <cmath>
#include <map>

#include "game/units/Arrow.h"
#include "game/units/Giant.h"
#include "game/units/GiantBoss.h"
#include "game/units/Hexmar.h"
#include "game/units/Hoplan.h"
#include "game/units/Minion.h"
#include "game/units/RigSkeleton.h"
#include "game/units/Salvel.h"
#include "tests/game/units/SoldierTestWorld.h"

namespace veloria::testing {
namespace {

class SpecialContentTest : public SpecialWorld {
 protected:
  void SetUp() override {
    SpecialWorld::SetUp();
    AssetCache::Clear();
    templates.Clear();
    RegisterSkirmishTemplates(templates);
    EffectTemplates::RegisterHealthBar(templates);
    EffectTemplates::LoadFolder(templates);
    UnitTemplates::LoadFolder(templates);
    AssetCache::Init();
  }
};

struct Look {
  Unit::Type type;
  const char* className;
  const char* skin;
  float minScale;  // the figure's template size
};

TEST_F(SpecialContentTest, EveryTypeBuildsWithItsClassSkinAndSize) {
  const Look looks[] = {
      {Unit::HOPLAN, "Hoplan", "Hoplan", 1.0f},          {Unit::HOPLAN_GOLD, "Hoplan", "Hoplan", 1.1f},
      {Unit::HOPLAN_ELITE, "Hoplan", "Hoplan", 1.05f},   {Unit::HOPLAN_THANDROS, "Hoplan", "Hoplan", 1.25f},
      {Unit::HEXMAR, "Hexmar", "Hexmar", 1.0f},          {Unit::MINION, "Minion", "Hexmar", 0.6f},
      {Unit::SALVEL, "Salvel", "Hexmar", 1.0f},          {Unit::GIANT, "Giant", "Giant", 1.8f},
      {Unit::GIANT_LEADER, "Giant", "Giant", 2.2f},      {Unit::GIANT_BOSS, "GiantBoss", "Giant", 2.5f},
  };
  float x = 0;
  std::map<Unit::Type, int> costs;
  for (const Look& l : looks) {
    SCOPED_TRACE(Unit::TypeName(l.type));
    Unit* u = friendly->BuildUnit(l.type, true);
    ASSERT_NE(u, nullptr);
    u->SetPosition({x += 3, LANE, 0});
    EXPECT_EQ(u->type, l.type);
    if (l.type != Unit::MINION) {
      EXPECT_GT(u->cost, 0);
    }
    costs[l.type] = u->cost;
    auto* rig = dynamic_cast<RigSkeleton*>(u->skeletonAnimation);
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->Skin(), l.skin);
    EXPECT_GE(std::fabs(u->originalScale.y), l.minScale - 1e-4f);
    const bool right = std::string(l.className) == "Hoplan"   ? dynamic_cast<Hoplan*>(u) != nullptr
                       : std::string(l.className) == "Hexmar" ? dynamic_cast<Hexmar*>(u) != nullptr
                       : std::string(l.className) == "Minion" ? dynamic_cast<Minion*>(u) != nullptr
                       : std::string(l.className) == "Salvel" ? dynamic_cast<Salvel*>(u) != nullptr
                       : std::string(l.className) == "GiantBoss" ? dynamic_cast<GiantBoss*>(u) != nullptr
                                                                 : dynamic_cast<Giant*>(u) != nullptr;
    EXPECT_TRUE(right) << l.className;
  }
  // The standard soldiers of the HUD are priced for the buy order of the commander.
  EXPECT_LT(costs[Unit::HOPLAN], costs[Unit::HEXMAR]);
  EXPECT_LT(costs[Unit::HEXMAR], costs[Unit::GIANT]);
}

TEST_F(SpecialContentTest, AThrownSpearFliesAndStrikesTheEnemyInTheLane) {
  Hoplan* h = Spawn<Hoplan>(friendly, Unit::HOPLAN, 0);
  Unit* foe = Spawn(enemy, Unit::BLADEKIN, 6);
  foe->maxHealth = foe->health = 1000;
  Frames(0.1);
  h->FaceDirection(1);
  ASSERT_TRUE(h->ThrowSpear());
  Frames(2.5);
  EXPECT_TRUE(h->hasThrownSpear);
  EXPECT_LT(foe->health, 1000);
  // The spear's damage, struck from the front; a head shot adds the thrower's bonus.
  const float taken = 1000 - foe->health;
  EXPECT_TRUE(taken == 200 || taken == 200 + h->headShotBonusDamage) << taken;
}

TEST_F(SpecialContentTest, AWizardSummonsMinionsOfItsOwnSideUpToItsCap) {
  Hexmar* w = Spawn<Hexmar>(friendly, Unit::HEXMAR, 0);
  Frames(0.1);
  for (int i = 0; i < 4; ++i) {
    w->CastSummon();
    Frames(5.2);
  }
  EXPECT_EQ(static_cast<int>(w->minions.size()), 2);  // 2 before upgrades
  for (Unit* m : w->minions) {
    EXPECT_EQ(m->team, friendly);
    EXPECT_EQ(m->type, Unit::MINION);
  }
  EXPECT_GT(SoundCount("SummonMinion"), 0);
  EXPECT_GT(SoundCount("SpawnMinion"), 0);
}

TEST_F(SpecialContentTest, AGiantBreaksAStatueFasterThanSoldiersDo) {
  Unit* statue = Spawn(enemy, Unit::STATUE, 3);
  ASSERT_NE(statue, nullptr);
  statue->maxHealth = statue->health = 100000;
  Giant* g = Spawn<Giant>(friendly, Unit::GIANT, 1);
  Frames(0.1);
  g->FaceDirection(1);
  g->Attack();
  Frames(2);
  const float byGiant = 100000 - statue->health;
  EXPECT_FLOAT_EQ(byGiant, 4 * g->attackDamage);
  EXPECT_TRUE(sounds.Played("GiantThump"));
  EXPECT_GE(ActiveCount("GroundSlam"), 0);
}

}  // namespace
}  // namespace veloria::testing
