// The interface's service in the world: keeps the canvases, turns this frame's touches and
// mouse into pointer events for the widgets (down, up, click, enter, exit, drag, wheel), answers
// "is this finger over the interface?", and adds every canvas's drawing to the frame's list.
//
// The first canvas made in a world installs it. Its Frame() runs after the components' frame
// hooks, so a click's listeners run in the same frame as the release.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Touch.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/VectorShape.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Component;
class RenderSystem;

class UiSystem : public WorldSystem {
 public:
  // Pixels a finger must travel before a press becomes a drag.
  static constexpr float DRAG_THRESHOLD = 10.0f;

  explicit UiSystem(World& world) : world_(world), navigation_(world, *this) {}
  // The world's interface system, installed on first use.
  static UiSystem& Of(World& world);

  // Draws the interface with `renderer` every rendered frame (through its main camera, which
  // world canvases are also hit through). Call once after making the render system.
  static void ConnectRenderer(World& world, RenderSystem& renderer);

  // The camera world canvases are seen through (for hitting them and for screen rects).
  void SetCamera(const Camera2D* camera) { camera_ = camera; }
  const Camera2D* camera() const { return camera_; }

  void Frame() override;  // processes the pointers
  void ComponentDestroyed(Component& component) override;

  // The topmost interface object with a hit target under `screen` (bottom-left pixels), or none.
  SceneObject* HitTest(Vec2 screen) const;
  // Whether the finger (or, for finger 0 while no button is held, the mouse) is over an
  // interface object that takes input.
  bool IsPointerOverUi(int fingerId) const;
  static bool IsPointerOverUiNow(int fingerId);  // in the current world

  // Adds every enabled canvas's drawing to `list` (screen canvases in pixels, world canvases
  // in world units). Called by the renderer's collection each rendered frame.
  void Collect(DrawList& list);

  // Canvases, in the order they were enabled.
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  // The keyboard's way through the menus (arrows, Tab, Enter, Escape).
  KeyboardNavigation& navigation() { return navigation_; }
  // Forgets the pointer presses (after a scene change, a pause).
  void ResetPointers();

 private:
  struct Pointer {
    int fingerId = 0;
    bool down = false;
    Vec2 pressPosition;
    Vec2 lastPosition;
    PointerHandler* press = nullptr;
    uint64_t pressId = 0;
    PointerHandler* click = nullptr;
    uint64_t clickId = 0;
    PointerHandler* drag = nullptr;
    uint64_t dragId = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    std::vector<std::pair<PointerHandler*, uint64_t>> hovered;
    bool seen = false;  // present this frame
  };
  struct Hit;
  void ProcessPointer(Pointer& p, Vec2 position, bool isDown, bool began, bool ended, float scroll);
  void UpdateHover(Pointer& p, SceneObject* hit, const PointerEventData& data);
  PointerHandler* FindHandler(SceneObject* from, uint32_t kind, uint64_t& componentId) const;
  // The handler still exists and still takes events (its object active, the component enabled).
  bool Alive(PointerHandler* handler, uint64_t componentId) const;
  const std::vector<Canvas*>& SortedCanvases(bool frontFirst) const;
  bool HitObject(const SceneObject& object, const UiFrame& parent, const Affine2D& toScreen, Vec2 screen,
                 SceneObject*& hit) const;
  void DrawObject(const SceneObject& object, const UiFrame& parent, const Canvas& canvas, DrawList& list,
                  const Affine2D& toTarget, bool clipped, const float* clip);

  void DrawFocusRing(DrawList& list, const Canvas& canvas);

  World& world_;
  KeyboardNavigation navigation_;
  const Camera2D* camera_ = nullptr;
  std::vector<Canvas*> canvases_;
  std::vector<Pointer> pointers_;
  // Scratch lists reused every frame, so a steady frame does not allocate.
  mutable std::vector<Canvas*> sortedFront_, sortedBack_;
  std::vector<std::pair<PointerHandler*, uint64_t>> hoverScratch_, hoverBefore_;
  std::vector<Touch> touchScratch_;
  ShapeList focusRing_;
};

}  // namespace engine
