// Touch phases, the mouse as finger 0, keys by name: injected events give the per-frame state
// the rules read.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

using namespace engine;

namespace {
// Input keeps its state in statics, so it is reset on both sides of every test. The fixed 1280 x
// 720 screen is what the expected SDL positions below are worked out from.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Screen::SetSize(1280, 720);
  }
  void TearDown() override { Input::Reset(); }
};
}  // namespace

// BeginFrame is the step that ages the state: it turns a touch nobody moved into STATIONARY,
// zeroes its delta and drops a touch that ended in the frame before. Injected events then apply to
// the frame that was begun last.
TEST_F(InputTest, TouchGoesBeganMovedStationaryEndedThenDisappears) {
  Input::BeginFrame(1 / 60.f);
  Input::InjectTouch(3, TouchAction::DOWN, {100, 200});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

  Input::BeginFrame(0.02f);
  Input::InjectTouch(3, TouchAction::MOVE, {110, 195});
  Input::InjectTouch(3, TouchAction::MOVE, {120, 190});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::MOVED);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(120, 190));
  // Measured from where the touch stood when the frame began, (100, 200), not from the previous
  // move, which would give only (10, -5).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, -10));  // both moves of the frame
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.02f);

  Input::BeginFrame(0.02f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::STATIONARY);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

  Input::BeginFrame(0.03f);
  Input::InjectTouch(3, TouchAction::UP, {125, 190});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(5, 0));
  // The stationary frame's 0.02 and this frame's 0.03 add up, since deltaTime runs from the last
  // change of the touch and not from the last frame.
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.05f);  // two frames since the last change

  Input::BeginFrame(0.02f);
  EXPECT_EQ(Input::touchCount(), 0);
}

// The rules read state once per frame, so a tap that begins and ends between two reads would be
// lost. The release is therefore held back: this frame shows BEGAN, the next one ENDED at the
// release position, and the one after that nothing. Keys follow the same pattern.
TEST_F(InputTest, APressAndReleaseInOneFrameIsSeenAsBeganThenEnded) {
  Input::BeginFrame();
  Input::InjectTouch(1, TouchAction::DOWN, {10, 10});
  Input::InjectTouch(1, TouchAction::UP, {12, 10});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(12, 10));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);

  Input::InjectKey("Space", true);
  Input::InjectKey("Space", false);
  EXPECT_TRUE(Input::GetKeyDown("Space"));
  EXPECT_TRUE(Input::GetKey("Space"));
  // The release held back from the last frame takes effect here, so the key is up and GetKeyUp
  // reports it.
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKey("Space"));
  EXPECT_TRUE(Input::GetKeyUp("Space"));
}

// One button event feeds two views, the mouse button state and a touch with finger id 0, so rules
// written for touch also work with a mouse. The two have to change phase in the same frame.
TEST_F(InputTest, TheLeftMouseButtonIsFingerZeroAndTheMouseKeepsItsOwnState) {
  Input::BeginFrame();
  Input::InjectMouseButton(Input::LEFT_BUTTON, true, {300, 400});
  EXPECT_TRUE(Input::GetMouseButtonDown(Input::LEFT_BUTTON));
  EXPECT_TRUE(Input::GetMouseButton(Input::LEFT_BUTTON));
  // FindTouch gives a pointer, null when the finger is not there; the ASSERT ends the test before
  // the lines that dereference it.
  ASSERT_NE(Input::FindTouch(Input::MOUSE_FINGER_ID), nullptr);
  EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::BEGAN);

  Input::BeginFrame();
  Input::InjectMouseMove({320, 400});
  EXPECT_FALSE(Input::GetMouseButtonDown(Input::LEFT_BUTTON));
  EXPECT_TRUE(Input::GetMouseButton(Input::LEFT_BUTTON));
  EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::MOVED);
  EXPECT_EQ(Input::mousePosition(), Vec2(320, 400));

  Input::BeginFrame();
  Input::InjectMouseButton(Input::LEFT_BUTTON, false, {320, 400});
  EXPECT_TRUE(Input::GetMouseButtonUp(Input::LEFT_BUTTON));
  EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::ENDED);

  // The right button is only a button.
  Input::BeginFrame();
  Input::InjectMouseButton(Input::RIGHT_BUTTON, true, {5, 5});
  EXPECT_TRUE(Input::GetMouseButtonDown(Input::RIGHT_BUTTON));
  // The finger-0 touch ended in the previous frame and is gone by now, so any touch counted here
  // would have come from the right button.
  EXPECT_EQ(Input::touchCount(), 0);
}

// SDL measures y downwards from the top, the game upwards from the bottom. The mouse comes in
// pixels, so y = 720 - 20 = 700. Fingers come as fractions of the window, so 0.25 and 0.75 become
// 0.25 * 1280 = 320 and (1 - 0.75) * 720 = 180.
TEST_F(InputTest, SdlEventsArriveBottomLeftAndRealFingersAreNotFingerZero) {
  Input::BeginFrame();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 20;  // near the top of the window
  Input::HandleEvent(e);
  EXPECT_EQ(Input::mousePosition(), Vec2(100, 700));

  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 987654;
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.75f;
  Input::HandleEvent(f);
  ASSERT_EQ(Input::touchCount(), 2);
  // SDL's own finger id can be any large number; it is mapped to a small one starting at 1,
  // because 0 belongs to the mouse.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, Vec2(320, 180));

  // Touch-synthesised mouse events are not mouse events.
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  // SDL marks the mouse events it makes up from touches with this id. The same touch already
  // arrives as a finger event, so taking both would count it twice and drag the mouse along.
  m.motion.which = SDL_TOUCH_MOUSEID;
  m.motion.x = 1;
  m.motion.y = 1;
  Input::HandleEvent(m);
  EXPECT_EQ(Input::mousePosition(), Vec2(100, 700));
}

// Both the injected and the asked name are brought to one spelling before they are compared. "Esc"
// and "Back" are further names for Escape.
TEST_F(InputTest, KeysAreFoundByNameWhateverTheCase) {
  struct Case {
    const char* injected;
    const char* asked;
  };
  const Case cases[] = {{"W", "w"}, {"h", "H"}, {"space", "Space"}, {"Escape", "escape"},
                        {"F11", "f11"}, {"1", "1"}, {"Esc", "Escape"}, {"Back", "Escape"}};
  for (const auto& c : cases) {
    // Starts each pair clean, so a key left down by an earlier pair cannot satisfy this one.
    Input::Reset();
    Input::BeginFrame();
    ASSERT_TRUE(Input::InjectKey(c.injected, true)) << c.injected;
    EXPECT_TRUE(Input::GetKeyDown(c.asked)) << c.injected << " / " << c.asked;
  }
  // Depends on the order of the table: the last pair injects "Back", and no reset follows the
  // loop.
  EXPECT_TRUE(Input::BackKeyDown());  // the last case pressed Escape
  EXPECT_FALSE(Input::InjectKey("NoSuchKey", true));
  EXPECT_EQ(Input::KeyName("space"), "Space");
  EXPECT_EQ(Input::KeyName("f11"), "F11");
}

// Down is a change, not a state: it is reported only when the key goes from up to held. BeginFrame
// clears the report but leaves the key held until a release is injected.
TEST_F(InputTest, HeldKeyStaysHeldUntilReleasedAndFiresDownOnce) {
  Input::BeginFrame();
  Input::InjectKey("D", true);
  EXPECT_TRUE(Input::GetKeyDown("D"));
  for (int i = 0; i < 3; ++i) {
    Input::BeginFrame();
    Input::InjectKey("D", true);  // key repeat from a driver must not fire "down" again
    EXPECT_FALSE(Input::GetKeyDown("D"));
    EXPECT_TRUE(Input::GetKey("D"));
  }
  Input::BeginFrame();
  Input::InjectKey("D", false);
  EXPECT_TRUE(Input::GetKeyUp("D"));
  EXPECT_FALSE(Input::GetKey("D"));
}

// The tap hears each outside call once, in its final form, so feeding the events back through
// Replay has to rebuild the same state. Events are grouped by frame because phases and the down
// and up reports depend on where the frame boundaries fall.
TEST_F(InputTest, RecordedCallsReplayToTheSameStateAndEachCallIsHeardOnce) {
  std::vector<std::vector<InputEvent>> frames;
  Input::SetEventTap([&frames](const InputEvent& e) { frames.back().push_back(e); });
  auto record = [&](const std::function<void()>& inject) {
    // The new group has to exist before anything is injected, since the tap writes to
    // frames.back().
    frames.emplace_back();
    Input::BeginFrame();
    inject();
  };
  record([] { Input::InjectMouseButton(Input::LEFT_BUTTON, true, {100, 100}); });
  record([] {
    Input::InjectMouseMove({140, 90});
    Input::InjectKey("d", true);
  });
  record([] {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 42;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    Input::HandleEvent(f);
    Input::InjectMouseWheel(2);
  });
  record([] { Input::InjectMouseButton(Input::LEFT_BUTTON, false, {150, 90}); });
  // The tap comes off before the replay; left on, it could append to the very lists the replay
  // loop is walking.
  Input::SetEventTap({});

  // The button's own finger-0 touch and the mouse move's touch move are not heard again.
  ASSERT_EQ(frames[0].size(), 1u);
  EXPECT_EQ(frames[0][0].kind, InputEvent::MOUSE_BUTTON);
  ASSERT_EQ(frames[1].size(), 2u);
  // Injected as "d" and recorded under the key's standard name.
  EXPECT_EQ(frames[1][1].key, "D");
  ASSERT_EQ(frames[2].size(), 2u);
  // The event is recorded after conversion, with the mapped id 1 and screen pixels (0.5 * 1280,
  // 0.5 * 720), so a replay does not need SDL or its finger ids.
  EXPECT_EQ(frames[2][0].kind, InputEvent::TOUCH);  // what the SDL event became
  EXPECT_EQ(frames[2][0].id, 1);
  EXPECT_EQ(frames[2][0].position, Vec2(640, 360));

  // Plain auto makes a copy, which the Reset below cannot empty.
  const auto before = Input::touches();
  const Vec2 mouse = Input::mousePosition();
  const bool upNow = Input::GetMouseButtonUp(Input::LEFT_BUTTON);
  const bool dHeld = Input::GetKey("D");

  Input::Reset();
  for (const auto& frame : frames) {
    Input::BeginFrame();
    for (const auto& e : frame) Input::Replay(e);
  }
  // An ASSERT, because the loop indexes the live touches by the recorded count.
  ASSERT_EQ(Input::touchCount(), static_cast<int>(before.size()));
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(Input::GetTouch(static_cast<int>(i)).fingerId, before[i].fingerId);
    EXPECT_EQ(Input::GetTouch(static_cast<int>(i)).phase, before[i].phase);
    EXPECT_EQ(Input::GetTouch(static_cast<int>(i)).position, before[i].position);
  }
  EXPECT_EQ(Input::mousePosition(), mouse);
  EXPECT_EQ(Input::GetMouseButtonUp(Input::LEFT_BUTTON), upNow);
  EXPECT_EQ(Input::GetKey("D"), dHeld);
}

// Asking for a name must not fix its answer: a name looked up while its key had never been pressed
// has to find the key once it goes down, also through another case or the short form "Esc". Names
// that match no key simply read as not pressed.
TEST_F(InputTest, AKeyAskedForBeforeItWasPressedIsSeenOnceItIs) {
  // The rules ask for the same names every frame, long before (or without) any key going down.
  Input::BeginFrame();
  for (const char* name : {"space", "Esc", "q", "NoSuchKey"}) EXPECT_FALSE(Input::GetKey(name)) << name;
  Input::InjectKey("W", true);
  // Asked again after an unrelated key went down, so that W cannot be mistaken for one of the
  // names that had no press yet.
  for (const char* name : {"space", "Esc", "NoSuchKey"}) EXPECT_FALSE(Input::GetKeyDown(name)) << name;
  EXPECT_TRUE(Input::GetKeyDown("w"));
  Input::InjectKey("Space", true);
  Input::InjectKey("Escape", true);
  EXPECT_TRUE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKey("SPACE"));
  EXPECT_TRUE(Input::GetKeyDown("Esc"));
  EXPECT_FALSE(Input::GetKeyDown("q"));
  EXPECT_FALSE(Input::GetKeyDown("NoSuchKey"));
}
