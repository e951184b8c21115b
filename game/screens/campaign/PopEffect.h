// A short swell of an interface object (the map flag arriving, a box reaching its last
// level): it grows and settles back in 0.4 s of real time, so it also plays on a paused game.
#pragma once

#include "engine/core/Component.h"

namespace veloria {

class PopEffect : public engine::Component {
 public:
  static constexpr float DURATION = 0.4f;
  float strength = 0.35f;

  void Play() { t_ = 0; }
  bool IsPlaying() const { return t_ >= 0; }
  void OnFrame() override;

 private:
  float t_ = -1;
};

}  // namespace veloria
