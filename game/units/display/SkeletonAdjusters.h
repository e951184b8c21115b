// Small helpers on decorative figures: start track 0 at an offset, keep animating while the
// game clock is stopped (menus over a paused battle), and put attachments on slots at start.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace veloria {

class UnitSkeleton;

class SkeletonTrackOffset : public engine::Component {
 public:
  float offset = 0;
  void OnStart() override;
};

class SkeletonAnimatorWhenGamePaused : public engine::Component {
 public:
  UnitSkeleton* skeletonAnimation = nullptr;
  void OnStart() override;
  void OnFrame() override;  // advances by the unscaled frame time
};

class SkeletonSlots : public engine::Component {
 public:
  struct Setting {
    std::string slot;
    std::string attachment;
  };
  std::vector<Setting> skeletonSlots;
  void OnStart() override;
};

}  // namespace veloria
