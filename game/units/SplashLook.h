// The look of a blood splash: a few drops thrown up and out from the wound, falling and
// fading over the splash's life. Drawn with the effect's shape renderer.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace veloria {

class SplashLook : public engine::Component {
 public:
  engine::Color color{0.62f, 0.05f, 0.06f, 1};
  float size = 0.4f;
  float lifetime = 1.0f;  // the drops' flight; the effect itself stays 4 s

  void OnEnable() override;
  void OnFrame() override;

 private:
  struct Drop {
    engine::Vec2 velocity;
    float radius;
  };
  std::vector<Drop> drops_;
  float age_ = 0;
};

}  // namespace veloria
