// A text with an English and a Chinese version on an interface text: shows the one of the
// run's language. A backslash-n or a "*" in the designers' text starts a new line.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/text/Language.h"

namespace engine {
class Text;
}

namespace veloria {

using engine::Language;

class LanguageTextComponent : public engine::Component {
 public:
  engine::Text* mText = nullptr;  // the text on the same object, found on first use
  std::string ChineseText;
  std::string EnglishText;
  // Parallel lists: a Chinese text equal to TextArr[i] is replaced by TextArr2[i] when enabled.
  std::vector<std::string> TextArr;
  std::vector<std::string> TextArr2;

  void ChangLanguage(Language language);
  void OnEnable() override;

  // Every backslash followed by the letter n, then every "*", becomes a line break.
  static std::string WithLineBreaks(std::string text);
};

}  // namespace veloria
