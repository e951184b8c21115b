// Hook order, activation in the hierarchy, destruction and scene changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Instance.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
std::vector<std::string> calls;

struct Recorder : Component {
  std::string name;
  explicit Recorder(std::string n) : name(std::move(n)) {}
  void OnCreate() override { calls.push_back(name + ".create"); }
  void OnEnable() override { calls.push_back(name + ".enable"); }
  void OnStart() override { calls.push_back(name + ".start"); }
  void OnPhysicsStep() override { calls.push_back(name + ".step"); }
  void OnFrame() override { calls.push_back(name + ".frame"); }
  void OnLateFrame() override { calls.push_back(name + ".late"); }
  void OnDisable() override { calls.push_back(name + ".disable"); }
  void OnDestroy() override { calls.push_back(name + ".destroy"); }
  void OnSceneLoaded(const std::string& scene) override { calls.push_back(name + ".loaded:" + scene); }
};

struct Manager : Component, SingleInstance<Manager> {
  void OnCreate() override { ClaimInstance(this); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  World world;
};
}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderWithStartBeforeTheFirstStepAndFrame) {
  SceneObject& o = world.CreateObject("A");
  o.AddComponent<Recorder>("a");
  world.Frame(0.02);
  world.DestroyImmediate(o);
  std::vector<std::string> expected = {"a.create", "a.enable", "a.start", "a.step",   "a.frame",
                                       "a.late",   "a.disable", "a.destroy"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, TemplateHooksWaitUntilTheWholeTreeIsBuilt) {
  TemplateRegistry registry;
  SceneRegistry scenes;
  world.UseRegistries(scenes, registry);
  registry.Register("Units/Thing", [](SceneObject& root) {
    auto& r = root.AddComponent<Recorder>("root");
    r.name = "root";  // designer values set after AddComponent are in place before OnCreate
    SceneObject& child = root.world().CreateObject("Child", &root);
    child.AddComponent<Recorder>("child");
    calls.push_back("built");
  });
  SceneObject* o = world.Instantiate("Units/Thing");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->name(), "Thing(Clone)");
  std::vector<std::string> expected = {"built", "root.create", "root.enable", "child.create", "child.enable"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsAncestorsAndDrivesEnableDisable) {
  SceneObject& parent = world.CreateObject("P");
  SceneObject& child = world.CreateObject("C", &parent);
  child.AddComponent<Recorder>("c");
  world.Frame(1.0 / 60);
  calls.clear();

  parent.SetActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  world.Frame(1.0 / 60);  // no frame hooks while inactive
  child.SetActive(false);
  parent.SetActive(true);  // still inactive itself
  EXPECT_FALSE(child.activeInHierarchy());
  child.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  std::vector<std::string> expected = {"c.disable", "c.enable"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, ComponentsOfAnObjectBornInactiveAreCreatedOnFirstActivation) {
  SceneObject& parent = world.CreateObject("P");
  parent.SetActive(false);
  SceneObject& child = world.CreateObject("C", &parent);
  child.AddComponent<Recorder>("c");
  EXPECT_TRUE(calls.empty());
  parent.SetActive(true);
  std::vector<std::string> expected = {"c.create", "c.enable"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
  struct SelfDestroyer : Component {
    void OnFrame() override {
      world().Destroy(object());
      calls.push_back("still here");
    }
  };
  SceneObject& o = world.CreateObject("O");
  uint64_t id = o.id();
  o.AddComponent<SelfDestroyer>();
  world.Frame(1.0 / 60);
  EXPECT_EQ(calls, std::vector<std::string>{"still here"});
  EXPECT_FALSE(world.IsAlive(id));
}

TEST_F(LifecycleTest, PersistentObjectsSurviveASceneChangeAndHearOfIt) {
  SceneRegistry scenes;
  TemplateRegistry templates;
  world.UseRegistries(scenes, templates);
  scenes.Register("First", [](World& w) { w.CreateObject("Local").AddComponent<Recorder>("local"); });
  scenes.Register("Second", [](World& w) { w.CreateObject("Other"); });
  SceneObject& keeper = world.CreateObject("Keeper");
  keeper.AddComponent<Recorder>("keeper");
  keeper.MarkPersistent();
  world.LoadScene("First");
  world.Frame(1.0 / 60);
  EXPECT_NE(world.FindByName("Local"), nullptr);
  calls.clear();
  world.LoadScene("Second");
  world.Frame(1.0 / 60);
  EXPECT_EQ(world.activeSceneName(), "Second");
  EXPECT_EQ(world.FindByName("Local"), nullptr);
  ASSERT_NE(world.FindByName("Keeper"), nullptr);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "local.destroy"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "keeper.loaded:Second"), calls.end());
}

TEST_F(LifecycleTest, BackgroundLoadCompletesOnALaterFrameAndCanBeHeldBack) {
  SceneRegistry scenes;
  TemplateRegistry templates;
  world.UseRegistries(scenes, templates);
  scenes.Register("Game", [](World& w) { w.CreateObject("Battle"); });
  auto load = world.LoadSceneInBackground("Game");
  load->allowActivation = false;
  for (int i = 0; i < 5; ++i) world.Frame(1.0 / 60);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(world.FindByName("Battle"), nullptr);
  load->allowActivation = true;
  world.Frame(1.0 / 60);
  EXPECT_TRUE(load->isDone);
  EXPECT_NE(world.FindByName("Battle"), nullptr);
}

TEST_F(LifecycleTest, SingleInstanceIsClearedWhenItsObjectIsDestroyed) {
  SceneObject& o = world.CreateObject("M");
  Manager& m = o.AddComponent<Manager>();
  EXPECT_EQ(Manager::instance, &m);
  world.DestroyImmediate(o);
  EXPECT_EQ(Manager::instance, nullptr);
}

TEST_F(LifecycleTest, LookupsByNameTagPathAndComponentRespectActivity) {
  SceneObject& hud = world.CreateObject("Hud");
  SceneObject& buttons = world.CreateObject("BuildButtons", &hud);
  SceneObject& miner = world.CreateObject("Miner", &buttons);
  miner.SetTag("Panel");
  miner.AddComponent<Recorder>("m");
  EXPECT_EQ(world.FindPath("Hud/BuildButtons/Miner"), &miner);
  EXPECT_EQ(miner.Path(), "Hud/BuildButtons/Miner");
  EXPECT_EQ(world.FindWithTag("Panel"), &miner);
  EXPECT_NE(hud.GetComponentInChildren<Recorder>(), nullptr);
  buttons.SetActive(false);
  EXPECT_EQ(world.FindWithTag("Panel"), nullptr);
  EXPECT_EQ(world.FindByName("Miner"), nullptr);
  EXPECT_EQ(world.FindByName("Miner", true), &miner);
  EXPECT_EQ(hud.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(hud.GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(miner.GetComponentInParent<Recorder>(), miner.GetComponent<Recorder>());
}

// The current world is the newest one alive, whatever order worlds end in: a fixture's world
// may end before or after one made inside a test, and a static manager reaching for the
// current world must never get one that has gone.
TEST(WorldCurrent, IsTheNewestLiveWorldWhateverOrderWorldsEndIn) {
  World* outside = World::CurrentOrNull();
  auto first = std::make_unique<World>();
  auto second = std::make_unique<World>();
  EXPECT_EQ(World::CurrentOrNull(), second.get());
  first.reset();  // the older one ends first
  EXPECT_EQ(World::CurrentOrNull(), second.get());
  second.reset();
  EXPECT_EQ(World::CurrentOrNull(), outside);

  first = std::make_unique<World>();
  second = std::make_unique<World>();
  second.reset();
  EXPECT_EQ(World::CurrentOrNull(), first.get());
  first.reset();
  EXPECT_EQ(World::CurrentOrNull(), outside);
}
