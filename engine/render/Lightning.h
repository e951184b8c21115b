// One jagged lightning bolt between two points in its object's space (the weather parents
// it to the camera). A strike shows it at full brightness; it re-jitters a few times a
// second and fades out. A wide pale glow under a thin bright core.
#pragma once

#include <vector>

#include "engine/render/RendererComponent.h"
#include "engine/render/VectorShape.h"

namespace engine {

class Lightning : public RendererComponent {
 public:
  int segments = 14;
  float jitter = 0.35f;         // largest sideways offset, world units
  float rejitterPerSecond = 10;
  float fadeSeconds = 0.5f;
  float coreWidth = 0.07f;
  float glowWidth = 0.35f;
  Color coreColor{1, 1, 1, 1};
  Color glowColor{0.65f, 0.75f, 1.0f, 0.35f};
  bool unscaledTime = false;

  // Shows a new bolt from `from` to `to` (object space) at full brightness.
  void Strike(Vec3 from, Vec3 to);
  bool visible() const { return brightness_ > 0; }
  float brightness() const { return brightness_; }
  const std::vector<Vec2>& points() const { return points_; }

  void Step(float dt);
  void OnFrame() override;
  void Submit(DrawList& list, const Camera2D& camera) override;

 private:
  void Rejitter();

  Vec2 from_, to_;
  float age_ = 0, sinceJitter_ = 0, brightness_ = 0;
  std::vector<Vec2> points_;
  ShapeList shapes_;
};

}  // namespace engine
