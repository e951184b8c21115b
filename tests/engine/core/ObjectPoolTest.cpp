// Pools: ten ready instances, first free one handed out, growth, never shrinking, and the
// "free as soon as it or an ancestor is inactive" rule.
#include <gtest/gtest.h>

#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"

using namespace engine;

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.UseRegistries(scenes, templates);
    templates.Register("Effects/Blood", [](SceneObject&) {});
  }
  SceneRegistry scenes;
  TemplateRegistry templates;
  World world;
};

TEST_F(ObjectPoolTest, StartsWithInactiveClonesAndGrowsByOneWhenAllAreInUse) {
  ObjectPool pool(world, *templates.Find("Effects/Blood"), 10);
  ASSERT_EQ(pool.size(), 10);
  for (auto* o : pool.pool()) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->name(), "Blood(Clone)");
  }
  std::vector<SceneObject*> taken;
  for (int i = 0; i < 11; ++i) taken.push_back(&pool.Get());
  EXPECT_EQ(pool.size(), 11);
  for (auto* o : taken) EXPECT_TRUE(o->activeInHierarchy());
  for (auto* o : taken) o->SetActive(false);
  EXPECT_EQ(pool.size(), 11);  // never shrinks
  EXPECT_EQ(&pool.Get(), taken[0]);  // the first free one in order
}

TEST_F(ObjectPoolTest, AnInstanceUnderAnInactiveObjectCountsAsFree) {
  ObjectPool pool(world, *templates.Find("Effects/Blood"), 1);
  SceneObject& unit = world.CreateObject("Unit");
  SceneObject& blood = pool.Get();
  blood.SetParent(&unit);
  unit.SetActive(false);
  SceneObject& again = pool.Get();
  EXPECT_EQ(&again, &blood);
  EXPECT_EQ(pool.size(), 1);
  EXPECT_EQ(again.parent(), &unit);  // handed out where it was, the caller moves it
}

TEST_F(ObjectPoolTest, InstancesDestroyedWithTheirSceneLeaveThePool) {
  ObjectPool pool(world, *templates.Find("Effects/Blood"), 3);
  world.DestroyImmediate(*pool.pool()[1]);
  EXPECT_EQ(pool.pool().size(), 2u);
  pool.Get();
  pool.Get();
  pool.Get();  // grows rather than handing out a destroyed one
  EXPECT_EQ(pool.pool().size(), 3u);
}

TEST_F(ObjectPoolTest, FolderListingIsStableAndPrototypesNeverTick) {
  templates.Register("Effects/Arrow", [](SceneObject&) {});
  templates.Register("Units/Miner", [](SceneObject&) {});
  auto effects = templates.ListFolder("Effects");
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0]->name, "Arrow");
  EXPECT_EQ(effects[1]->name, "Blood");
  SceneObject* proto = world.Prototype("Units/Miner");
  ASSERT_NE(proto, nullptr);
  EXPECT_EQ(proto->name(), "Miner");
  EXPECT_FALSE(proto->activeInHierarchy());
  EXPECT_EQ(world.FindByName("Miner", true), nullptr);
  EXPECT_EQ(world.Prototype("Units/Miner"), proto);
}
