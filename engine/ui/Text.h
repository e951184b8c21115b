// An interface text: a raw string or a localised term, in a size and colour, aligned in its
// rectangle, wrapped to its width, with an outline that keeps it readable over the battle.
#pragma once

#include <functional>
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
  // What is shown: the raw text, or the term's display text (the term itself when the table
  // has no entry).
  std::string text() const;

  // How terms are looked up. The localisation module installs its table here.
  using TermLookup = std::function<std::string(std::string_view term)>;
  static void SetTermLookup(TermLookup lookup);

  void Draw(const UiDrawContext& context) override;

 private:
  std::string text_;
  std::string term_;
};

}  // namespace engine
