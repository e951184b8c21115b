// The world-space text renderer.
#include "engine/render/TextRenderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

void TextRenderer::Submit(DrawList& list, const Camera2D&) {
  if (text.empty()) return;
  const Affine2D m = ObjectTransform(object());
  DrawItem& item = list.AddText(text, {m.tx, m.ty}, style, sortingLayer, sortingOrder, Depth(), space);
  // Keep the size of the object's scale but never mirror or rotate the letters.
  const float s = m.MeanScale();
  item.transform.a = s;
  item.transform.d = s;
  item.tint = color;
}

}  // namespace engine
