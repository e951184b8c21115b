// A world text (drawn among the battle, not on a canvas) with an English and a Chinese
// version: shows the one of the run's language, with the same line-break rules.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/text/Language.h"

namespace engine {
class TextRenderer;
}

namespace veloria {

using engine::Language;

class LanguageTextMeshComponent : public engine::Component {
 public:
  engine::TextRenderer* mText = nullptr;  // the world text on the same object, found on first use
  std::string ChineseText;
  std::string EnglishText;

  void ChangLanguage(Language language);
  void OnEnable() override;
};

}  // namespace veloria
