// The panel over the paused battle before it starts: the level's title, description and
// objective. Closing it sets the clock running and starts the battle.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class StartOfGameScroll : public engine::Component {
 public:
  std::string title, description, objective;  // the texts shown, in the current language
  engine::SceneObject* endlessRotlingSurvivorsDisplay = nullptr;
  std::string endlessRotlingGold;

  void OnStart() override;  // holds the clock at 0
  void OnDestroy() override;
  void Load();
  void Close();

 private:
  // Fills the texts from the level's terms; again whenever the language changes.
  void ShowTexts();
  int languageListener_ = -1;
};

}  // namespace veloria
