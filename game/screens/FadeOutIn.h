// A black curtain kept across scenes: screens find it by the tag "Fade" and lift it
// (StartFadeOut: it thins by 2 % a frame and goes once nearly clear) or drop it (FadeIn:
// 3 % a frame towards black). The end-of-campaign scene lifts it as it opens.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Canvas;
}

namespace veloria {

class FadeOutIn : public engine::Component {
 public:
  static inline const char* TAG = "Fade";
  engine::Canvas* canvas = nullptr;
  bool isFadingOut = false;
  bool isFadingIn = false;

  // A black full-screen curtain in front of the screens, tagged and persistent.
  static FadeOutIn& Create(engine::World& world, float alpha = 1);

  void StartFadeOut();
  void FadeIn();

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace veloria
