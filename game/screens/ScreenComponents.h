// Small pieces the menu screens are made of: a notice that hides itself after a while, a
// backdrop picked at random, an English-only picture with its stand-in for other languages,
// an animation event that calls a screen action, and the marks that only the development
// build shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace veloria {

// Hides its object `secondsToWait` real seconds after it was shown.
class SetInActiveAfterTime : public engine::Component {
 public:
  float secondsToWait = 3;
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t timer_ = 0;
};

// The same, but the countdown starts when StartTimer is called (the object may show longer).
class SetInActiveAfterTimeOnDemand : public engine::Component {
 public:
  float secondsToWait = 3;
  void StartTimer();
};

// At start its image shows one of the pictures, at random.
class ChangeBG : public engine::Component {
 public:
  std::vector<engine::SpriteRef> BGImgs;
  void OnStart() override;
};

// Every frame: `english` shows while the language is English, `alternate` otherwise.
class ShowOrHideEnglish : public engine::Component {
 public:
  engine::SceneObject* english = nullptr;
  engine::SceneObject* alternate = nullptr;
  void OnFrame() override;
};

// Its animator starts from the top on the frame after it is shown (a panel's entrance).
class AnimateAfterLoad : public engine::Component {
 public:
  void OnEnable() override;
};

// An animation event that calls a screen action.
class AnimationAction : public engine::Component {
 public:
  std::string name;
  std::function<void()> actionEvent;
  void InvokeAnimationAction() {
    if (actionEvent) actionEvent();
  }
};

// The build number: shown by the development tools only, removed in the game.
class VersionDisplay : public engine::Component {
 public:
  void OnStart() override;
};

// The difficulty read-out for testers: hidden outside the development tools.
class DifficultyDisplay : public engine::Component {
 public:
  void OnStart() override;
};

}  // namespace veloria
