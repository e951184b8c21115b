// A scroll view: a content rectangle dragged inside a viewport (the campaign map's strip, the
// tournament ladder). Dragging moves the content, letting go keeps it gliding and slowing down,
// and an elastic edge pulls it back in. The normalised position is 0 with the content's left
// (bottom) edge at the viewport's, 1 with its right (top) edge at the viewport's.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

enum class ScrollMovement { UNRESTRICTED, ELASTIC, CLAMPED };

class ScrollView : public Component, public PointerHandler {
 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // none: this object's own rectangle
  bool horizontal = true;
  bool vertical = false;
  ScrollMovement movementType = ScrollMovement::ELASTIC;
  float elasticity = 0.1f;         // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f; // fraction of the speed kept after one second
  float scrollSensitivity = 20;    // viewport units per wheel step

  UiEvent<Vec2> onValueChanged;    // the normalised position, whenever it changes
  UiEvent<const PointerEventData&> onPointerDown, onPointerUp, onBeginDrag, onDrag, onEndDrag, onScroll;

  // Normalised position (see above); setting it moves the content at once.
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
  Vec2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }

  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // In the viewport's local units.
  UiRect ViewBounds() const;
  UiRect ContentBounds() const;

  uint32_t pointerEvents() const override {
    return POINTER_DOWN | POINTER_UP | BEGIN_DRAG | DRAG | END_DRAG | SCROLL;
  }
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnScroll(const PointerEventData& e) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;
  // One frame of gliding and springing back, by `dt` real seconds (the late-frame hook calls it).
  void UpdateMovement(float dt);

  // How far the content must move (viewport units) to sit inside the viewport after moving by `delta`.
  Vec2 CalculateOffset(Vec2 delta) const;
  // (1 - 1 / (|over| * 0.55 / view + 1)) * view: dragging past an edge moves less and less.
  static float RubberDelta(float overStretching, float viewSize);

 private:
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  // Moves the content by `delta` viewport units.
  void MoveContent(Vec2 delta);
  RectTransform* View() const;
  bool ViewportLocal(Vec2 screen, Vec2& local) const;

  Vec2 velocity_;
  bool dragging_ = false;
  int dragFinger_ = -1;
  Vec2 dragStartLocal_;
  Vec2 contentStartMin_;
  Vec2 previousContentMin_;
  bool havePrevious_ = false;
  Vec2 lastNormalized_;
  bool haveNormalized_ = false;
};

}  // namespace engine
