// The scene component that makes a figure move: it owns a Skeleton and its AnimationState,
// advances them every frame on the game clock (or on real time, for figures in menus over a
// paused battle) and builds the figure's shapes for its SkeletonRenderer.
#pragma once

#include <memory>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Palette.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/render/VectorShape.h"

namespace engine {

class SceneObject;
class SkeletonRenderer;

class SkeletonAnimation : public Component {
 public:
  explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);

  // Puts an animated figure on `object`: this component plus a SkeletonRenderer drawing it.
  static SkeletonAnimation& AddTo(SceneObject& object, std::shared_ptr<const SkeletonData> data,
                                  const Palette* palette = nullptr);

  Skeleton& skeleton() { return skeleton_; }
  const Skeleton& skeleton() const { return skeleton_; }
  AnimationState& state() { return state_; }
  const AnimationState& state() const { return state_; }

  // Colours used when drawing (the team's palette); the neutral palette when none is set.
  void SetPalette(const Palette* palette) { palette_ = palette; }
  const Palette& palette() const { return palette_ ? *palette_ : Palette::Neutral(); }

  // Advance on unscaled real time instead of the game clock.
  bool unscaledTime = false;

  // Moves the animation on by `seconds`, poses the skeleton and updates its world transform.
  // Called every frame with the frame time; call it by hand to jump (a corpse laid at the end
  // of its death).
  void Advance(float seconds);
  // Poses the skeleton from the state now, without moving time (a guard raised "at once").
  void ApplyNow();

  // The figure's shapes in skeleton space, rebuilt from the current pose (so bones set by
  // code after the frame's animation are drawn). The renderer places them with the object's
  // transform (a negative x scale mirrors the figure).
  const ShapeList& BuildShapes();
  const ShapeList& shapes() const { return shapes_; }

  void OnFrame() override;

 private:
  Skeleton skeleton_;
  AnimationState state_;
  const Palette* palette_ = nullptr;
  ShapeList shapes_;
};

}  // namespace engine
