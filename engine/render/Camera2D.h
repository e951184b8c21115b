// The orthographic camera of a scene: where the view is centred and how much of the world it
// shows (half its height in world units). World y points up; screen pixels count y down.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"

namespace engine {

class Camera2D {
 public:
  Vec2 position;          // world point at the centre of the view
  float halfHeight = 5;   // the orthographic size
  int pixelWidth = 1280;  // size of the drawing target
  int pixelHeight = 720;

  void SetViewport(int width, int height) { pixelWidth = width; pixelHeight = height; }
  float Aspect() const { return pixelHeight > 0 ? float(pixelWidth) / float(pixelHeight) : 1.0f; }
  float PixelsPerUnit() const { return halfHeight > 0 ? float(pixelHeight) / (2 * halfHeight) : 1.0f; }
  // Width of the view in world units: 2 x half-height x aspect.
  float ScreenWidth() const { return 2 * halfHeight * Aspect(); }
  float ScreenHeight() const { return 2 * halfHeight; }
  float Left() const { return position.x - ScreenWidth() / 2; }
  float Right() const { return position.x + ScreenWidth() / 2; }

  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  // The transform from world units to pixels (flips y).
  Affine2D WorldToScreenTransform() const;
};

}  // namespace engine
