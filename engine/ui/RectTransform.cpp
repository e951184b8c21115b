// Anchors, pivots and the frames of interface objects.
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiMath.h"
#include "engine/ui/UiSystem.h"

namespace engine {

using uimath::Mul;

Vec2 RectTransform::anchoredPosition() const { return object().localPosition().xy(); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
  // The depth is read back and kept, since only x and y belong to the layout.
  Vec3 l = object().localPosition();
  object().SetLocalPosition({p.x, p.y, l.z});
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
  // With both anchors at one point their span is zero, so sizeDelta becomes the size itself.
  anchorMin = anchorMax = anchor;
  pivot = pivotPoint;
  sizeDelta = size;
  SetAnchoredPosition(position);
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // The size is added to the full span, so both sides count: in a parent 400 wide, an inset of 10
  // gives 400 - 20 = 380, centred by the pivot.
  sizeDelta = {-2 * inset, -2 * inset};
  SetAnchoredPosition({0, 0});
}

UiFrame UiLayout::ChildFrame(const UiFrame& parent, const SceneObject& child) {
  UiFrame f;
  const Vec3 lp = child.localPosition();
  Vec2 pos = lp.xy();
  f.alpha = parent.alpha;
  if (const auto* rt = child.GetComponent<RectTransform>()) {
    const Vec2 span = rt->anchorMax - rt->anchorMin;
    const Vec2 size = Mul(parent.rect.size(), span) + rt->sizeDelta;
    const Vec2 minPoint = parent.rect.PointAt(rt->anchorMin);
    const Vec2 maxPoint = parent.rect.PointAt(rt->anchorMax);
    // The local position is measured from this point, which lies as far along the anchors' span as
    // the pivot lies along the rectangle.
    const Vec2 reference = minPoint + Mul(maxPoint - minPoint, rt->pivot);
    pos = reference + pos;
    // The pivot becomes the local origin: a width of 100 with a pivot of 0.25 runs from -25 to 75.
    f.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    f.alpha *= rt->alpha;
  } else {
    // A plain grouping object: it shares its parent's rectangle.
    f.rect = {parent.rect.x - pos.x, parent.rect.y - pos.y, parent.rect.width, parent.rect.height};
  }
  // A canvas below another one adds only its alpha here; its mode and scale play no part in the
  // frame.
  if (const auto* nested = child.GetComponent<Canvas>()) f.alpha *= nested->alpha;
  const Vec3 s = child.localScale();
  // The child's own transform applies first, then the parent's, so a parent's rotation and scale
  // carry down to everything below it.
  f.toCanvas = parent.toCanvas * Affine2D::TRS(pos, child.localRotation(), {s.x, s.y});
  return f;
}

UiFrame UiLayout::RootFrame(const Canvas& canvas) {
  UiFrame f;
  const Vec2 size = canvas.RootSize();
  // A screen canvas always has its origin in the middle, which matches the shift to the screen's
  // centre in CanvasToScreen.
  Vec2 pivot{0.5f, 0.5f};
  f.alpha = canvas.alpha;
  if (canvas.mode == CanvasMode::WORLD) {
    if (const auto* rt = canvas.object().GetComponent<RectTransform>()) {
      pivot = rt->pivot;
      f.alpha *= rt->alpha;
    }
  }
  f.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return f;
}

// The walk goes on to the top and each match replaces the last, so the outermost canvas is
// returned, not a nested one.
Canvas* UiLayout::CanvasOf(const SceneObject& object) {
  Canvas* found = nullptr;
  for (const SceneObject* o = &object; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

bool UiLayout::FrameOf(const SceneObject& object, UiFrame& out) {
  Canvas* canvas = CanvasOf(object);
  if (!canvas) return false;
  std::vector<const SceneObject*> chain;
  // The chain is gathered upwards but applied in reverse, because each frame needs its parent's.
  // For the canvas's own object it stays empty and the root frame is the answer.
  for (const SceneObject* o = &object; o && o != &canvas->object(); o = o->parent()) chain.push_back(o);
  out = RootFrame(*canvas);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) out = ChildFrame(out, **it);
  return true;
}

bool UiLayout::CanvasToScreen(const Canvas& canvas, Affine2D& out) {
  if (canvas.mode == CanvasMode::SCREEN) {
    const float s = canvas.ScaleFactor();
    // The scale applies before the shift: on a 1920 by 1080 screen with a factor of 2, canvas
    // point (10, 0) lands at (980, 540).
    out = Affine2D::Translation({Screen::width() * 0.5f, Screen::height() * 0.5f}) * uimath::Scale(s);
    return true;
  }
  const World* world = World::CurrentOrNull();
  const UiSystem* ui = world ? world->GetSystem<UiSystem>() : nullptr;
  const Camera2D* camera = ui ? ui->camera() : nullptr;
  if (!camera) return false;
  // Read from right to left: canvas units become world units, the canvas's pose places them, the
  // camera turns them into pixels, and the flip makes y point up.
  out = uimath::FlipY(static_cast<float>(camera->pixelHeight)) * camera->WorldToScreenTransform() *
        uimath::FromPose(canvas.object().worldPose()) * uimath::Scale(canvas.worldUnitsPerCanvasUnit);
  return true;
}

bool UiLayout::ScreenRect(const SceneObject& object, UiRect& out) {
  UiFrame f;
  if (!FrameOf(object, f)) return false;
  Affine2D toScreen;
  if (!CanvasToScreen(*CanvasOf(object), toScreen)) return false;
  // For a turned object this is the upright box around its corners, which is larger than the
  // object itself.
  out = uimath::Bounds(toScreen * f.toCanvas, f.rect);
  return true;
}

bool UiLayout::ScreenToLocal(const SceneObject& object, Vec2 screen, Vec2& local) {
  UiFrame f;
  if (!FrameOf(object, f)) return false;
  Affine2D toScreen;
  if (!CanvasToScreen(*CanvasOf(object), toScreen)) return false;
  local = uimath::Inverse(toScreen * f.toCanvas).Apply(screen);
  return true;
}

}  // namespace engine
