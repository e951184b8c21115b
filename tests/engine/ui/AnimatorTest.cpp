// The animator: triggers and bools between named states, clips that pop and blink, and the
// choice of scaled or real time.
#include <gtest/gtest.h>

#include <memory>

#include "UiTestSupport.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ClipAnimation.h"

using namespace engine;
using uitest::UiWorld;

namespace {
// The tests build small clips, attach them to boxes through Animator or ClipAnimation, and move
// time on by hand with Advance or by whole frames with ui.Frame. They then read the state name and
// the scale, alpha or position that the clip wrote to the box. This clip grows from 0 to 1.2 in
// 0.2 s and settles at 1 by 0.3 s, with straight lines between keys, and the expected scales
// follow from that.
ClipRef PopIn() {
  auto c = std::make_shared<AnimationClip>();
  c->name = "Popin";
  c->Scale({{0, 0}, {0.2f, 1.2f}, {0.3f, 1}});
  return c;
}
// One lap lasts 0.5 s, with the event and the lowest alpha at its middle. The event keeps the raw
// pointer, so the counter must outlive any playing of the clip.
ClipRef Blink(int* fired) {
  auto c = std::make_shared<AnimationClip>();
  c->name = "Blink";
  c->loop = true;
  c->Alpha({{0, 1}, {0.25f, 0.2f}, {0.5f, 1}});
  c->Event(0.25f, [fired] { ++*fired; });
  return c;
}
}  // namespace

TEST(AnimatorTest, TriggersMoveBetweenStatesAndAreConsumedOnce) {
  UiWorld ui;
  auto& card = ui.Box("Card", {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto& a = card.AddComponent<Animator>();
  a.AddState("Idle");
  a.AddState("Popin", PopIn()).next = "Idle";
  a.AddState("Eliminated");
  a.AddTriggerTransition("Popin", "Popin");
  a.AddTriggerTransition("Eliminated", "Eliminated", "Idle");  // only from Idle
  ui.Frame();
  EXPECT_EQ(a.CurrentStateName(), "Idle");

  a.SetTrigger("Popin");
  // The trigger is taken and the same 0.1 s already plays in the new state: half of the way to 1.2
  // gives 0.6.
  a.Advance(0.1f);
  EXPECT_EQ(a.CurrentStateName(), "Popin");
  EXPECT_FALSE(a.IsTriggerSet("Popin"));
  EXPECT_NEAR(card.localScale().x, 0.6f, 1e-4);
  a.SetTrigger("Eliminated");  // not from Popin: waits until the pop-in is over
  a.Advance(0.1f);
  EXPECT_NEAR(card.localScale().x, 1.2f, 1e-4);
  // 0.2 s plus 0.15 s passes the clip's 0.3 s, so next leads to Idle. The waiting trigger is not
  // used until the following Advance.
  a.Advance(0.15f);  // the clip ends: back to Idle, at its last pose
  EXPECT_EQ(a.CurrentStateName(), "Idle");
  EXPECT_NEAR(card.localScale().x, 1.0f, 1e-4);
  a.Advance(0.01f);
  EXPECT_EQ(a.CurrentStateName(), "Eliminated");
}

TEST(AnimatorTest, BoolsHoldAStateAndPlayJumpsToANormalisedTime) {
  UiWorld ui;
  auto& bar = ui.Box("ItemBar", {0.5f, 0}, {0, 0}, {600, 100});
  auto& a = bar.AddComponent<Animator>();
  a.AddState("Hidden");
  a.AddState("Visible", PopIn());
  // No source state is named, so this transition can also match while Visible is already playing;
  // the time check below shows that it does not restart the clip.
  AnimatorTransition show{"", "Visible", "", "IsVisible", true, false};
  AnimatorTransition hide{"Visible", "Hidden", "", "IsVisible", false, false};
  a.AddTransition(show);
  a.AddTransition(hide);
  a.Advance(0.01f);
  EXPECT_EQ(a.CurrentStateName(), "Hidden");
  a.SetBool("IsVisible", true);
  // Five steps make 0.1 s, a third of the clip; a restart on each step would leave only 0.02 s.
  for (int i = 0; i < 5; ++i) a.Advance(0.02f);
  EXPECT_EQ(a.CurrentStateName(), "Visible");
  EXPECT_NEAR(a.normalisedTime(), 0.1f / 0.3f, 1e-4);  // entered once, not restarted each frame
  a.SetBool("IsVisible", false);
  a.Advance(0.01f);
  EXPECT_EQ(a.CurrentStateName(), "Hidden");

  // The pose is applied at once. It is read before another Advance, as IsVisible is still false
  // and the hide transition would match.
  a.Play("Visible", 0.5f);  // 0.15 s into the pop-in
  EXPECT_EQ(a.CurrentStateName(), "Visible");
  EXPECT_NEAR(bar.localScale().x, 0.9f, 1e-4);  // 0.15 / 0.2 of the way from 0 to 1.2
}

TEST(AnimatorTest, LoopingBlinkFiresItsEventEachLapAndSpeedScalesTime) {
  UiWorld ui;
  auto& icon = ui.Box("Card", {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto& rt = *icon.GetComponent<RectTransform>();
  int fired = 0;
  auto& a = icon.AddComponent<Animator>();
  a.AddState("Idle");
  a.AddState("Blink", Blink(&fired));
  a.AddTriggerTransition("Blink", "Blink");
  a.Advance(0);
  a.SetTrigger("Blink");
  a.Advance(0.25f);
  EXPECT_NEAR(rt.alpha, 0.2f, 1e-4);
  EXPECT_EQ(fired, 1);
  // Clip time goes from 0.25 s to 1.25 s, past the events at 0.75 s and 1.25 s, so one long step
  // must fire both.
  a.Advance(1.0f);  // two more laps
  EXPECT_EQ(fired, 3);
  // At double speed the next 0.25 s moves the clip by 0.5 s, from 1.25 s to 1.75 s, where the
  // event fires again. At normal speed it would stop at 1.5 s without one.
  a.speed = 2;
  a.Advance(0.25f);  // half a lap
  EXPECT_EQ(fired, 4);
  EXPECT_EQ(a.CurrentStateName(), "Blink");
}

TEST(AnimatorTest, RealTimeAnimatorsRunWhilePausedAndReEnablingStartsFromTheDefaultState) {
  UiWorld ui;
  auto& menu = ui.Box("PauseMenu", {0.5f, 0.5f}, {0, 0}, {500, 500});
  auto& paused = menu.AddComponent<Animator>();
  paused.unscaledTime = true;
  paused.AddState("Open", PopIn());
  auto& game = ui.Box("Turret", {0.5f, 0.5f}, {0, 0}, {50, 50});
  auto& scaled = game.AddComponent<Animator>();
  scaled.AddState("Fire", PopIn());
  ui.Frame();
  ui.world.clock().SetTimeScale(0);
  for (int i = 0; i < 6; ++i) ui.Frame();
  // A frame is 1/60 s. The unscaled animator counts all seven frames, the scaled one only the
  // frame before the time scale became 0.
  EXPECT_NEAR(paused.normalisedTime(), 7 / 60.0f / 0.3f, 1e-3);
  EXPECT_NEAR(scaled.normalisedTime(), 1 / 60.0f / 0.3f, 1e-3);

  // The pop-in again: animator off, then on.
  for (int i = 0; i < 30; ++i) ui.Frame();
  EXPECT_NEAR(menu.localScale().x, 1, 1e-4);
  // Enabling again restarts the default state and applies its first pose immediately, so the scale
  // is 0 without another frame.
  paused.SetEnabled(false);
  paused.SetEnabled(true);
  EXPECT_NEAR(menu.localScale().x, 0, 1e-4);
  EXPECT_EQ(paused.CurrentStateName(), "Open");
}

TEST(ClipAnimationTest, PlaysItsClipOnceHoldsTheLastPoseAndCallsItsEvents) {
  UiWorld ui;
  auto& panel = ui.Box("ComicPanel", {0.5f, 0.5f}, {0, 0}, {400, 300});
  auto& anim = panel.AddComponent<ClipAnimation>();
  int music = 0;
  auto intro = std::make_shared<AnimationClip>();
  intro->name = "ComicSinglePanelAnimation";
  intro->Position({{0, Vec2(-500, 0)}, {1, Vec2(0, 0)}});
  intro->Event(0.5f, [&music] { ++music; });
  anim.clips.push_back(intro);
  EXPECT_FALSE(anim.IsPlaying());  // no default clip: nothing plays on its own
  // Play finds the clip by its name and sets the first pose right away, before any Advance.
  ASSERT_TRUE(anim.Play("ComicSinglePanelAnimation"));
  EXPECT_TRUE(anim.IsPlaying("ComicSinglePanelAnimation"));
  EXPECT_NEAR(panel.localPosition().x, -500, 1e-4);
  anim.Advance(0.5f);
  EXPECT_EQ(music, 1);
  EXPECT_NEAR(panel.localPosition().x, -250, 1e-4);
  // The total of 1.25 s passes the 1 s end, so playing stops and the position stays at the last
  // key.
  anim.Advance(0.75f);
  EXPECT_FALSE(anim.IsPlaying());
  EXPECT_NEAR(panel.localPosition().x, 0, 1e-4);
  anim.Advance(1);
  EXPECT_EQ(music, 1);
  EXPECT_FALSE(anim.Play("NoSuchClip"));

  // A default clip starts by itself when the component is enabled.
  auto& shop = ui.Box("Welcome", {0.5f, 0.5f}, {0, 0}, {400, 300});
  auto& popin = shop.AddComponent<ClipAnimation>();
  popin.clip = PopIn();
  // The clip was assigned after the component was added, so switching it off and on gives it an
  // enable with the clip in place.
  popin.SetEnabled(false);
  popin.SetEnabled(true);
  EXPECT_TRUE(popin.IsPlaying());
  EXPECT_NEAR(shop.localScale().x, 0, 1e-4);
}
