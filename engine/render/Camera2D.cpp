// Orthographic camera maths.
#include "engine/render/Camera2D.h"

namespace engine {

// Maps between world units and pixels around the view centre, negating y. At 720 pixels and
// halfHeight 5, one unit spans 72 pixels.
Vec2 Camera2D::WorldToScreen(Vec2 world) const {
  const float ppu = PixelsPerUnit();
  return {(world.x - position.x) * ppu + pixelWidth * 0.5f, pixelHeight * 0.5f - (world.y - position.y) * ppu};
}

Vec2 Camera2D::ScreenToWorld(Vec2 screen) const {
  const float ppu = PixelsPerUnit();
  return {(screen.x - pixelWidth * 0.5f) / ppu + position.x, (pixelHeight * 0.5f - screen.y) / ppu + position.y};
}

Affine2D Camera2D::WorldToScreenTransform() const {
  const float ppu = PixelsPerUnit();
  Affine2D m;
  m.a = ppu; m.b = 0; m.c = 0; m.d = -ppu;
  // These offsets are WorldToScreen multiplied out, so position lands on the viewport's centre.
  m.tx = pixelWidth * 0.5f - position.x * ppu;
  m.ty = pixelHeight * 0.5f + position.y * ppu;
  return m;
}

}  // namespace engine
