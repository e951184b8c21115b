// The game guide: how a battle is won, then one page per soldier type with the soldier itself
// drawn and moving beside what it costs and how it fights, in both languages. Turned with the
// arrows (or the keyboard); the credits are one button away.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace veloria {

class InfoPages;

class GameGuide : public engine::Component {
 public:
  static inline const char* SCENE = "GameGuide";
  InfoPages* pages = nullptr;

  static void Build(engine::World& world);
  void BackButton();
  void CreditsButton();
};

// A page's soldier on the battlefield behind the page: it shows while its page shows.
class GuideFigure : public engine::Component {
 public:
  engine::SceneObject* figure = nullptr;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace veloria
