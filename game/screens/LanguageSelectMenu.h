// The language panel: one card per language, the current one marked. A tap on a card makes
// that language the one of the whole program (texts, bilingual components, the choice kept
// for the next start); the panel opens from the main menu and closes with Back or Escape.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace veloria {

class LanguageSelectMenu;

// One language's card; its selected mark shows when its language is the current one.
class LanguageCard : public engine::Component {
 public:
  engine::SceneObject* selectedImage = nullptr;
  std::string languageIdentifier;  // "English" / "Chinese": the term table's language name
};

// The menu's button that opens the panel.
class LanguageButton : public engine::Component {
 public:
  LanguageSelectMenu* languageSelectMenu = nullptr;
  // The button shows the current language's name in that language.
  engine::Text* label = nullptr;
  void UpdateFlag();
  void Open();
};

class LanguageSelectMenu : public engine::Component {
 public:
  struct LanguageData {
    std::string languageIdentifier;
    std::string language;  // the name shown, in its own language
  };
  std::vector<LanguageData> flags{{"English", "English"}, {"Chinese", "中文"}};
  // The card template's path; its cards go under `cardParent`.
  std::string languageCardPrefab = "UI/LanguageCard";
  engine::SceneObject* cardParent = nullptr;
  LanguageButton* languageButton = nullptr;
  std::vector<LanguageCard*> cards;

  void Load();
  void SetCorrectSelected();
  void Choose(const std::string& languageIdentifier);
  void Close();

  void OnEnable() override;

  // Builds the hidden panel over a menu's canvas and, in the bottom-left corner of
  // `buttonParent` (last in the keyboard's reading order), the button that opens it.
  static LanguageSelectMenu& Build(engine::SceneObject& canvasRoot, engine::SceneObject& buttonParent);

 private:
  float openedFor_ = 0;
};

}  // namespace veloria
