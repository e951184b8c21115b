// What a widget can receive from a finger or the mouse: down, up, click, enter, exit, drag and
// wheel events. Widgets are components that also derive from PointerHandler; the interface
// system sends each event to the first handler for that event on the hit object or above it.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

enum PointerEventKind : uint32_t {
  POINTER_DOWN = 1u << 0,
  POINTER_UP = 1u << 1,
  POINTER_CLICK = 1u << 2,
  POINTER_ENTER = 1u << 3,
  POINTER_EXIT = 1u << 4,
  BEGIN_DRAG = 1u << 5,
  DRAG = 1u << 6,
  END_DRAG = 1u << 7,
  SCROLL = 1u << 8,
};

struct PointerEventData {
  int fingerId = 0;
  Vec2 position;       // screen pixels, bottom-left origin
  Vec2 delta;          // this frame
  Vec2 pressPosition;  // where the finger went down
  float scrollDelta = 0;
  SceneObject* hitObject = nullptr;  // what the finger is over now (may be none)
  bool dragging = false;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // The PointerEventKind bits this handler takes.
  virtual uint32_t pointerEvents() const = 0;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  virtual void OnScroll(const PointerEventData&) {}
};

}  // namespace engine
