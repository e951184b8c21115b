// A one-line text entry: a click (or the keyboard focus) makes it take the typed text, a caret
// blinks at its end, Backspace takes back one character, Enter submits. Typed text comes
// through Input (SDL's text events), so the layout's own characters and the scripted player's
// `type` lines arrive the same way.
#pragma once

#include <cstddef>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

class TextField : public Selectable {
 public:
  Text* text = nullptr;         // shows the value (and the caret while editing)
  Text* placeholder = nullptr;  // shown while the value is empty and not being edited
  size_t maxLength = 64;        // in characters, not bytes
  UiEvent<> onSubmit;

  const std::string& value() const { return value_; }
  void SetValue(std::string value);
  bool editing() const { return editing_; }
  void StartEditing();
  void StopEditing();

  // The number of characters (code points) in UTF-8 text.
  static size_t Length(const std::string& utf8);

  void OnPointerDown(const PointerEventData& e) override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void Show();

  std::string value_;
  bool editing_ = false;
  bool byKeyboard_ = false;  // the editing follows the keyboard focus
  double caretClock_ = 0;
  bool caretShown_ = false;
};

}  // namespace engine
