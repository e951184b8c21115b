// Per-frame input state from SDL events and from injection.
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/input/Screen.h"

namespace engine {
namespace {

// A touch with the bookkeeping that turns events into per-frame phases. An ended finger stays in
// the list until the next BeginFrame(), so the rules can still read its ENDED phase.
struct Finger {
  Touch touch;
  bool began = false;       // went down this frame (a release is then held back a frame)
  bool pendingUp = false;
  Vec2 pendingUpPosition;
  bool changed = false;     // moved or ended this frame
  // Real seconds gathered by BeginFrame() since the last change; Changed() moves them into
  // touch.deltaTime.
  float sinceChange = 0;
  int64_t sdlFinger = -1;   // the SDL finger it came from (-1: mouse or injected)
};

// `down` and `up` last until the next frame starts, `held` from press to release. `pendingUp`
// marks a release that Advance() still has to apply.
struct ButtonState {
  bool down = false, held = false, up = false, pendingUp = false;
};

struct State {
  std::vector<Finger> fingers;
  std::vector<Touch> touches;  // mirror of fingers[i].touch, rebuilt when read
  bool touchesDirty = true;
  Vec2 mouse;
  bool mouseSeen = false;
  ButtonState buttons[3];
  float wheel = 0;
  std::string text;  // typed this frame
  std::map<std::string, ButtonState> keys;  // by lower-case canonical name
  // The key a rule asked for by name, as its entry in `keys` ("" for no key): the rules poll
  // the same few names every frame, and working a name out through SDL each time showed up in
  // the battle's profile.
  std::map<std::string, std::string, std::less<>> askedKeys;
  bool touchSupported = false;
};

State& S() {
  static State state;
  return state;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters for UTF-8 text: std::tolower is undefined for the negative values a plain
  // char can hold.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

Finger* FindFinger(int id) {
  for (auto& f : S().fingers)
    if (f.touch.fingerId == id) return &f;
  return nullptr;
}

// Moves the gathered time into deltaTime at most once per frame, so a second move in the same
// frame does not overwrite it with 0. A finger that rests and then moves after three frames of
// 0.02 s reports 0.06.
void Changed(Finger& f) {
  if (f.changed) return;
  f.changed = true;
  f.touch.deltaTime = f.sinceChange;
  f.sinceChange = 0;
}

void Press(ButtonState& b) {
  // A press while held is ignored, so repeats do not raise `down` again. If a release is pending,
  // the press cancels it: down, up, down within one frame leaves the button held.
  if (b.held && !b.pendingUp) return;
  b.pendingUp = false;
  b.down = true;
  b.held = true;
}

void Release(ButtonState& b) {
  // A release without a known press, such as one whose press came before Reset(), raises no `up`.
  if (!b.held) return;
  if (b.down) {
    b.pendingUp = true;  // pressed this very frame: seen held for this frame, released next
    return;
  }
  b.held = false;
  b.up = true;
}

// For a tap inside one frame, that frame shows `down` and `held`, the next shows only `up`, and
// the one after shows nothing.
void Advance(ButtonState& b) {
  b.down = false;
  b.up = false;
  if (b.pendingUp) {
    b.pendingUp = false;
    b.held = false;
    b.up = true;
  }
}

// Reports the outermost injection of each call chain to the event tap.
std::function<void(const InputEvent&)>& Tap() {
  static std::function<void(const InputEvent&)> tap;
  return tap;
}
// Number of Inject calls now nested. Only the step from 0 to 1 reaches the tap; otherwise
// replaying a mouse press would apply its finger-0 touch twice.
int injectDepth = 0;
// Reports the call before it is applied, even if it then changes nothing. Copying is deleted
// because a copy's destructor would lower the depth a second time.
struct InjectScope {
  InjectScope(const InputEvent& e) {
    if (injectDepth++ == 0 && Tap()) Tap()(e);
  }
  InjectScope(const InjectScope&) = delete;
  InjectScope& operator=(const InjectScope&) = delete;
  ~InjectScope() { --injectDepth; }
};
InputEvent Event(InputEvent::Kind kind, int id, int action, Vec2 position, float value = 0, std::string key = {}) {
  InputEvent e;
  e.kind = kind;
  e.id = id;
  e.action = action;
  e.position = position;
  e.value = value;
  e.key = std::move(key);
  return e;
}

// SDL counts window y downwards from the top: at a height of 720, y 20 becomes 700.
Vec2 FromWindow(float x, float y) { return {x, static_cast<float>(Screen::height()) - y}; }

// Returns the lowest id not in the list. A finger that ended this frame still occupies its id
// until BeginFrame() removes it.
int FreeTouchId() {
  // Real fingers start at 1: finger 0 belongs to the mouse.
  for (int id = 1;; ++id)
    if (!FindFinger(id)) return id;
}

}  // namespace

void Input::BeginFrame(float realSeconds) {
  State& s = S();
  // Removal comes before the loop below, which turns held-back releases into ENDED; those must
  // stay readable for the whole new frame.
  s.fingers.erase(std::remove_if(s.fingers.begin(), s.fingers.end(),
                                 [](const Finger& f) { return f.touch.phase == TouchPhase::ENDED; }),
                  s.fingers.end());
  for (auto& f : s.fingers) {
    f.sinceChange += realSeconds;
    f.changed = false;
    f.began = false;
    f.touch.deltaPosition = {};
    f.touch.phase = TouchPhase::STATIONARY;
    if (f.pendingUp) {
      f.pendingUp = false;
      // This needs `changed` to be cleared first, or it would return early and leave an old
      // deltaTime.
      Changed(f);
      // A finger pressed at x 10 and lifted at x 14 in one frame ends here with a movement of 4.
      f.touch.deltaPosition = f.pendingUpPosition - f.touch.position;
      f.touch.position = f.pendingUpPosition;
      f.touch.phase = TouchPhase::ENDED;
    }
  }
  s.touchesDirty = true;
  for (auto& b : s.buttons) Advance(b);
  for (auto& [name, k] : s.keys) Advance(k);
  s.wheel = 0;
  s.text.clear();
}

void Input::InjectTouch(int fingerId, TouchAction action, Vec2 position) {
  InjectScope scope(Event(InputEvent::TOUCH, fingerId, static_cast<int>(action), position));
  State& s = S();
  s.touchesDirty = true;
  Finger* f = FindFinger(fingerId);
  if (f && f->touch.phase == TouchPhase::ENDED) {
    // Lifted and put down again within one frame: the old touch ends now, the new one begins
    // next frame would lose the press, so the new touch replaces it.
    if (action != TouchAction::DOWN) return;
    // Erasing invalidates `f`, and clearing it sends the press down the path for a new finger.
    s.fingers.erase(s.fingers.begin() + (f - s.fingers.data()));
    f = nullptr;
  }
  switch (action) {
    case TouchAction::DOWN: {
      if (f) {  // a repeated down for a finger that is already down moves it
        InjectTouch(fingerId, TouchAction::MOVE, position);
        return;
      }
      Finger n;
      n.touch.fingerId = fingerId;
      n.touch.phase = TouchPhase::BEGAN;
      n.touch.position = position;
      n.began = true;
      n.changed = true;
      s.fingers.push_back(n);
      return;
    }
    case TouchAction::MOVE:
      if (!f) return;
      // The lift position is already stored, so later moves must not shift the touch before it
      // ends.
      if (f->pendingUp) return;
      if (f->began) {  // still Began this frame: follow the finger, report no movement yet
        f->touch.position = position;
        return;
      }
      // A move to the same spot is no change: the phase stays as it is and sinceChange keeps
      // growing.
      if (position == f->touch.position) return;
      Changed(*f);
      // Movement adds up over the frame's events: from x 100 to 104 and then 110 gives 10, just as
      // a single move would.
      f->touch.deltaPosition += position - f->touch.position;
      f->touch.position = position;
      f->touch.phase = TouchPhase::MOVED;
      return;
    case TouchAction::UP:
      if (!f || f->pendingUp) return;
      // The release waits so that BEGAN can be read before ENDED; BeginFrame() finishes it from
      // the position stored here.
      if (f->began) {
        f->pendingUp = true;
        f->pendingUpPosition = position;
        return;
      }
      Changed(*f);
      f->touch.deltaPosition += position - f->touch.position;
      f->touch.position = position;
      f->touch.phase = TouchPhase::ENDED;
      return;
  }
}

void Input::InjectMouseMove(Vec2 position) {
  InjectScope scope(Event(InputEvent::MOUSE_MOVE, 0, 0, position));
  S().mouse = position;
  S().mouseSeen = true;
  // Hovering without the left button moves the pointer but no touch.
  if (S().buttons[LEFT_BUTTON].held) InjectTouch(MOUSE_FINGER_ID, TouchAction::MOVE, position);
}

void Input::InjectMouseButton(int button, bool down, Vec2 position) {
  // Other numbers would index past the three buttons. They are dropped before the scope exists, so
  // the tap does not hear them either.
  if (button < 0 || button > 2) return;
  InjectScope scope(Event(InputEvent::MOUSE_BUTTON, button, down ? 1 : 0, position));
  State& s = S();
  s.mouse = position;
  s.mouseSeen = true;
  if (down) {
    Press(s.buttons[button]);
  } else {
    Release(s.buttons[button]);
  }
  // This runs inside the scope above, so the tap is not told of the touch, and replaying the
  // button call produces it again.
  if (button == LEFT_BUTTON) InjectTouch(MOUSE_FINGER_ID, down ? TouchAction::DOWN : TouchAction::UP, position);
}

void Input::InjectMouseWheel(float delta) {
  InjectScope scope(Event(InputEvent::WHEEL, 0, 0, {}, delta));
  S().wheel += delta;
}

void Input::InjectText(std::string_view utf8) {
  InjectScope scope(Event(InputEvent::TEXT, 0, 0, {}, 0, std::string(utf8)));
  S().text.append(utf8);
}

const std::string& Input::textInput() { return S().text; }

std::string Input::KeyName(std::string_view name) {
  std::string lower = Lower(name);
  if (lower == "esc" || lower == "back" || lower == "ac back") return "Escape";
  if (lower == "enter") return "Return";
  // SDL needs a null-terminated string, which a string_view does not guarantee.
  std::string n(name);
  SDL_Keycode code = SDL_GetKeyFromName(n.c_str());
  if (code == SDLK_UNKNOWN) return "";
  // Going to a key code and back gives a key one spelling, however the caller wrote it.
  return SDL_GetKeyName(code);
}

bool Input::IsKeyName(std::string_view name) { return !KeyName(name).empty(); }

bool Input::InjectKey(std::string_view name, bool down) {
  std::string canonical = KeyName(name);
  // Leaving before the scope keeps unknown names out of recordings.
  if (canonical.empty()) return false;
  InjectScope scope(Event(InputEvent::KEY, 0, down ? 1 : 0, {}, 0, canonical));
  // The lower-case form must match the one Key() looks up.
  ButtonState& k = S().keys[Lower(canonical)];
  if (down) {
    Press(k);
  } else {
    Release(k);
  }
  return true;
}

void Input::HandleEvent(const SDL_Event& e) {
  State& s = S();
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // touches are read as touches
      InjectMouseMove(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      int button = e.button.button == SDL_BUTTON_LEFT    ? LEFT_BUTTON
                   : e.button.button == SDL_BUTTON_RIGHT ? RIGHT_BUTTON
                   : e.button.button == SDL_BUTTON_MIDDLE ? MIDDLE_BUTTON
                                                          : -1;
      if (button < 0) return;
      InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                        FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return;
    }
    case SDL_MOUSEWHEEL:
      InjectMouseWheel(e.wheel.preciseY);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window with y downwards: at 1280 x 720,
      // (0.25, 0.25) becomes (320, 540).
      Vec2 p{e.tfinger.x * static_cast<float>(Screen::width()),
             (1.0f - e.tfinger.y) * static_cast<float>(Screen::height())};
      int64_t sdlId = static_cast<int64_t>(e.tfinger.fingerId);
      int id = -1;
      // Ended and ending touches are skipped, so if SDL reuses its finger id within the frame, the
      // new press gets a touch of its own.
      for (auto& f : s.fingers)
        if (f.sdlFinger == sdlId && f.touch.phase != TouchPhase::ENDED && !f.pendingUp) id = f.touch.fingerId;
      if (e.type == SDL_FINGERDOWN) {
        if (id >= 0) return;
        id = FreeTouchId();
        InjectTouch(id, TouchAction::DOWN, p);
        // InjectTouch() knows only our own ids, so the SDL id is attached afterwards; later motion
        // and release events find the touch by it.
        if (Finger* f = FindFinger(id)) f->sdlFinger = sdlId;
        return;
      }
      // A motion or release whose press was not seen, for example after Reset(), has no touch to
      // act on.
      if (id < 0) return;
      InjectTouch(id, e.type == SDL_FINGERUP ? TouchAction::UP : TouchAction::MOVE, p);
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Press() would ignore repeats anyway, but dropping them here also keeps them from the event
      // tap.
      if (e.key.repeat) return;
      const char* name = e.key.keysym.scancode == SDL_SCANCODE_AC_BACK ? "Escape" : SDL_GetKeyName(e.key.keysym.sym);
      if (!name || !*name) return;
      InjectKey(name, e.type == SDL_KEYDOWN);
      return;
    }
    case SDL_TEXTINPUT:
      InjectText(e.text.text);
      return;
    default:
      return;
  }
}

// The list, and pointers from FindTouch(), are good only until the next injection or BeginFrame();
// the first read after that rebuilds the elements.
const std::vector<Touch>& Input::touches() {
  State& s = S();
  if (s.touchesDirty) {
    s.touches.clear();
    for (const auto& f : s.fingers) s.touches.push_back(f.touch);
    s.touchesDirty = false;
  }
  return s.touches;
}

const Touch* Input::FindTouch(int fingerId) {
  for (const auto& t : touches())
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Vec2 Input::mousePosition() { return S().mouse; }
bool Input::mouseSeen() { return S().mouseSeen; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().buttons[b].down; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().buttons[b].held; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().buttons[b].up; }
float Input::mouseWheelDelta() { return S().wheel; }

namespace {
// Polling never adds to `keys`; only InjectKey() does. "W" and "w" get separate entries in
// askedKeys, both leading to the key "w".
const ButtonState* Key(std::string_view name) {
  State& s = S();
  if (s.keys.empty()) return nullptr;  // no key has been pressed yet (headless battles)
  auto asked = s.askedKeys.find(name);
  if (asked == s.askedKeys.end()) {
    std::string canonical = Input::KeyName(name);
    // An unknown name is remembered as empty, so SDL is not asked about it again on the next poll.
    asked = s.askedKeys.emplace(std::string(name), canonical.empty() ? std::string() : Lower(canonical)).first;
  }
  if (asked->second.empty()) return nullptr;
  auto it = s.keys.find(asked->second);
  return it == s.keys.end() ? nullptr : &it->second;
}
}  // namespace

bool Input::GetKeyDown(std::string_view name) {
  const ButtonState* k = Key(name);
  return k && k->down;
}
bool Input::GetKey(std::string_view name) {
  const ButtonState* k = Key(name);
  return k && k->held;
}
bool Input::GetKeyUp(std::string_view name) {
  const ButtonState* k = Key(name);
  return k && k->up;
}

void Input::SetEventTap(std::function<void(const InputEvent&)> tap) { Tap() = std::move(tap); }

// Replay uses the ordinary Inject calls, so a tap that is set hears them too. The same state
// results only if BeginFrame() falls at the same places between the calls, because presses and
// releases depend on the frame's flags.
void Input::Replay(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::TOUCH:
      InjectTouch(e.id, static_cast<TouchAction>(e.action), e.position);
      return;
    case InputEvent::MOUSE_MOVE:
      InjectMouseMove(e.position);
      return;
    case InputEvent::MOUSE_BUTTON:
      InjectMouseButton(e.id, e.action != 0, e.position);
      return;
    case InputEvent::WHEEL:
      InjectMouseWheel(e.value);
      return;
    case InputEvent::KEY:
      InjectKey(e.key, e.action != 0);
      return;
    case InputEvent::TEXT:
      InjectText(e.key);
      return;
  }
}

void Input::InitFromSdl() {
  // With SDL's own conversion on, a left press could also arrive as a finger event, beside the
  // finger 0 that InjectMouseButton() makes.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  S().touchSupported = SDL_GetNumTouchDevices() > 0;
}

bool Input::touchSupported() { return S().touchSupported; }
void Input::SetTouchSupported(bool supported) { S().touchSupported = supported; }

void Input::Reset() {
  // Touch support describes the device rather than the game, so it survives the reset. The event
  // tap lives outside State and stays set as well.
  bool touch = S().touchSupported;
  S() = State{};
  S().touchSupported = touch;
}

}  // namespace engine
