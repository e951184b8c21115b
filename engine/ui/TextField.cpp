// The text entry field: typed text, Backspace, Enter, the caret and the length cap.
#include "engine/ui/TextField.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Where the code point that starts at `i` ends.
size_t CodePointEnd(const std::string& s, size_t i) {
  ++i;
  while (i < s.size() && Continuation(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

}  // namespace

size_t TextField::Length(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8)
    if (!Continuation(c)) ++n;
  return n;
}

void TextField::SetValue(std::string value) {
  // The cap holds for code as for typing; cut on a character boundary.
  std::string kept;
  size_t n = 0;
  for (size_t i = 0; i < value.size() && n < maxLength; ++n) {
    const size_t end = CodePointEnd(value, i);
    kept.append(value, i, end - i);
    i = end;
  }
  value_ = std::move(kept);
  Show();
}

void TextField::StartEditing() {
  if (!interactable()) return;
  editing_ = true;
  caretClock_ = 0;
  caretShown_ = true;
  Show();
}

void TextField::StopEditing() {
  editing_ = false;
  Show();
}

void TextField::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  StartEditing();
  byKeyboard_ = false;
}

void TextField::OnDisable() {
  editing_ = false;
  Selectable::OnDisable();
}

void TextField::OnFrame() {
  // The keyboard focus edits too, until it moves on; a press anywhere else ends the editing.
  if (focused() && !editing_) {
    StartEditing();
    byKeyboard_ = true;
  } else if (byKeyboard_ && !focused()) {
    byKeyboard_ = false;
    StopEditing();
  }
  bool pressedElsewhere = Input::GetMouseButtonDown(Input::LEFT_BUTTON) && !IsPressed();
  for (const Touch& t : Input::touches())
    if (t.phase == TouchPhase::BEGAN && !IsPressed()) pressedElsewhere = true;
  if (editing_ && pressedElsewhere && !focused()) StopEditing();
  if (!editing_) return;

  size_t length = Length(value_);
  bool changed = false;
  const std::string& typed = Input::textInput();
  for (size_t i = 0; i < typed.size();) {
    const size_t end = CodePointEnd(typed, i);
    const unsigned char c = static_cast<unsigned char>(typed[i]);
    // Control characters never enter the value (a stray tab or newline from a text event).
    if (c >= 0x20 && c != 0x7f && length < maxLength) {
      value_.append(typed, i, end - i);
      ++length;
      changed = true;
    }
    i = end;
  }
  if (Input::GetKeyDown("Backspace") && !value_.empty()) {
    size_t start = value_.size() - 1;
    while (start > 0 && Continuation(static_cast<unsigned char>(value_[start]))) --start;
    value_.erase(start);
    changed = true;
  }
  caretClock_ += Clock::RealDelta();
  const bool caret = static_cast<long long>(caretClock_ / 0.5) % 2 == 0;
  if (changed) {
    // Typing keeps the caret in sight.
    caretClock_ = 0;
    caretShown_ = true;
  }
  if (changed || caret != caretShown_) {
    caretShown_ = changed || caret;
    Show();
  }
  if (Input::GetKeyDown("Return") || Input::GetKeyDown("Keypad Enter")) onSubmit.Invoke();
}

void TextField::Show() {
  if (text) text->SetText(editing_ && caretShown_ ? value_ + "|" : value_);
  if (placeholder) placeholder->object().SetActive(value_.empty() && !editing_);
}

}  // namespace engine
