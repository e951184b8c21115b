// Bilingual interface texts.
#include "game/services/LanguageTextComponent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/services/LanguageManager.h"

namespace veloria {

std::string LanguageTextComponent::WithLineBreaks(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  for (char& c : out)
    if (c == '*') c = '\n';
  return out;
}

void LanguageTextComponent::ChangLanguage(Language language) {
  if (!mText) mText = GetComponent<engine::Text>();
  if (!mText) {
    engine::Log::Warning("LanguageTextComponent on \"" + object().Path() + "\" has no text to set");
    return;
  }
  mText->SetText(WithLineBreaks(language == Language::Chinese ? ChineseText : EnglishText));
}

void LanguageTextComponent::OnEnable() {
  for (size_t i = 0; i < TextArr.size(); ++i) {
    // The replacement list may be shorter than the list it replaces: such entries have no
    // replacement and are skipped rather than read past the end.
    if (i < TextArr2.size() && ChineseText == TextArr[i]) ChineseText = TextArr2[i];
  }
  ChangLanguage(LanguageManager::mLanguage);
}

}  // namespace veloria
