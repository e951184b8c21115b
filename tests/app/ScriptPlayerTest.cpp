// The scripted player end to end: a tiny menu scene of the test's own, played by scripts that
// tap, drag, press keys, wait and check texts and scenes through the real input and interface.
#include <gtest/gtest.h>

#include <string>

#include "app/script/ScriptPlayer.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace engine;
using veloria::app::ScriptPlayer;

namespace {

// Counts the Escape presses it sees, as a pause toggle would.
struct BackCounter : Component {
  // Borrowed from the scene and used without a null check, so BuildMenu sets it as soon as the
  // component is added, before the first Escape can arrive.
  Text* label = nullptr;
  int presses = 0;
  void OnFrame() override {
    if (Input::BackKeyDown()) label->SetText("Back " + std::to_string(++presses));
  }
};

// Anchor is a fraction of the parent's rectangle, while position and size are in canvas units. The
// new object is returned so that the caller can add its components.
SceneObject& Widget(World& w, const std::string& name, SceneObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto& o = w.CreateObject(name, &parent);
  o.AddComponent<RectTransform>().Place(anchor, pos, size);
  return o;
}

// The button and scroll listeners and the BackCounter all write to the one Status text, so a
// script sees only the latest result there. The lambdas hold references to scene objects and to
// the world, so they must not outlive them.
void BuildMenu(World& w) {
  auto& menu = w.CreateObject("Menu");
  menu.AddComponent<Canvas>();
  auto& status = Widget(w, "Status", menu, {0.5f, 1}, {0, -100}, {800, 100});
  auto& text = status.AddComponent<Text>();
  text.SetText("Ready");
  auto& panel = Widget(w, "Buttons", menu, {0.5f, 0.5f}, {0, 0}, {1200, 400});
  // In the 1200-unit panel, anchor 0.25 puts the centre at 300 and the button spans 150 to 450.
  // Start Battle spans 750 to 1050, so a tap on one cannot land on the other.
  auto& play = Widget(w, "Play", panel, {0.25f, 0.5f}, {0, 0}, {300, 150});
  play.AddComponent<Image>();
  play.AddComponent<Button>().onClick.AddListener([&text] { text.SetText("Playing"); });
  auto& start = Widget(w, "Start Battle", panel, {0.75f, 0.5f}, {0, 0}, {300, 150});
  start.AddComponent<Image>();
  start.AddComponent<Button>().onClick.AddListener([&w] { w.LoadScene("ScriptTestBattle"); });
  // Stays in the tree while inactive, so its path resolves and a tap on it fails for being hidden,
  // not for being absent.
  auto& hidden = Widget(w, "Hidden", panel, {0.5f, 0.5f}, {0, 0}, {100, 100});
  hidden.AddComponent<Image>();
  hidden.SetActive(false);
  // A strip to drag: the status shows how far it was scrolled.
  auto& strip = Widget(w, "Strip", menu, {0.5f, 0}, {0, 150}, {1000, 200});
  strip.AddComponent<Image>();
  // The content is 3000 units wide in a 1000-unit strip, which leaves 2000 units to scroll. The
  // left anchor and left pivot start it at the left end.
  auto& content = Widget(w, "Content", strip, {0, 0.5f}, {0, 0}, {3000, 200});
  content.GetComponent<RectTransform>()->pivot = {0, 0.5f};
  auto& scroll = strip.AddComponent<ScrollView>();
  scroll.content = content.GetComponent<RectTransform>();
  // Without inertia the content stops where the drag leaves it, so the position read in onEndDrag
  // is the final one.
  scroll.inertia = false;
  // The threshold of 0.1 is 200 of the 2000 units. The test's 600-pixel drag is 900 units at 1.5
  // units a pixel, about 0.45, well past it.
  scroll.onEndDrag.AddListener([&text, &scroll](const PointerEventData&) {
    text.SetText(scroll.horizontalNormalizedPosition() > 0.1f ? "Scrolled" : "Not scrolled");
  });
  auto& back = w.CreateObject("Back", &menu);
  back.AddComponent<BackCounter>().label = &text;
}

void BuildBattle(World& w) {
  auto& hud = w.CreateObject("Hud");
  hud.AddComponent<Canvas>();
  auto& gold = Widget(w, "Gold", hud, {0, 1}, {200, -60}, {300, 80});
  gold.AddComponent<Text>().SetText("500");
}

class ScriptPlayerTest : public ::testing::Test {
 protected:
  // Input and Screen are static state shared between tests, so both are set before the scene
  // exists. The scenes are registered before LoadScene asks for one by name, and one frame runs
  // before any script.
  void SetUp() override {
    Input::Reset();
    Screen::SetSize(1280, 720);
    scenes.Register("ScriptTestMenu", BuildMenu);
    scenes.Register("ScriptTestBattle", BuildBattle);
    world.UseRegistries(scenes, templates);
    world.LoadScene("ScriptTestMenu");
    world.Frame(1 / 60.0);
  }
  void TearDown() override { Input::Reset(); }

  // May be called repeatedly in one test: each load replaces the previous script and its failure.
  // The name given here is the prefix of failure messages, as in "menu.script:3:".
  ScriptPlayer::Status Play(const std::string& script) {
    EXPECT_TRUE(player.LoadText(script, "menu.script")) << player.failureMessage();
    return player.RunToEnd(world, 2000);
  }

  // Declared before the world that is given them, so they are destroyed after it.
  SceneRegistry scenes;
  TemplateRegistry templates;
  World world;
  ScriptPlayer player;
};

}  // namespace

TEST_F(ScriptPlayerTest, TapsAButtonChecksItsTextThenStartsTheBattle) {
  // Quotes keep a path with a space together as one argument and are not part of the compared
  // text. Comment lines and blank lines are skipped.
  const auto status = Play(R"(# the first walk through the menu
expect-scene ScriptTestMenu
expect-text Menu/Status Ready
tap Menu/Buttons/Play
expect-text Menu/Status Playing

tap "Menu/Buttons/Start Battle"
expect-scene ScriptTestBattle
expect-text Hud/Gold "500"
)");
  EXPECT_EQ(status, ScriptPlayer::Status::FINISHED) << player.failureMessage();
}

TEST_F(ScriptPlayerTest, AFailedExpectationStopsTheRunNamingItsLine) {
  const auto status = Play("tap Menu/Buttons/Play\n# a wrong guess follows\nexpect-text Menu/Status Paused\ntap Menu/Buttons/Start Battle\n");
  EXPECT_EQ(status, ScriptPlayer::Status::FAILED);
  EXPECT_EQ(player.failureMessage(), "menu.script:3: expect-text Menu/Status \"Paused\": the text is \"Playing\"");
  EXPECT_EQ(world.activeSceneName(), "ScriptTestMenu");  // nothing after the failed line ran
}

TEST_F(ScriptPlayerTest, UnknownPathsAndHiddenObjectsFailWithWhatIsThere) {
  EXPECT_EQ(Play("wait 0.1\ntap Menu/Buttons/Plya\n"), ScriptPlayer::Status::FAILED);
  EXPECT_NE(player.failureMessage().find("menu.script:2: tap Menu/Buttons/Plya: no object at that path"),
            std::string::npos)
      << player.failureMessage();
  EXPECT_NE(player.failureMessage().find("Play Start Battle Hidden"), std::string::npos) << player.failureMessage();

  EXPECT_EQ(Play("tap Menu/Buttons/Hidden\n"), ScriptPlayer::Status::FAILED);
  EXPECT_EQ(player.failureMessage(), "menu.script:1: tap Menu/Buttons/Hidden: the object is not active (hidden)");
}

TEST_F(ScriptPlayerTest, BadLinesAreRejectedWhenTheScriptLoads) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"tap Menu/Buttons/Play\ntapp Menu\n", "menu.script:2: unknown command \"tapp\""},
      {"wait soon\n", "menu.script:1: \"soon\" is not a number"},
      {"drag 1 2 3\n", "menu.script:1: expected 5 argument(s), found 3"},
      {"key Hyperspace\n", "menu.script:1: unknown key name \"Hyperspace\""},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(player.LoadText(c.script, "menu.script"));
    EXPECT_EQ(player.status(), ScriptPlayer::Status::FAILED);
    EXPECT_NE(player.failureMessage().find(c.message), std::string::npos) << player.failureMessage();
  }
}

TEST_F(ScriptPlayerTest, DragsScrollAndKeysArePressedOnceEach) {
  // The strip is centred 150 units above the bottom: at 1280x720 that is 100 px, i.e. 620 from the top.
  const auto status = Play(R"(drag 900 620 300 620 0.5
expect-text Menu/Status Scrolled
key Escape
key Escape
expect-text Menu/Status "Back 2"
)");
  EXPECT_EQ(status, ScriptPlayer::Status::FINISHED) << player.failureMessage();
}

TEST_F(ScriptPlayerTest, WaitsRunOnRealTimeAndScreenshotsGoThroughTheAppsFunction) {
  world.clock().SetTimeScale(0);  // paused: waits still end
  std::string shot;
  player.SetScreenshotFunction([&](const std::string& path, std::string*) {
    shot = path;
    return true;
  });
  // Measured on the unscaled clock, as the scaled one stands still at time scale 0.
  const double before = world.clock().unscaledTime();
  EXPECT_EQ(Play("wait 0.5\nscreenshot out/menu.png\n"), ScriptPlayer::Status::FINISHED) << player.failureMessage();
  // The small tolerance absorbs rounding in the summed frame times. The upper bound of 0.6 leaves
  // about six frames at 60 a second for the wait's last step and the screenshot.
  EXPECT_GE(world.clock().unscaledTime() - before, 0.5 - 1e-6);
  EXPECT_LT(world.clock().unscaledTime() - before, 0.6);
  EXPECT_EQ(shot, "out/menu.png");

  // An empty function stands for an app without a renderer: the command must fail, not pass
  // without a picture.
  player.SetScreenshotFunction({});
  EXPECT_EQ(Play("screenshot x.png\n"), ScriptPlayer::Status::FAILED);
  EXPECT_EQ(player.failureMessage(), "menu.script:1: screenshot x.png: no renderer to take screenshots with");
}

TEST_F(ScriptPlayerTest, TextsAndTapsReachObjectsDrawnByTheirOwnRenderers) {
  // Neither object has a Canvas or RectTransform, so the player must find the tap point from the
  // renderer's position. The local positions add up to (640, 471).
  auto& scroll = world.CreateObject("Scroll");
  scroll.SetLocalPosition({640, 330, 0});  // screen pixels, y down
  auto& label = world.CreateObject("Button", &scroll);
  label.SetLocalPosition({0, 141, 0});
  auto& text = label.AddComponent<TextRenderer>();
  text.space = DrawSpace::SCREEN;
  text.text = "Fight!";
  EXPECT_EQ(Play("expect-text Scroll/Button Fight!\ntap Scroll/Button\n"), ScriptPlayer::Status::FINISHED)
      << player.failureMessage();
  // The mouse position counts y upwards from the bottom, so 471 from the top of 720 becomes 249.
  EXPECT_EQ(Input::mousePosition(), Vec2(640, 720 - 471));  // the tap went to the label's pixel
}

namespace {
// Counts the frames a button is held and a key is down, as a direct-control panel reads them.
struct HoldCounter : Component {
  Button* button = nullptr;
  int pressedFrames = 0, keyFrames = 0, keyDowns = 0;
  // GetKey is true on every frame the key is held, GetKeyDown only on the frame it goes down, so a
  // long hold adds many to keyFrames but one to keyDowns.
  void OnFrame() override {
    if (button && button->IsPressed()) ++pressedFrames;
    if (Input::GetKey("D")) ++keyFrames;
    if (Input::GetKeyDown("D")) ++keyDowns;
  }
};
}  // namespace

TEST_F(ScriptPlayerTest, HoldKeepsAButtonPressedAndKeyDownKeepsAKeyHeldForTheirTime) {
  SceneObject* play = world.FindPath("Menu/Buttons/Play");
  ASSERT_NE(play, nullptr);
  // Added before the script starts, so it counts from the first frame of the hold.
  auto& counter = world.CreateObject("Counter").AddComponent<HoldCounter>();
  counter.button = play->GetComponent<Button>();
  const auto status = Play("hold Menu/Buttons/Play 0.5\nkey-down D\nwait 1\nkey-up D\n");
  ASSERT_EQ(status, ScriptPlayer::Status::FINISHED) << player.failureMessage();
  EXPECT_NEAR(counter.pressedFrames, 30, 2);  // half a second at 60 frames a second
  // One second of waiting is 60 frames, plus about one for the key commands around it. The margin
  // of 2 allows for where the frame boundaries fall.
  EXPECT_NEAR(counter.keyFrames, 61, 2);
  EXPECT_EQ(counter.keyDowns, 1);
  EXPECT_EQ(world.FindPath("Menu/Status")->GetComponent<Text>()->text(), "Playing");  // released on it: a click

  // A missing duration is caught at load, with the command's usage in the message.
  EXPECT_FALSE(player.LoadText("hold Menu/Buttons/Play\n", "menu.script"));
  EXPECT_NE(player.failureMessage().find("usage: hold PATH SECONDS"), std::string::npos) << player.failureMessage();
}
