// Pointer events on any interface object as plain listeners: down and up on the archer's
// inset view, the pointer-up on the battle's background view (double taps), clicks on images.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class PointerEvents : public Component, public PointerHandler {
 public:
  UiEvent<const PointerEventData&> onPointerDown, onPointerUp, onPointerClick;
  UiEvent<const PointerEventData&> onBeginDrag, onDrag, onEndDrag;

  // Which events this object takes (the rest pass on to the objects above it): by default
  // down, up and click; add the drag bits to take drags too.
  uint32_t events = POINTER_DOWN | POINTER_UP | POINTER_CLICK;

  uint32_t pointerEvents() const override { return events; }
  void OnPointerDown(const PointerEventData& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(const PointerEventData& e) override { onPointerUp.Invoke(e); }
  void OnPointerClick(const PointerEventData& e) override { onPointerClick.Invoke(e); }
  void OnBeginDrag(const PointerEventData& e) override { onBeginDrag.Invoke(e); }
  void OnDrag(const PointerEventData& e) override { onDrag.Invoke(e); }
  void OnEndDrag(const PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace engine
