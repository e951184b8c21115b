// The advert hooks of the screens: each announces a screen change to the host with a numbered
// placement, or hands it a page, a message or quitting. On the desktop the host shows no
// adverts, so these only reach the debug log, except quitting, which ends the program.
#pragma once

#include <functional>
#include <string>

namespace veloria {

class AdShow {
 public:
  static inline int adNum = 0;  // kept for the host's bookkeeping; no rule reads it

  static void AdCom();          // a panel or sub-screen opens
  static void AdLoad();         // a loading screen starts
  static void AdWin();          // a battle is won
  static void AdLost();         // a battle is lost
  static void AdLevelChoose();  // a save slot is chosen
  static void AdHome();         // back to the main menu
  static void AdOther();
  static void AdInGame();       // the in-battle not-enough-gold panel
  static void AdInGamePause();  // play menu and campaign menu transitions
  static void AdStartToGame();
  static void AdLoadEnd();      // a loading screen finishes
  static void AdPause();        // the pause menu opens
  static void AdQuit();         // the player confirmed quitting
  static void AdYscl();         // the privacy-policy page
  static void AdMore();         // the more-games page
  // A message to the player in the game's language.
  static void AdAlert(const std::string& ch, const std::string& en);
  // The player asks to quit: on the "oppo" channel the host quits at once; on any other the
  // game's own exit panel (`action`) opens, whose confirm button calls AdQuit.
  static void AdQuitFrom(std::function<void()> action);
};

// Rewarded videos are never ready here, so every offer that needs one stays hidden.
class AdvertisementManager {
 public:
  static inline bool initialised = false;
  static void Init() { initialised = true; }
  static bool IsReady(const std::string& addType) { return false; }
};

}  // namespace veloria
