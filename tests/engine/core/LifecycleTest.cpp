// Hook order, activation in the hierarchy, destruction and scene changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Instance.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// Components write each hook they receive into this one list, and the tests compare it with the
// order they expect. The list outlives every test, so the fixture empties it during set-up, and
// tests clear it again midway to drop the calls of their own preparation. World calls the hooks in
// response to AddComponent, SetActive, Frame, Destroy and scene loads, so the list shows when each
// takes effect. The last test makes its own worlds to check which one counts as current.
std::vector<std::string> calls;

// Each entry is the name, a dot and the hook, such as "a.start". The name is read when the hook
// runs, not when the component is made, so a change made before OnCreate shows in every entry.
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

// Claims the instance on creation and has no code to release it; clearing is left to
// SingleInstance.
struct Manager : Component, SingleInstance<Manager> {
  void OnCreate() override { ClaimInstance(this); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  World world;
};
}  // namespace

// One frame of 0.02 s is exactly one physics step, so each hook of the cycle appears once.
// Creation and enabling come first, then start ahead of the step.
TEST_F(LifecycleTest, HooksRunInOrderWithStartBeforeTheFirstStepAndFrame) {
  SceneObject& o = world.CreateObject("A");
  o.AddComponent<Recorder>("a");
  world.Frame(0.02);
  world.DestroyImmediate(o);
  std::vector<std::string> expected = {"a.create", "a.enable", "a.start", "a.step",   "a.frame",
                                       "a.late",   "a.disable", "a.destroy"};
  EXPECT_EQ(calls, expected);
}

// "built" must come first: hooks that ran during AddComponent would see a half-made tree.
// Afterwards each component gets create and enable together, parent before child.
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
  // The clone is named after the last part of the template path.
  EXPECT_EQ(o->name(), "Thing(Clone)");
  std::vector<std::string> expected = {"built", "root.create", "root.enable", "child.create", "child.enable"};
  EXPECT_EQ(calls, expected);
}

// Hooks follow the combined state of the object and its ancestors, not each SetActive call: four
// calls here give a single disable and a single enable.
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
  // The child is already inactive through its parent, so this changes its own flag but calls no
  // second OnDisable.
  child.SetActive(false);
  parent.SetActive(true);  // still inactive itself
  EXPECT_FALSE(child.activeInHierarchy());
  child.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  std::vector<std::string> expected = {"c.disable", "c.enable"};
  EXPECT_EQ(calls, expected);
}

// Under an inactive parent even OnCreate is held back, so code must not count on it having run
// when AddComponent returns.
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
  // The id is kept because the object is gone after the frame and its reference may no longer be
  // used.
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
  // Drops the entries of the first load, so those found below belong to the change to "Second".
  calls.clear();
  world.LoadScene("Second");
  world.Frame(1.0 / 60);
  EXPECT_EQ(world.activeSceneName(), "Second");
  EXPECT_EQ(world.FindByName("Local"), nullptr);
  ASSERT_NE(world.FindByName("Keeper"), nullptr);
  // Searched for one by one, as the order of the other hooks around a scene change is not part of
  // this test.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "local.destroy"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "keeper.loaded:Second"), calls.end());
}

TEST_F(LifecycleTest, BackgroundLoadCompletesOnALaterFrameAndCanBeHeldBack) {
  SceneRegistry scenes;
  TemplateRegistry templates;
  world.UseRegistries(scenes, templates);
  scenes.Register("Game", [](World& w) { w.CreateObject("Battle"); });
  auto load = world.LoadSceneInBackground("Game");
  // While this is false the load stays pending however many frames pass; once it is true, a single
  // frame completes it.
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

// By default searches by name and tag, and those among children, pass over objects that are
// inactive in the hierarchy. The extra true includes them. Miner's own flag never changes here:
// switching off its parent is enough to hide it.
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
  // The upward search begins at the object itself, so Miner finds its own component.
  EXPECT_EQ(miner.GetComponentInParent<Recorder>(), miner.GetComponent<Recorder>());
}

// The current world is the newest one alive, whatever order worlds end in: a fixture's world
// may end before or after one made inside a test, and a static manager reaching for the
// current world must never get one that has gone.
// A frame pass calls each component that is live when the pass reaches it, in creation order:
// one switched on by an earlier component in the same pass runs in it, one switched off does
// not, one made during the pass waits for the next; far apart in the list or close together.
TEST_F(LifecycleTest, AFramePassSeesSwitchesMadeDuringItself) {
  struct Toggler : Component {
    std::vector<Component*> on, off;
    SceneObject* parentForNew = nullptr;
    void OnFrame() override {
      calls.push_back("toggler.frame");
      for (Component* c : on) c->SetEnabled(true);
      for (Component* c : off) c->SetEnabled(false);
      if (parentForNew) parentForNew->AddComponent<Recorder>("new");
      // Cleared after use so that later passes add no further component.
      parentForNew = nullptr;
    }
  };
  struct Quiet : Component {};  // no per-frame hooks of its own
  SceneObject& o = world.CreateObject("A");
  auto& toggler = o.AddComponent<Toggler>();
  auto& close = o.AddComponent<Recorder>("close");  // beside the toggler in the list
  // Counting the toggler as place 0, near, gone and far land at places 142, 213 and 284. At 64
  // places to a word those are words 2, 3 and 4, while close shares word 0 with the toggler.
  for (int i = 0; i < 140; ++i) o.AddComponent<Quiet>();  // the others span three words
  std::vector<Recorder*> r;
  for (const char* n : {"near", "gone", "far"}) {
    r.push_back(&o.AddComponent<Recorder>(n));
    for (int i = 0; i < 70; ++i) o.AddComponent<Quiet>();
  }
  // A frame of zero length still runs start, frame and late hooks, but no physics step falls due
  // to add entries.
  world.Frame(0.0);  // everyone starts
  close.SetEnabled(false);
  r[0]->SetEnabled(false);
  r[2]->SetEnabled(false);
  toggler.on = {&close, r[0], r[2]};
  toggler.off = {r[1]};
  toggler.parentForNew = &o;
  // Comes after the switches above, so their disable entries do not mix with those of the pass
  // under test.
  calls.clear();
  world.Frame(0.0);
  // Those switched on during the pass had started before: they run in it.
  std::vector<std::string> expected = {"toggler.frame", "close.enable", "near.enable", "far.enable",
                                       "gone.disable",  "new.create",   "new.enable",  "close.frame",
                                       "near.frame",    "far.frame"};
  // Late-frame hooks follow in the same list, so only the first ten entries are compared. The min
  // keeps the range inside the list if fewer calls were made.
  std::vector<std::string> frameCalls(calls.begin(), calls.begin() + static_cast<long>(std::min(calls.size(), expected.size())));
  EXPECT_EQ(frameCalls, expected);
  calls.clear();
  // Emptied so that this pass shows the lasting result of the last one: new now runs and gone
  // stays off.
  toggler.on.clear();
  toggler.off.clear();
  world.Frame(0.0);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "new.frame"), calls.end());
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "gone.frame"), calls.end());
}

// After many components have gone, the list is packed: the survivors keep running, in order.
TEST_F(LifecycleTest, SurvivorsRunInOrderAfterTheComponentListIsPacked) {
  // Survivors stand on both sides of 400 doomed components, so packing has to move the last one
  // forward without losing it or changing the order.
  std::vector<SceneObject*> doomed;
  SceneObject& first = world.CreateObject("First");
  first.AddComponent<Recorder>("first");
  for (int i = 0; i < 400; ++i) {
    doomed.push_back(&world.CreateObject("Doomed"));
    doomed.back()->AddComponent<Recorder>("doomed");
  }
  SceneObject& last = world.CreateObject("Last");
  last.AddComponent<Recorder>("last");
  world.Frame(0.0);
  // Destroy waits for the end of a frame, so the doomed are still in the list until the next Frame
  // finishes.
  for (SceneObject* d : doomed) world.Destroy(*d);
  world.Frame(0.0);  // the end of this frame packs the list
  calls.clear();
  world.Frame(0.0);
  // Every frame hook comes before the first late hook; the list is walked once for each kind.
  EXPECT_EQ(calls, (std::vector<std::string>{"first.frame", "last.frame", "first.late", "last.late"}));
}

TEST(WorldCurrent, IsTheNewestLiveWorldWhateverOrderWorldsEndIn) {
  // Another world may already be alive, so the tests expect a return to this value rather than to
  // null.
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
  // Here the newest ends first, so the current world must fall back to the older one that is still
  // alive.
  second.reset();
  EXPECT_EQ(World::CurrentOrNull(), first.get());
  first.reset();
  EXPECT_EQ(World::CurrentOrNull(), outside);
}
