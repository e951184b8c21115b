// Menus by keyboard: the arrows move to the nearest button that way, Tab walks the buttons in
// reading order, Enter presses the focused one, Escape the screen's back button; a dialog
// keeps the focus inside it; a HUD can opt out; the mouse drops the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyboardScope.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using uitest::UiWorld;

namespace {

// Three buttons across the top row, two below (the right-hand one disabled), and a back
// button; each press is written down by name.
struct Menu : UiWorld {
  std::vector<std::string> pressed;
  std::vector<Button*> buttons;

  Menu() {
    const struct {
      const char* name;
      Vec2 at;
    } layout[] = {{"A", {-400, 200}}, {"B", {0, 200}}, {"C", {400, 200}}, {"D", {-400, -100}}, {"E", {400, -100}}};
    for (const auto& l : layout) buttons.push_back(&Add(canvas->object(), l.name, l.at));
    buttons[4]->SetInteractable(false);
    Button& back = Add(canvas->object(), "Back", {-800, 450});
    back.isCancelButton = true;
  }
  Button& Add(SceneObject& parent, const std::string& name, Vec2 at) {
    auto& o = Box(name, {0.5f, 0.5f}, at, {300, 100}, &parent);
    auto& b = o.AddComponent<Button>();
    b.onClick.AddListener([this, name] { pressed.push_back(name); });
    return b;
  }
  void Press(const std::string& key, bool shift = false) {
    Input::BeginFrame(1 / 60.0f);
    if (shift) Input::InjectKey("Left Shift", true);
    Input::InjectKey(key, true);
    world.Frame(1 / 60.0);
    Input::BeginFrame(1 / 60.0f);
    Input::InjectKey(key, false);
    if (shift) Input::InjectKey("Left Shift", false);
    world.Frame(1 / 60.0);
  }
  std::string Focused() {
    Selectable* f = UiSystem::Of(world).navigation().focused();
    return f ? f->object().name() : "";
  }
};

}  // namespace

TEST(KeyboardNavigationTest, ArrowsMoveToTheNearestButtonThatWayAndSkipDisabledOnes) {
  Menu m;
  EXPECT_EQ(m.Focused(), "");
  m.Press("Right");  // the first key only finds the first button
  EXPECT_EQ(m.Focused(), "Back");
  struct Step {
    const char* key;
    const char* to;
  };
  // From D the disabled E straight to the right is passed over for B, the next one that way.
  for (Step s : {Step{"Down", "A"}, {"Right", "B"}, {"Right", "C"}, {"Down", "D"}, {"Right", "B"}, {"Left", "A"},
                 {"Up", "Back"}, {"Up", "Back"}}) {
    m.Press(s.key);
    EXPECT_EQ(m.Focused(), s.to) << s.key;
  }
  EXPECT_TRUE(m.pressed.empty()) << "moving presses nothing";
}

TEST(KeyboardNavigationTest, TabWalksInReadingOrderAndWrapsBothWays) {
  Menu m;
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    m.Press("Tab");
    seen.push_back(m.Focused());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Back", "A", "B", "C", "D"}));
  m.Press("Tab");
  EXPECT_EQ(m.Focused(), "Back") << "past the last it starts again";
  m.Press("Tab", true);
  EXPECT_EQ(m.Focused(), "D") << "Shift+Tab goes back";
}

TEST(KeyboardNavigationTest, EnterPressesTheFocusedButtonAndEscapeTheBackButton) {
  Menu m;
  m.Press("Return");
  EXPECT_TRUE(m.pressed.empty()) << "nothing focused, nothing pressed";
  m.Press("Tab");
  m.Press("Tab");
  m.Press("Return");
  m.Press("Escape");
  EXPECT_EQ(m.pressed, (std::vector<std::string>{"A", "Back"}));
  // The focused button shows it.
  EXPECT_EQ(m.buttons[0]->state(), SelectionState::HIGHLIGHTED);
  EXPECT_EQ(m.buttons[1]->state(), SelectionState::NORMAL);
}

TEST(KeyboardNavigationTest, EnterFlipsAFocusedToggle) {
  UiWorld ui;
  auto& o = ui.Box("Music", {0.5f, 0.5f}, {0, 0}, {300, 100});
  auto& toggle = o.AddComponent<Toggle>();
  toggle.SetIsOnWithoutNotify(true);
  auto press = [&](const char* key) {
    Input::BeginFrame(1 / 60.0f);
    Input::InjectKey(key, true);
    ui.world.Frame(1 / 60.0);
  };
  press("Tab");
  press("Return");
  EXPECT_FALSE(toggle.isOn());
}

TEST(KeyboardNavigationTest, AnOpenDialogKeepsTheFocusAndItsOwnBackButton) {
  Menu m;
  auto& dialog = m.Box("Dialog", {0.5f, 0.5f}, {0, 0}, {1000, 600});
  dialog.AddComponent<KeyboardScope>();
  m.Add(dialog, "Yes", {-200, 0});
  Button& no = m.Add(dialog, "No", {200, 0});
  no.isCancelButton = true;
  m.Press("Tab");
  EXPECT_EQ(m.Focused(), "Yes");
  m.Press("Left");
  EXPECT_EQ(m.Focused(), "Yes") << "the menu behind is out of reach";
  m.Press("Escape");
  EXPECT_EQ(m.pressed, (std::vector<std::string>{"No"})) << "the dialog's back, not the screen's";
  dialog.SetActive(false);
  m.Frame();
  EXPECT_EQ(m.Focused(), "") << "a focus that went away with its dialog leaves no highlight";
  m.Press("Tab");
  EXPECT_EQ(m.Focused(), "Back");
}

TEST(KeyboardNavigationTest, ACanvasThatOptsOutKeepsItsKeysButAScopeUnderItStillWorks) {
  Menu m;
  m.canvas->keyboardNavigation = false;
  m.Press("Tab");
  m.Press("Escape");
  EXPECT_EQ(m.Focused(), "");
  EXPECT_TRUE(m.pressed.empty());
  auto& pause = m.Box("Pause", {0.5f, 0.5f}, {0, 0}, {800, 600});
  pause.AddComponent<KeyboardScope>();
  m.Add(pause, "Resume", {0, 0});
  m.Press("Tab");
  m.Press("Return");
  EXPECT_EQ(m.pressed, (std::vector<std::string>{"Resume"}));
}

TEST(KeyboardNavigationTest, AMousePressDropsTheFocus) {
  Menu m;
  m.Press("Tab");
  ASSERT_EQ(m.Focused(), "Back");
  m.Tap({5, 5}, Input::MOUSE_FINGER_ID);
  EXPECT_EQ(m.Focused(), "");
  EXPECT_EQ(m.buttons[0]->state(), SelectionState::NORMAL);
}
