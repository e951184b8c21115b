// Anchors, canvas scaling and hit-testing at the window sizes the game runs at.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using uitest::UiWorld;

namespace {
struct WindowCase {
  int width, height;
  float scale;  // 1920x1080 reference, width and height matched half-and-half
};
const WindowCase WINDOWS[] = {
    {1280, 720, 2.0f / 3.0f},
    {1920, 1080, 1.0f},
    {2340, 1080, std::sqrt(2340.0f / 1920.0f)},
};
}  // namespace

TEST(LayoutTest, CornerAnchoredButtonKeepsItsCornerAndScalesWithTheWindow) {
  for (const auto& w : WINDOWS) {
    UiWorld ui(w.width, w.height);
    EXPECT_NEAR(ui.canvas->ScaleFactor(), w.scale, 1e-4) << w.width;
    // Lower right corner, 20 units in from both edges, 200 x 100.
    auto& b = ui.Box("Build", {1, 0}, {-20, 20}, {200, 100}, nullptr, {1, 0});
    UiRect r;
    ASSERT_TRUE(UiLayout::ScreenRect(b, r));
    const float s = w.scale;
    EXPECT_NEAR(r.x, w.width - 220 * s, 0.01) << w.width;
    EXPECT_NEAR(r.y, 20 * s, 0.01) << w.width;
    EXPECT_NEAR(r.width, 200 * s, 0.01) << w.width;
    EXPECT_NEAR(r.height, 100 * s, 0.01) << w.width;

    auto& ui_ = UiSystem::Of(ui.world);
    EXPECT_EQ(ui_.HitTest(r.centre()), &b);
    EXPECT_EQ(ui_.HitTest({r.x - 2, r.centre().y}), nullptr);
    EXPECT_EQ(ui_.HitTest({r.centre().x, r.y + r.height + 2}), nullptr);
  }
}

TEST(LayoutTest, StretchedBarSpansTheWindowInsetByScaledUnits) {
  for (const auto& w : WINDOWS) {
    UiWorld ui(w.width, w.height);
    auto& bar = ui.world.CreateObject("TopBar", &ui.canvas->object());
    auto& rt = bar.AddComponent<RectTransform>();
    rt.SetAnchors({0, 1}, {1, 1});  // across the top
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {-40, 80};       // 20 units in from each side, 80 high
    UiRect r;
    ASSERT_TRUE(UiLayout::ScreenRect(bar, r));
    EXPECT_NEAR(r.x, 20 * w.scale, 0.01);
    EXPECT_NEAR(r.width, w.width - 40 * w.scale, 0.01);
    EXPECT_NEAR(r.y + r.height, w.height, 0.01);
    EXPECT_NEAR(r.height, 80 * w.scale, 0.01);
  }
}

TEST(LayoutTest, ChildrenFollowTheirParentsPivotRotationAndScale) {
  UiWorld ui(1920, 1080);
  auto& panel = ui.Box("Panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
  auto& child = ui.Box("Arrow", {1, 1}, {0, 0}, {20, 20}, &panel);  // at the panel's upper right corner
  UiRect r;
  ASSERT_TRUE(UiLayout::ScreenRect(child, r));
  EXPECT_NEAR(r.centre().x, 960 + 200, 0.01);
  EXPECT_NEAR(r.centre().y, 540 + 100, 0.01);
  panel.SetLocalRotation(90);  // the corner turns to the upper left
  ASSERT_TRUE(UiLayout::ScreenRect(child, r));
  EXPECT_NEAR(r.centre().x, 960 - 100, 0.01);
  EXPECT_NEAR(r.centre().y, 540 + 200, 0.01);
  panel.SetLocalRotation(0);
  panel.SetLocalScale(0.5f);
  ASSERT_TRUE(UiLayout::ScreenRect(child, r));
  EXPECT_NEAR(r.centre().x, 960 + 100, 0.01);
  EXPECT_NEAR(r.width, 10, 0.01);

  // A knob following a finger: screen -> the parent's local units.
  Vec2 local;
  ASSERT_TRUE(UiLayout::ScreenToLocal(panel, {960 + 50, 540}, local));
  EXPECT_NEAR(local.x, 100, 0.01);  // the panel is at half scale
}

TEST(HitTest, FrontCanvasWinsUntilItsInputIsSwitchedOffAndHiddenOrMaskedObjectsAreNotHit) {
  UiWorld ui(1920, 1080);
  auto& hudButton = ui.Box("Button", {0.5f, 0.5f}, {0, 0}, {300, 300});
  auto& shopRoot = ui.world.CreateObject("Shop");
  auto& shop = shopRoot.AddComponent<Canvas>();
  shop.sortOrder = 10;
  auto& shopPanel = ui.world.CreateObject("Panel", &shopRoot);
  shopPanel.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {100, 100});
  shopPanel.AddComponent<Image>();
  auto& sys = UiSystem::Of(ui.world);
  const Vec2 centre{960, 540};

  EXPECT_EQ(sys.HitTest(centre), &shopPanel);
  EXPECT_EQ(sys.HitTest({960 + 120, 540}), &hudButton);  // outside the shop panel
  shop.receivesInput = false;
  EXPECT_EQ(sys.HitTest(centre), &hudButton);
  shop.receivesInput = true;
  ui.canvas->sortOrder = 20;  // the HUD in front now
  EXPECT_EQ(sys.HitTest(centre), &hudButton);
  ui.canvas->receivesInput = false;  // the shop's case: touches reach only the shop overlay
  EXPECT_EQ(sys.HitTest(centre), &shopPanel);
  shopPanel.SetActive(false);
  EXPECT_EQ(sys.HitTest(centre), nullptr);

  // A masked child outside its viewport is not hit; a graphic without a hit target is transparent.
  ui.canvas->receivesInput = true;
  auto& viewport = ui.Box("View", {0, 0}, {100, 100}, {100, 100}, nullptr, {0, 0});
  viewport.AddComponent<RectMask>();
  viewport.GetComponent<Image>()->raycastTarget = false;
  auto& item = ui.Box("Item", {0, 0}, {50, 0}, {100, 100}, &viewport, {0, 0});  // x 150..250: half outside
  EXPECT_EQ(sys.HitTest({160, 150}), &item);
  EXPECT_EQ(sys.HitTest({240, 150}), nullptr);
}

TEST(HitTest, PointerOverUiByFingerAndMouse) {
  UiWorld ui(1280, 720);
  auto& b = ui.Box("Deselect", {0, 1}, {100, -100}, {120, 120});
  UiRect r;
  ASSERT_TRUE(UiLayout::ScreenRect(b, r));
  auto& sys = UiSystem::Of(ui.world);
  ui.Down(r.centre(), 2);
  EXPECT_TRUE(sys.IsPointerOverUi(2));
  EXPECT_FALSE(sys.IsPointerOverUi(3));
  ui.Move({640, 360}, 2);
  EXPECT_FALSE(sys.IsPointerOverUi(2));
  ui.Up({640, 360}, 2);

  Input::BeginFrame();
  Input::InjectMouseMove(r.centre());
  EXPECT_TRUE(UiSystem::IsPointerOverUiNow(Input::MOUSE_FINGER_ID));
}

TEST(WorldCanvasTest, HealthBarFollowsItsUnitInWorldUnitsAndIsHitThroughTheCamera) {
  UiWorld ui(1280, 720);
  Camera2D camera;
  camera.SetViewport(1280, 720);
  camera.halfHeight = 5;  // 72 pixels per world unit
  auto& sys = UiSystem::Of(ui.world);
  sys.SetCamera(&camera);

  auto& unit = ui.world.CreateObject("Unit");
  unit.SetLocalPosition({3, -2, -2});
  auto& barObject = ui.world.CreateObject("HealthBarCanvas", &unit);
  barObject.SetLocalPosition({0, 1, 0});
  barObject.SetLocalScale(0.37f);
  auto& canvas = barObject.AddComponent<Canvas>();
  canvas.mode = CanvasMode::WORLD;
  canvas.sortingLayer = SortingLayers::STAGE;
  barObject.AddComponent<RectTransform>().sizeDelta = {100, 20};  // 1 x 0.2 world units before the scale
  auto& fill = ui.Box("Fill", {0.5f, 0.5f}, {0, 0}, {100, 20}, &barObject);
  fill.GetComponent<Image>()->SetFilled(FillMethod::HORIZONTAL, FillOrigin::LEFT, 0.5f);

  UiRect r;
  ASSERT_TRUE(UiLayout::ScreenRect(fill, r));
  EXPECT_NEAR(r.width, 0.37f * 72, 0.01);
  EXPECT_NEAR(r.centre().x, 640 + 3 * 72, 0.01);
  EXPECT_NEAR(r.centre().y, 360 + (-2 + 1) * 72, 0.01);  // the bar sits 1 unit above the unit; y up
  EXPECT_EQ(sys.HitTest(r.centre()), &fill);

  DrawList list;
  sys.Collect(list);
  ASSERT_EQ(list.size(), 1u);
  const DrawItem& item = list.item(0);
  EXPECT_EQ(item.space, DrawSpace::WORLD);
  EXPECT_EQ(item.key.layer, SortingLayers::STAGE);
  EXPECT_FLOAT_EQ(item.key.z, -2);
  // The filled half spans x 2.815 .. 3 in the world.
  float x0 = 1e9f, x1 = -1e9f;
  for (auto p : item.shapes->points) {
    const Vec2 w = item.transform.Apply(p);
    x0 = std::fmin(x0, w.x);
    x1 = std::fmax(x1, w.x);
  }
  EXPECT_NEAR(x0, 3 - 0.185f, 1e-4);
  EXPECT_NEAR(x1, 3, 1e-4);

  unit.SetLocalPosition({-1, -2, -2});  // the bar moves with its unit
  ASSERT_TRUE(UiLayout::ScreenRect(fill, r));
  EXPECT_NEAR(r.centre().x, 640 - 72, 0.01);
}
