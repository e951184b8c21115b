// The not-enough panel: tells the player that gold, points or room are short and holds the game
// still while it shows. Its free-gold video does not exist on the desktop, so asking for one
// says so and grants nothing.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/battle/hooks/BattleHud.h"

namespace engine {
class Text;
}

namespace veloria {

class NotEnoughPanel : public engine::Component, public ShortagePanel {
 public:
  engine::Text* DescText = nullptr;
  engine::Text* message = nullptr;  // the answer to a video asked for
  bool isGold = false;

  // `term` names the text in the term table, so it shows in the current language.
  void ShowPanel(const std::string& term, bool gold) override;
  // With the text the panel was built with.
  void ShowPanel();
  // Closes it and gives the clock back the pace it had when the panel opened.
  void HidePanel();
  bool IsShown() const;
  // A rewarded video for gold: none on the desktop.
  void GetGold();

  // However it goes away (a scene change, a parent hidden), the clock is not left stopped.
  void OnDisable() override { Release(); }
  void OnDestroy() override { Release(); }

 private:
  void Open();
  void Release();
  float timeScaleBefore_ = 1;
  bool holding_ = false;
};

}  // namespace veloria
