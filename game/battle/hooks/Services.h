// The outside services that the battle and the campaign store call but do not own: the host
// bridge's advert hooks, the loading screen, the campaign menu and map, the fade object, the
// localisation table and the interface language. Their modules install an implementation;
// the default one changes scenes directly, shows terms as they are and stays silent otherwise.
#pragma once

#include <string>

namespace veloria {

class Services {
 public:
  struct Hooks {
    virtual ~Hooks() = default;
    // Host advert hooks (AdShow); the defaults reach the host.
    virtual void AdWin();
    virtual void AdLost();
    virtual void AdCom();
    virtual void AdHome();
    virtual void AdLevelChoose();
    virtual void AdvertisementManagerInit();
    virtual void AdLoad();
    virtual void AdLoadEnd();
    virtual void AdInGamePause();
    virtual void AdPause();
    // The host ends the program (the exit panel's Quit).
    virtual void AdQuit();
    // Scene flow (LoadingScreen.LoadLevel / ShowLoadingScreen); the default loads at once.
    virtual void LoadLevel(const std::string& levelName, bool shouldShowLoadingImage, float minimumLoadingTime);
    virtual void ShowLoadingScreen() {}
    // The scene that was left by the last change (LoadingScreen.previousLevel); empty at first.
    virtual std::string PreviousLevel() { return previousLevel; }
    std::string previousLevel;
    // FadeOutIn.StartFadeOut on the object tagged "Fade"; false when there is none.
    virtual bool StartFadeOut() { return false; }
    // Campaign menu and map.
    virtual void ResetMapTrail() {}
    virtual void StartNewCampaignButton() {}
    // Localisation: the display text of a term (empty when the table has none) and the
    // interface language (LanguageManager.mLanguage == Chinese).
    virtual std::string Localize(const std::string& term);
    virtual bool IsChinese();
  };

  static Hooks& Get() { return hooks_ ? *hooks_ : defaults_; }
  static void Set(Hooks* hooks) { hooks_ = hooks; }

  // The localised text of a term, or the term itself when the table has no text for it.
  static std::string Text(const std::string& term) {
    std::string text = Get().Localize(term);
    return text.empty() ? term : text;
  }
  // A text made at run time in both languages (a commander's taunt, a night's tally), entered
  // in the term table under `term` so that what shows it follows a language change like any
  // other term. Returns `term`.
  static std::string BilingualTerm(const std::string& term, const std::string& english, const std::string& chinese);

 private:
  static inline Hooks defaults_;
  static inline Hooks* hooks_ = nullptr;
};

}  // namespace veloria
