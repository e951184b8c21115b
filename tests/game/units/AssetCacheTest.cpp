// The pools: ten ready instances per unit kind and effect, growth, shared pools by prefabType,
// effects that come free with the unit they were attached to, and types without a template.
#include "tests/game/units/UnitTestWorld.h"

namespace veloria::testing {
namespace {

class AssetCacheTest : public UnitWorld {};

TEST_F(AssetCacheTest, TheEleventhEffectGrowsThePoolWhichThenKeepsEleven) {
  auto& pool = *AssetCache::effects.at("Blood");
  EXPECT_EQ(pool.size(), 10);
  std::vector<engine::SceneObject*> taken;
  for (int i = 0; i < 11; ++i) taken.push_back(AssetCache::GetEffect("Blood"));
  EXPECT_EQ(pool.size(), 11);
  for (auto* o : taken) o->SetActive(false);
  EXPECT_EQ(pool.size(), 11);
}

TEST_F(AssetCacheTest, AnEffectOnADeactivatedUnitIsFreeAgain) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  u->SelectedUnit();  // the ring is attached to the unit
  engine::SceneObject* ring = nullptr;
  for (auto* o : AssetCache::effects.at("UnitSelect")->pool())
    if (o->activeInHierarchy()) ring = o;
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->parent(), &u->object());
  u->Remove();
  EXPECT_FALSE(ring->activeInHierarchy());
  EXPECT_EQ(AssetCache::GetEffect("UnitSelect"), ring);  // handed out again
}

TEST_F(AssetCacheTest, TypesShareThePoolOfTheirPrefabTypeAndATypeWithoutTemplateHasNone) {
  std::vector<engine::ContentFile> files;
  files.push_back(engine::ContentFile::Parse(kTestSoldier, "units/_Test.json"));
  files.push_back(engine::ContentFile::Parse(
      R"({"inherits": "_Test", "unit": {"type": "HOPLAN_GOLD", "prefabType": "HOPLAN"}})", "units/Gold.json"));
  UnitTemplates::LoadFiles(templates, files);
  AssetCache::Init();
  ASSERT_NE(AssetCache::GetUnitPrefab(Unit::HOPLAN_GOLD), nullptr);
  EXPECT_EQ(AssetCache::units.count(Unit::HOPLAN_GOLD), 0u);  // built from HOPLAN's pool
  EXPECT_EQ(AssetCache::units.at(Unit::HOPLAN)->size(), 10);
  EXPECT_EQ(AssetCache::GetUnit(Unit::HOPLAN_GOLD), nullptr);
  EXPECT_EQ(AssetCache::GetUnitPrefab(Unit::ZOMBIE_GROLM), nullptr);
  EXPECT_EQ(Unit::GetUnitData(Unit::ZOMBIE_GROLM), nullptr);
  EXPECT_EQ(Unit::CreateUnit(Unit::ZOMBIE_GROLM), nullptr);
  // The template's values are readable without taking an instance.
  const Unit* data = Unit::GetUnitData(Unit::BLADEKIN);
  ASSERT_NE(data, nullptr);
  EXPECT_FLOAT_EQ(data->attackDamage, 50);
  EXPECT_EQ(AssetCache::units.at(Unit::BLADEKIN)->size(), 10);
}

TEST_F(AssetCacheTest, EveryEffectTheUnitRulesAskForExists) {
  for (const char* name : {"Blood", "HealTick", "HealthTick", "BlockTick", "UnitSelect", "UnitSelectLarge"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(AssetCache::GetEffectPrefab(name), nullptr);
    engine::SceneObject* e = AssetCache::GetEffect(name);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->activeInHierarchy());
  }
}

TEST_F(AssetCacheTest, BloodGoesBackToItsPoolAfterFourSeconds) {
  engine::SceneObject* blood = AssetCache::GetEffect("Blood");
  Frames(3.9);
  EXPECT_TRUE(blood->activeSelf());
  Frames(0.2);
  EXPECT_FALSE(blood->activeSelf());
  // Taken again, it plays from a random point once more and lives another 4 s.
  EXPECT_EQ(AssetCache::GetEffect("Blood"), blood);
  Frames(3.9);
  EXPECT_TRUE(blood->activeSelf());
}

}  // namespace
}  // namespace veloria::testing
