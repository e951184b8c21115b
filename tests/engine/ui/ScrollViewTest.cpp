// Scroll maths (normalised position <-> content offset) and dragging with inertia.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using uitest::UiWorld;

namespace {
// A 400-unit viewport at the lower left of a 1920x1080 screen, with 1200 units of content.
struct MapStrip {
  // Declared first because the constructor builds the view and content inside this world; the
  // pointers below refer to objects made there.
  UiWorld ui{1920, 1080};
  SceneObject* view;
  SceneObject* content;
  ScrollView* scroll;
  explicit MapStrip(float contentWidth = 1200) {
    // At 1920x1080 a canvas unit is one pixel, so the view covers x 100..500 and y 100..400 on the
    // screen. The touches in these tests have to start inside that.
    view = &ui.Box("Map", {0, 0}, {100, 100}, {400, 300}, nullptr, {0, 0});
    view->AddComponent<RectMask>();
    content = &ui.world.CreateObject("Content", view);
    auto& rt = content->AddComponent<RectTransform>();
    // Pinned to the view's left edge and stretched over its height. With the pivot on the left
    // too, ContentX() is 0 when the left edges meet and negative once scrolled.
    rt.SetAnchors({0, 0}, {0, 1});
    rt.pivot = {0, 0.5f};
    rt.sizeDelta = {contentWidth, 0};
    scroll = &view->AddComponent<ScrollView>();
    scroll->content = &rt;
  }
  float ContentX() { return content->localPosition().x; }
};
}  // namespace

TEST(ScrollViewTest, NormalisedPositionMapsToTheContentOffsetBothWays) {
  MapStrip m;
  EXPECT_FLOAT_EQ(m.scroll->horizontalNormalizedPosition(), 0);
  // The range is 1200 - 400 = 800 units, and the content moves left as the position grows: 0.25
  // gives -0.25 * 800 = -200.
  const float cases[][2] = {{0, 0}, {0.5f, -400}, {1, -800}, {0.25f, -200}};
  for (const auto& c : cases) {
    m.scroll->SetHorizontalNormalizedPosition(c[0]);
    EXPECT_NEAR(m.ContentX(), c[1], 0.01) << c[0];
    EXPECT_NEAR(m.scroll->horizontalNormalizedPosition(), c[0], 1e-5) << c[0];
  }
  // Moving the content directly shows that the position is worked out from where the content is:
  // 600 / 800 = 0.75.
  m.content->SetLocalPosition({-600, 0, 0});
  EXPECT_NEAR(m.scroll->horizontalNormalizedPosition(), 0.75f, 1e-5);
  EXPECT_NEAR(m.scroll->ContentBounds().width, 1200, 0.01);
  EXPECT_NEAR(m.scroll->ViewBounds().width, 400, 0.01);
}

// With 300 units in a 400-unit view there is no range to divide by, so the position is just 0 or
// 1: 0 with the content at 0 or to the right, 1 when it is left of the edge.
TEST(ScrollViewTest, ContentNarrowerThanTheViewHasNoScrollRange) {
  MapStrip m(300);
  EXPECT_FLOAT_EQ(m.scroll->horizontalNormalizedPosition(), 0);
  m.content->SetLocalPosition({50, 0, 0});
  EXPECT_FLOAT_EQ(m.scroll->horizontalNormalizedPosition(), 0);
  m.content->SetLocalPosition({-50, 0, 0});
  EXPECT_FLOAT_EQ(m.scroll->horizontalNormalizedPosition(), 1);
}

TEST(ScrollViewTest, DragMovesTheContentThenItGlidesSlowsAndTellsItsListeners) {
  MapStrip m;
  // Starts at -400, with 400 units to go either way before an edge. The listeners are added
  // afterwards, so this jump isn't in their counts.
  m.scroll->SetHorizontalNormalizedPosition(0.5f);
  int begins = 0, ends = 0, changes = 0;
  m.scroll->onBeginDrag.AddListener([&](const PointerEventData&) { ++begins; });
  m.scroll->onEndDrag.AddListener([&](const PointerEventData&) { ++ends; });
  m.scroll->onValueChanged.AddListener([&](Vec2) { ++changes; });
  m.ui.Frame();
  const float start = m.ContentX();
  Vec2 p{300, 250};
  m.ui.Down(p);
  for (int i = 0; i < 10; ++i) {
    p.x -= 10;  // 600 px/s to the left
    m.ui.Move(p);
  }
  EXPECT_EQ(begins, 1);
  EXPECT_TRUE(m.scroll->isDragging());
  // The drag starts after the 10-pixel threshold; from then on the content follows the finger.
  EXPECT_NEAR(m.ContentX(), start - 90, 0.5);
  m.ui.Up(p);
  EXPECT_EQ(ends, 1);
  EXPECT_LT(m.scroll->velocity().x, -100);
  const float released = m.ContentX();
  m.ui.Frame();
  const float v1 = m.scroll->velocity().x;
  for (int i = 0; i < 30; ++i) m.ui.Frame();
  EXPECT_LT(m.ContentX(), released - 20);         // kept gliding left
  // The velocity is negative while gliding left, so slowing down means a greater value.
  EXPECT_GT(m.scroll->velocity().x, v1);          // and slowing down
  EXPECT_GT(changes, 10);
  for (int i = 0; i < 600; ++i) m.ui.Frame();
  // After ten seconds of frames the glide must have stopped outright, not just become very slow.
  EXPECT_FLOAT_EQ(m.scroll->velocity().x, 0);
}

TEST(ScrollViewTest, ElasticEdgeResistsAndSpringsBackAndDisabledViewIgnoresDrags) {
  MapStrip m;
  m.ui.Frame();
  Vec2 p{150, 250};
  m.ui.Down(p);
  for (int i = 0; i < 20; ++i) {
    p.x += 15;  // pulling the content right, past its left edge
    m.ui.Move(p);
  }
  const float pulled = m.ContentX();
  EXPECT_GT(pulled, 0);
  // The finger travels 20 * 15 = 300 pixels, 290 of them past the threshold. Content that followed
  // it without resistance would be at 290.
  EXPECT_LT(pulled, 290 - 10);  // less than the finger moved past the threshold
  m.ui.Up(p);
  for (int i = 0; i < 120; ++i) m.ui.Frame();
  EXPECT_NEAR(m.ContentX(), 0, 0.5);

  m.scroll->SetEnabled(false);
  m.ui.Down({300, 250});
  // Drags 100 pixels left, where the content has room to go; an enabled view would have scrolled.
  for (int i = 0; i < 5; ++i) m.ui.Move({300.0f - 20 * (i + 1), 250});
  m.ui.Up({200, 250});
  EXPECT_NEAR(m.ContentX(), 0, 0.5);
}

TEST(ScrollViewTest, ADragThatStartsOnAButtonScrollsAndDoesNotClick) {
  MapStrip m;
  auto& level = m.ui.Box("Level3", {0, 0.5f}, {200, 0}, {100, 100}, m.content);
  auto& button = level.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  m.ui.Frame();
  UiRect r;
  UiLayout::ScreenRect(level, r);
  Vec2 p = r.centre();
  m.ui.Down(p);
  EXPECT_TRUE(button.IsPressed());
  // The finger moves 40 pixels, from x 300 to 260, and is still over the 100-wide button at the
  // end. The click is lost to the drag, not to leaving the button.
  for (int i = 0; i < 5; ++i) {
    p.x -= 8;
    m.ui.Move(p);
  }
  EXPECT_FALSE(button.IsPressed());
  m.ui.Up(p);
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(m.ContentX(), -20);
  for (int i = 0; i < 600; ++i) m.ui.Frame();  // let it settle
  // The button has moved with the content, so the old rectangle no longer says where to tap.
  UiLayout::ScreenRect(level, r);
  m.ui.Tap(r.centre());  // a plain tap still clicks
  EXPECT_EQ(clicks, 1);
}
