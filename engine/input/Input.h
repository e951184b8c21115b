// The player's hands this frame: touches (the mouse's left button doubles as finger 0), the
// mouse, and keys by name ("W", "Space", "Escape", "F11", "1"). Real SDL events and injected
// ones (tests, the scripted player) go through the same path, so both produce the same state.
//
// Frame order: BeginFrame() once, then this frame's events (HandleEvent / Inject*), then the
// world's frame reads the state. A press and a release in the same frame are seen as a press
// this frame and a release the next, so no tap is ever lost.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace engine {

enum class TouchAction { DOWN, MOVE, UP };

// One injected input call, as recorded for replays: TOUCH (id = finger, action = TouchAction),
// MOUSE_MOVE, MOUSE_BUTTON (id = button, action 1 down / 0 up), WHEEL (value), KEY (key = the
// canonical name, action 1 down / 0 up), TEXT (key = the typed UTF-8 text). Positions are
// bottom-left pixels.
struct InputEvent {
  enum Kind { TOUCH, MOUSE_MOVE, MOUSE_BUTTON, WHEEL, KEY, TEXT };
  Kind kind = TOUCH;
  int id = 0;
  int action = 0;
  Vec2 position;
  float value = 0;
  std::string key;
};

class Input {
 public:
  static constexpr int MOUSE_FINGER_ID = 0;
  static constexpr int LEFT_BUTTON = 0, RIGHT_BUTTON = 1, MIDDLE_BUTTON = 2;

  // Frame boundary: Began becomes Stationary, Ended touches are removed, "went down / up this
  // frame" flags are cleared and releases held back from the previous frame are applied.
  // `realSeconds` is the real time since the previous call (for the touches' delta time).
  static void BeginFrame(float realSeconds = 1.0f / 60.0f);
  // Feeds one SDL event (mouse, touch, keyboard; others are ignored).
  static void HandleEvent(const SDL_Event& event);

  // Injection, in bottom-left pixels. Mouse button 0 also drives finger 0, as a real mouse does.
  static void InjectTouch(int fingerId, TouchAction action, Vec2 position);
  static void InjectMouseMove(Vec2 position);
  static void InjectMouseButton(int button, bool down, Vec2 position);
  static void InjectMouseWheel(float delta);
  // `name` as in GetKey; returns false (and changes nothing) for an unknown key name.
  static bool InjectKey(std::string_view name, bool down);
  // Typed text (UTF-8), as SDL_TEXTINPUT brings it: what the keyboard layout made of the keys,
  // which key presses alone cannot tell (shift, dead keys, an input method's Chinese).
  static void InjectText(std::string_view utf8);

  // Recording: `tap` hears every outermost Inject* call (those HandleEvent makes included; the
  // finger-0 touch a mouse button makes is part of the button's call and not heard again).
  // None stops the recording.
  static void SetEventTap(std::function<void(const InputEvent&)> tap);
  // Performs a recorded call again.
  static void Replay(const InputEvent& event);

  // Touches in the order their fingers went down.
  static const std::vector<Touch>& touches();
  static int touchCount() { return static_cast<int>(touches().size()); }
  static const Touch& GetTouch(int index) { return touches().at(index); }
  static const Touch* FindTouch(int fingerId);

  static Vec2 mousePosition();
  // Whether any mouse event has arrived (hover looks need a real pointer).
  static bool mouseSeen();
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonUp(int button);    // released this frame
  static float mouseWheelDelta();              // this frame, positive away from the player

  // Keys by name, case-insensitive ("h" and "H" are the same key).
  static bool GetKeyDown(std::string_view name);
  static bool GetKey(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  // The text typed this frame, in order ("" when none).
  static const std::string& textInput();
  // The device back key: Escape on the desktop (and the AC Back key where a keyboard has one).
  static bool BackKeyDown() { return GetKeyDown("Escape"); }
  // Whether `name` names a key (SDL key names plus the aliases "Esc", "Back", "Enter").
  static bool IsKeyName(std::string_view name);
  // The canonical spelling of a key name ("space" -> "Space"), or "" for an unknown name.
  static std::string KeyName(std::string_view name);

  // After SDL's video starts: no mouse events made from touches (nor touches from the mouse:
  // the mouse is finger 0 here already), and touch support from the devices SDL sees.
  static void InitFromSdl();

  // "Touch input available?": with touch the rules read touches, without it keys and mouse.
  static bool touchSupported();
  static void SetTouchSupported(bool supported);

  // Forgets everything (tests; a new game).
  static void Reset();
};

}  // namespace engine
