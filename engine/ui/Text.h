// An interface text: a raw string or a localised term, in a size and colour, aligned in its
// rectangle, wrapped to its width, with an outline that keeps it readable over the battle.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  float fontSize = 32;  // canvas units
  TextAlign align = TextAlign::LEFT;
  TextAnchor verticalAlign = TextAnchor::TOP;
  bool wrap = true;
  int outline = 0;      // canvas units (0: none)
  Color outlineColor{0, 0, 0, 0.85f};
  float lineSpacing = 1.0f;

  // A raw string (clears the term).
  void SetText(std::string text) {
    text_ = std::move(text);
    term_.clear();
  }
  // A localised term: shown as its display text in the current language.
  void SetTerm(std::string term) {
    term_ = std::move(term);
    text_.clear();
  }
  const std::string& term() const { return term_; }
  const std::string& rawText() const { return text_; }
  // What is shown: the raw text, or the term's display text in the term table's current
  // language (the term itself when the table has no entry). Looked up at every draw, so a
  // language change shows at once.
  std::string text() const;

  void Draw(const UiDrawContext& context) override;

 private:
  std::string text_;
  std::string term_;
};

}  // namespace engine
