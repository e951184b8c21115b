// An interface image with an English and a Chinese picture (a title drawn with its words):
// shows the one of the run's language.
#pragma once

#include "engine/core/Component.h"
#include "engine/text/Language.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

namespace veloria {

using engine::Language;

class LanguageImageComponent : public engine::Component {
 public:
  engine::Image* mImage = nullptr;  // the image on the same object, found on first use
  engine::SpriteRef ChineseSprite;
  engine::SpriteRef EnglishSprite;

  void ChangLanguage(Language language);
};

}  // namespace veloria
