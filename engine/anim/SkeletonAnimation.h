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

  // The pose, worked out first if it is owed (see SetPoseOnDemand).
  Skeleton& skeleton() {
    Realise();
    return skeleton_;
  }
  const Skeleton& skeleton() const {
    const_cast<SkeletonAnimation*>(this)->Realise();
    return skeleton_;
  }
  // The rig itself (bones, slots, animations by name): no pose needed to read it.
  const SkeletonData& data() const { return skeleton_.data(); }
  // Changing the state settles the owed pose first, so that it is the pose of the state as
  // the frame left it, exactly as if it had been posed then.
  AnimationState& state() {
    Realise();
    return state_;
  }
  const AnimationState& state() const { return state_; }

  // Poses only when the pose is read (drawn, or a bone looked at), not every frame: a figure
  // whose bones no rule reads costs nothing to pose in a battle nobody watches, or off
  // screen. Its state still advances and its events still fire every frame. A figure whose
  // bones the rules read while its animation advances (a bow hand at the moment of a shot
  // event) must be posed every frame, as it is by default.
  void SetPoseOnDemand(bool onDemand);
  bool poseOnDemand() const { return poseOnDemand_; }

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
  void Realise();

  Skeleton skeleton_;
  AnimationState state_;
  bool poseOnDemand_ = false;
  bool poseOwed_ = false;
  bool advancing_ = false;  // inside the state's own update: the pose stays as it was
  const Palette* palette_ = nullptr;
  ShapeList shapes_;
};

}  // namespace engine
