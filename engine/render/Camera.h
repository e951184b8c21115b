// The scene's camera: an orthographic view centred on its object (the game moves the camera
// object along the battlefield), with the conversions between world and screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera2D.h"

namespace engine {

class Camera : public Component {
 public:
  // Half the visible height in world units.
  float orthographicSize = 5;
  Color background{0, 0, 0, 1};

  // The view for this frame: the object's x and y, the size above, the given viewport.
  const Camera2D& View();
  void SetViewport(int width, int height) { view_.SetViewport(width, height); }
  int pixelWidth() const { return view_.pixelWidth; }
  int pixelHeight() const { return view_.pixelHeight; }

  float ScreenWidth() { return View().ScreenWidth(); }
  Vec2 WorldToScreenPoint(Vec3 world) { return View().WorldToScreen(world.xy()); }
  // The world point under a screen pixel, at the camera object's z.
  Vec3 ScreenToWorldPoint(Vec2 screen);

 private:
  Camera2D view_;
};

}  // namespace engine
