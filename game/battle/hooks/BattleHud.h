// The battle HUD as the battle controller and the level see it: the start scroll, the pause
// menu, the end screens and their win menu, the stance and build buttons, the shortage
// feedback. The HUD module derives from it; this base keeps the state so that a battle runs
// (and can be inspected) without the real HUD.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace veloria {

class StartOfGameScroll;

class BattleHud : public engine::Component {
 public:
  enum class Panel {
    PAUSE_MENU,
    WIN_SCREEN,
    DEFEAT_SCREEN,
    ENDLESS_ROTLINGS_DEFEAT_SCREEN,
    UNIT_UNLOCKED_MENU,
    PERSONALITY_MESSAGE,
  };
  // The parts of the WinMenu on the win screen.
  enum class WinPart {
    TITLE_TEXT,
    TOURNAMENT_MODE_PROFILES,
    ENDLESS_BACKGROUND,
    GEMS_ENDLESS_TEXT,
    GEM_LANDING_PAD_TOURNAMENT,
    GEM_LANDING_PAD,
    GEMS_TEXT,
    TIME_TEXT,
  };
  enum class WinText { TIME_TEXT, GEMS_TEXT, WIN_MESSAGE_TEXT };
  enum class Button { ATTACK, DEFEND, GARRISON };

  StartOfGameScroll* startOfGameScroll = nullptr;

  virtual void UpdateHud() {}
  virtual void UpdateHudForLockedUnits() {}
  virtual void SetPanelShown(Panel panel, bool shown) { panels_[panel] = shown; }
  virtual bool IsPanelShown(Panel panel) const {
    auto it = panels_.find(panel);
    return it != panels_.end() && it->second;
  }
  // Deactivates every direct child of the HUD object.
  virtual void HideAllChildren();
  virtual void SetWinPartShown(WinPart part, bool shown) { winParts_[part] = shown; }
  virtual bool IsWinPartShown(WinPart part) const {
    auto it = winParts_.find(part);
    return it != winParts_.end() && it->second;
  }
  // The win message is a term (shown in the current language, and again after a language
  // change); the time and the gems are plain texts.
  virtual void SetWinText(WinText which, const std::string& text) { winTexts_[which] = text; }
  // The text as shown: the win message's term resolved in the current language.
  virtual std::string WinTextOf(WinText which) const;
  // The opponent's speech bubble, restarted (off and on) with a new line.
  virtual void ShowPersonalityMessage(const std::string& text) {
    personalityLine_ = text;
    SetPanelShown(Panel::PERSONALITY_MESSAGE, false);
    SetPanelShown(Panel::PERSONALITY_MESSAGE, true);
  }
  const std::string& personalityLine() const { return personalityLine_; }
  // Among the tournament portraits, show exactly those whose lower-case name is `lowerName`.
  virtual void ShowTournamentProfile(const std::string& lowerName) { tournamentProfile_ = lowerName; }
  const std::string& tournamentProfile() const { return tournamentProfile_; }
  // The HUD's own input (its raycaster): off while the shop is open.
  virtual void SetInputEnabled(bool enabled) { inputEnabled_ = enabled; }
  bool inputEnabled() const { return inputEnabled_; }
  // The "NotEnough" trigger on the gold or the population read-out.
  virtual void NotEnough(bool isGold) {}
  virtual engine::Vec3 ButtonPosition(Button button) const { return {}; }
  // Stance buttons, build buttons and the inventory toggle.
  virtual void SetInteractionsEnabled(bool enabled) { interactionsEnabled_ = enabled; }
  bool interactionsEnabled() const { return interactionsEnabled_; }

 private:
  std::string personalityLine_;
  std::map<Panel, bool> panels_;
  std::map<WinPart, bool> winParts_;
  std::map<WinText, std::string> winTexts_;
  std::string tournamentProfile_;
  bool inputEnabled_ = true;
  bool interactionsEnabled_ = true;
};

// The panel that tells the player that gold or population is short.
class ShortagePanel {
 public:
  virtual ~ShortagePanel() = default;
  // `term` names the notice in the term table, so it is shown in the current language.
  virtual void ShowPanel(const std::string& term, bool isGold) {}
};

}  // namespace veloria
