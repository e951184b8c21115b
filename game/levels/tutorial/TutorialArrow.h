// The arrow on the battle HUD that shows the player where to tap next: the tutorial's steps,
// the ambush's lessons and the stance tips point it at a button or a soldier, and it fades out
// by itself a moment after the last call stops pointing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace veloria {

class TutorialArrow : public engine::Component, public engine::SingleInstance<TutorialArrow> {
 public:
  // Our HUD's buttons are about half a world unit across: a step's distance is scaled so the
  // tip stops at the edge of the button it names rather than on its neighbour.
  static constexpr float DISTANCE_SCALE = 0.5f;
  // The arrow's own rectangle (its tip is the rectangle's right end, pointing along +x).
  engine::RectTransform* rectTransform = nullptr;
  // Where the arrow grows from: a world point; the middle of the view when none was set.
  bool hasOrigin = false;
  engine::Vec3 originPosition;
  float timeOfLastPoint = 0;
  float timeToLive = 0;

  // Shows the arrow `distance` world units short of `target` (a world point), on the line from
  // the origin, and keeps it for `timeToLive` seconds of game time after this call.
  void PointAt(engine::Vec3 target, float distance, float timeToLive);
  void Hide();
  bool IsShown() const;
  // The arrow's heading in degrees and its tip's world point (what PointAt worked out).
  float rotation() const { return rotation_; }
  engine::Vec3 position() const { return position_; }

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnDestroy() override { ReleaseInstance(); }

 private:
  void Place();
  float rotation_ = 0;
  engine::Vec3 position_;
};

}  // namespace veloria
