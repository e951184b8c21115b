// Bilingual world texts.
#include "game/services/LanguageTextMeshComponent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextRenderer.h"
#include "game/services/LanguageManager.h"
#include "game/services/LanguageTextComponent.h"

namespace veloria {

void LanguageTextMeshComponent::ChangLanguage(Language language) {
  if (!mText) mText = GetComponent<engine::TextRenderer>();
  if (!mText) {
    engine::Log::Warning("LanguageTextMeshComponent on \"" + object().Path() + "\" has no world text to set");
    return;
  }
  mText->text = LanguageTextComponent::WithLineBreaks(language == Language::Chinese ? ChineseText : EnglishText);
}

// The manager's sweep after a scene load reaches only components active at that moment. One
// enabled later takes the current language here, and would otherwise keep its old text until the
// next sweep.
void LanguageTextMeshComponent::OnEnable() { ChangLanguage(LanguageManager::mLanguage); }

}  // namespace veloria
