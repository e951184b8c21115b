// Bilingual pictures.
#include "game/services/LanguageImageComponent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace veloria {

void LanguageImageComponent::ChangLanguage(Language language) {
  if (!mImage) mImage = GetComponent<engine::Image>();
  // A failed lookup is not remembered, so the next call searches again.
  if (!mImage) {
    engine::Log::Warning("LanguageImageComponent on \"" + object().Path() + "\" has no image to set");
    return;
  }
  // Any language other than Chinese gets the English picture.
  mImage->sprite = language == Language::Chinese ? ChineseSprite : EnglishSprite;
}

}  // namespace veloria
