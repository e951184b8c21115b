// The layout of an interface object inside its parent's rectangle: anchors, pivot, size and
// the anchored position, the way designers place a button in a corner or stretch a bar across
// a panel. The object's local position is the anchored position (offset of the pivot from the
// anchors' reference point), its local rotation and scale turn and scale the rectangle about
// the pivot (the tutorial arrow, pop-ins).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class SceneObject;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // Size added to the anchors' span: with both anchors at one point it is the size itself.
  Vec2 sizeDelta{100, 100};
  // Group alpha: multiplies the alpha of everything drawn at or below this object.
  float alpha = 1;

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);

  // Shorthands for the common layouts.
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
  // Anchored at one point of the parent (normalised), with this size.
  void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});
  // Filling the parent, inset by `inset` on every side.
  void Stretch(float inset = 0);
};

// Where an interface object is, relative to its canvas's root rectangle.
struct UiFrame {
  Affine2D toCanvas;  // local units -> canvas units (the canvas's pivot is the origin)
  UiRect rect;        // the object's rectangle in its own local units (its pivot is the origin)
  float alpha = 1;    // product of the group alphas from the canvas down
};

// Layout maths shared by drawing, hit-testing and the scripted player.
class UiLayout {
 public:
  // The frame of `child` given its parent's frame.
  static UiFrame ChildFrame(const UiFrame& parent, const SceneObject& child);
  // The frame of the canvas's own object (its root rectangle).
  static UiFrame RootFrame(const Canvas& canvas);
  // The canvas the object is drawn on (the nearest canvas at or above it), or none.
  static Canvas* CanvasOf(const SceneObject& object);
  // The frame of any object under a canvas (walks up to the canvas).
  static bool FrameOf(const SceneObject& object, UiFrame& out);
  // Canvas units -> screen pixels (bottom-left origin). World canvases go through `camera`
  // (the UI system's camera); false when there is none.
  static bool CanvasToScreen(const Canvas& canvas, Affine2D& out);
  // The object's rectangle on the screen: the bounds of its four corners, bottom-left pixels.
  static bool ScreenRect(const SceneObject& object, UiRect& out);
  // Converts a screen point into the object's local units (for knobs that follow a finger).
  static bool ScreenToLocal(const SceneObject& object, Vec2 screen, Vec2& local);
};

}  // namespace engine
