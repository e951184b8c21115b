// Buttons, toggles and their groups, driven by injected fingers through whole frames.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using uitest::UiWorld;

namespace {
// Takes the middle of the rectangle the layout works out, so a touch aimed here follows the
// anchors and the window size instead of fixed pixels.
Vec2 Centre(const SceneObject& o) {
  UiRect r;
  UiLayout::ScreenRect(o, r);
  return r.centre();
}
}  // namespace

TEST(ButtonTest, ClickFiresOnReleaseOverTheButtonOnlyWhileInteractable) {
  UiWorld ui(1280, 720);
  auto& o = ui.Box("Attack", {0.5f, 0.5f}, {0, 0}, {200, 200});
  auto& button = o.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  const Vec2 c = Centre(o);

  // A tap runs three frames: press, release and one without input. The last lets the ended touch
  // leave before finger 1 is used again.
  ui.Tap(c);
  EXPECT_EQ(clicks, 1);

  // Pressed, slid off and released elsewhere: no click.
  ui.Down(c);
  // This point lies near a corner of the screen, far from the button in the middle, so the release
  // happens outside even though the press began inside.
  ui.Move({10, 10});
  ui.Up({10, 10});
  ui.Frame();
  EXPECT_EQ(clicks, 1);

  // The listener stays registered, so an unchanged count shows that the button itself refuses the
  // tap.
  button.SetInteractable(false);
  ui.Tap(c);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.state(), SelectionState::DISABLED);

  // Replacing the listeners drops the old ones.
  button.SetInteractable(true);
  int other = 0;
  // After this call a tap must reach only the new listener: the old count stays at 1 and the new
  // one goes to 1.
  button.onClick.SetListener([&] { ++other; });
  ui.Tap(c);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 1);
}

TEST(ButtonTest, HeldStateReadsAsAnimatorStatePressedUntilTheFingerLeavesOrLifts) {
  UiWorld ui(1920, 1080);
  auto& o = ui.Box("AttackButton", {0, 0}, {300, 300}, {200, 200});
  o.AddComponent<Button>();
  // Nothing connects the animator to the button by hand; sharing one object has to be enough for
  // the state to show.
  auto& animator = o.AddComponent<Animator>();
  const Vec2 c = Centre(o);
  ui.Frame();
  EXPECT_EQ(animator.CurrentStateName(), "Normal");
  ui.Down(c, 4);
  EXPECT_EQ(animator.CurrentStateName(), "Pressed");
  // These frames inject no touch event, so a finger that sends nothing new must still count as
  // held.
  for (int i = 0; i < 3; ++i) ui.Frame();  // held still
  EXPECT_EQ(animator.CurrentStateName(), "Pressed");
  ui.Move({c.x + 500, c.y}, 4);  // slid off the button
  EXPECT_NE(animator.CurrentStateName(), "Pressed");
  // The finger was never lifted, so coming back resumes the same press without a second touch
  // down.
  ui.Move(c, 4);  // and back on
  EXPECT_EQ(animator.CurrentStateName(), "Pressed");
  ui.Up(c, 4);
  EXPECT_EQ(animator.CurrentStateName(), "Normal");
}

TEST(ButtonTest, TwoFingersPressTwoButtonsAtOnce) {
  UiWorld ui(1280, 720);
  auto& a = ui.Box("Attack", {1, 0}, {-300, 100}, {150, 150});
  auto& b = ui.Box("Block", {1, 0}, {-100, 100}, {150, 150});
  auto& attack = a.AddComponent<Button>();
  auto& block = b.AddComponent<Button>();
  // Both touches are injected between one BeginFrame and one world frame, so they arrive together.
  // Calling Down twice would spread them over two frames.
  Input::BeginFrame();
  Input::InjectTouch(1, TouchAction::DOWN, Centre(a));
  Input::InjectTouch(2, TouchAction::DOWN, Centre(b));
  ui.world.Frame(1 / 60.0);
  EXPECT_TRUE(attack.IsPressed());
  EXPECT_TRUE(block.IsPressed());
  // Finger 2 sends no event in this frame, so its button must stay pressed while the other lets
  // go.
  ui.Up(Centre(a), 1);
  EXPECT_FALSE(attack.IsPressed());
  EXPECT_TRUE(block.IsPressed());
}

TEST(PointerEventsTest, ImagesReportDownAndUpToTheirListeners) {
  UiWorld ui(1280, 720);
  auto& inset = ui.Box("ArrowCam", {1, 1}, {-200, -150}, {300, 200});
  auto& events = inset.AddComponent<PointerEvents>();
  std::vector<std::string> seen;
  events.onPointerDown.AddListener([&](const PointerEventData& e) { seen.push_back("down" + std::to_string(e.fingerId)); });
  events.onPointerUp.AddListener([&](const PointerEventData& e) { seen.push_back("up" + std::to_string(e.fingerId)); });
  ui.Tap(Centre(inset), 7);
  EXPECT_EQ(seen, (std::vector<std::string>{"down7", "up7"}));
}

TEST(ToggleTest, StanceTogglesInAGroupAreExclusiveAndTellTheirListeners) {
  UiWorld ui(1280, 720);
  auto& groupObject = ui.world.CreateObject("Stances", &ui.canvas->object());
  groupObject.AddComponent<RectTransform>().Stretch();
  auto& group = groupObject.AddComponent<ToggleGroup>();
  std::vector<std::string> log;
  Toggle* toggles[3];
  const char* names[3] = {"Attack", "Defend", "Garrison"};
  for (int i = 0; i < 3; ++i) {
    auto& o = ui.Box(names[i], {0, 1}, {100.0f + 200 * i, -100}, {150, 150}, &groupObject);
    auto& check = ui.world.CreateObject("Check", &o);
    toggles[i] = &o.AddComponent<Toggle>();
    toggles[i]->checkmark = &check;
    // Set before the listener is added and without notifying, so the log starts empty with only
    // the middle toggle on.
    toggles[i]->SetIsOnWithoutNotify(i == 1);
    toggles[i]->SetGroup(&group);
    // The listener runs long after this pass of the loop, so it captures its own copy of the name
    // and refers only to the log, which outlives it.
    std::string n = names[i];
    toggles[i]->onValueChanged.AddListener([&log, n](bool on) { log.push_back(n + (on ? "+" : "-")); });
  }
  ui.Frame();
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_TRUE(toggles[1]->checkmark->activeSelf());
  EXPECT_FALSE(toggles[0]->checkmark->activeSelf());

  ui.Tap(Centre(toggles[0]->object()));
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_FALSE(toggles[1]->isOn());
  EXPECT_EQ(group.ActiveToggle(), toggles[0]);
  // The order matters too: the toggle that goes off reports before the one that comes on.
  EXPECT_EQ(log, (std::vector<std::string>{"Defend-", "Attack+"}));

  // Tapping the toggle that is on keeps it on: the group always has a stance.
  log.clear();
  ui.Tap(Centre(toggles[0]->object()));
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_TRUE(log.empty());

  // A group that allows switching off lets the last one go; a lone toggle just flips.
  group.allowSwitchOff = true;
  ui.Tap(Centre(toggles[0]->object()));
  EXPECT_FALSE(group.AnyTogglesOn());

  // The group is empty by now, so only the toggle's own flag can keep this tap from switching it
  // on.
  toggles[2]->SetInteractable(false);
  ui.Tap(Centre(toggles[2]->object()));
  EXPECT_FALSE(toggles[2]->isOn());
}

TEST(ButtonTest, AButtonHiddenWhileHeldNeitherClicksNorStaysPressed) {
  UiWorld ui(1280, 720);
  auto& panel = ui.world.CreateObject("Controls", &ui.canvas->object());
  panel.AddComponent<RectTransform>().Stretch();
  auto& o = ui.Box("Attack", {0.5f, 0.5f}, {0, 0}, {200, 200}, &panel);
  auto& button = o.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  const Vec2 c = Centre(o);
  ui.Down(c);
  EXPECT_TRUE(button.IsPressed());
  // The parent is hidden, not the button itself, while the finger is still down. The release that
  // follows lands on the old spot and must not count.
  panel.SetActive(false);  // the soldier was deselected: the panel goes
  ui.Frame();
  ui.Up(c);
  EXPECT_EQ(clicks, 0);
  panel.SetActive(true);
  ui.Frame();
  EXPECT_FALSE(button.IsPressed());
  ui.Tap(c);
  EXPECT_EQ(clicks, 1);
}
