// The game guide: how a battle is won, then one page per soldier type with the soldier itself
// drawn and moving beside what it costs and how it fights, in both languages. Turned with the
// arrows (or the keyboard); the credits are one button away.
#pragma once

#include <cstdint>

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
  // Every page carries this tag; one shows at a time.
  static inline const char* PANEL_TAG = "Panel";
  engine::SceneObject* defaultPanel = nullptr;  // the page shown on arrival
  InfoPages* pages = nullptr;

  static void Build(engine::World& world);
  void OnStart() override;
  // Shows `panel` alone (each pick is a moment the host may show an advert).
  void PickPanel(engine::SceneObject* panel);
  // Back to the main menu, straight (no loading picture); Escape does the same.
  void BackButton();
  void OpenCredits();
};

// A page's soldier on the battlefield behind the page: it shows while its page shows.
class GuideFigure : public engine::Component {
 public:
  engine::SceneObject* figure = nullptr;
  uint64_t figureId = 0;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::SceneObject* LiveFigure();
};

}  // namespace veloria
