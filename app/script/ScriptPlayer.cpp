// Playing a script a frame at a time through the input, as a person at the screen would.
#include "app/script/ScriptPlayer.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace veloria::app {

using engine::Input;
using engine::Vec2;

namespace {

// A string of blanks only gives an empty one, since both ends meet.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// The next token from `pos`: a double-quoted string or a run of non-blank characters.
bool NextToken(const std::string& s, size_t& pos, std::string& token) {
  while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
  // At the end of the line the token keeps its old value, so callers must look at the result.
  if (pos >= s.size()) return false;
  token.clear();
  if (s[pos] == '"') {
    size_t end = s.find('"', pos + 1);
    // A missing closing quote is accepted: the token then runs to the end of the line.
    if (end == std::string::npos) end = s.size();
    token = s.substr(pos + 1, end - pos - 1);
    // Steps over the closing quote. For `"a b" 3` the token is a b and the next call starts at the
    // blank before 3.
    pos = end < s.size() ? end + 1 : end;
    return true;
  }
  while (pos < s.size() && !std::isspace(static_cast<unsigned char>(s[pos]))) token += s[pos++];
  return true;
}

// Only the pair \n is converted; another backslash, or one at the very end, stays as written.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// For messages: shows line breaks as \n, so a failure stays on one line and reads like the
// script's own text.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out + "\"";
}

// Finite numbers only: "nan" or "1e308" (infinite as a float) would make a wait that never ends.
bool ParseNumber(const std::string& s, float& out) {
  // The whole string must be used up: "5s" stops at the s and is refused. An empty string needs
  // its own test, because there the end pointer also rests on the terminator. `out` is written
  // even when the result is false.
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

// No scripted wait or drag lasts longer than a day.
constexpr float MAX_SCRIPT_SECONDS = 86400;

// Describes how Parse splits a line. Where `tokens` is positive, the numbers have to be the first
// arguments, because Parse converts them from index 0 on.
struct Syntax {
  const char* verb;
  int tokens;   // path/number tokens after the verb (-1: PATH TEXT; -2: PATH SECONDS)
  int numbers;  // how many of them are numbers
  const char* usage;
};
// A new verb needs a row here and a branch in Step; with the row alone it parses, then fails as
// unknown when it is run.
const Syntax SYNTAX[] = {
    {"tap", 1, 0, "tap PATH"},
    {"tap-world", 2, 2, "tap-world X Y"},
    {"drag", 5, 5, "drag X1 Y1 X2 Y2 SECONDS"},
    {"key", 1, 0, "key NAME"},
    {"key-down", 1, 0, "key-down NAME"},
    {"key-up", 1, 0, "key-up NAME"},
    {"type", 1, 0, "type TEXT"},
    {"hold", -2, 1, "hold PATH SECONDS"},
    {"wait", 1, 1, "wait SECONDS"},
    {"screenshot", 1, 0, "screenshot FILE"},
    {"expect-text", -1, 0, "expect-text PATH TEXT"},
    {"expect-scene", 1, 0, "expect-scene NAME"},
};

// Unscaled time, so waits and holds go on while the game clock is stopped or slowed. Without a
// world it is 0.
double RealNow() {
  engine::World* w = engine::World::CurrentOrNull();
  return w ? w->clock().unscaledTime() : 0.0;
}

// Window pixels from the top-left -> the input's bottom-left pixels.
Vec2 FromTopLeft(Vec2 p) { return {p.x, static_cast<float>(engine::Screen::height()) - p.y}; }

}  // namespace

// An unreadable file leaves the player FAILED, so a later Frame reports that even if the caller
// ignores the result here.
bool ScriptPlayer::Load(const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    status_ = Status::FAILED;
    failure_ = file + ": cannot read the script";
    engine::Log::Error(failure_);
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadText(ss.str(), file);
}

// Starts over with a new script, dropping the state of the last one. All lines are parsed before
// any is run, so a typo in the last line shows up before the first tap. A script with no commands
// is valid and FINISHED at once.
bool ScriptPlayer::LoadText(const std::string& text, const std::string& name) {
  name_ = name;
  commands_.clear();
  next_ = 0;
  phase_ = 0;
  loadWaitStart_ = -1;
  pendingShot_.clear();
  shotCommand_ = nullptr;
  failure_.clear();
  status_ = Status::RUNNING;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so messages give the line number an editor shows.
    ++number;
    // getline leaves the carriage return of a Windows line ending in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    Command c;
    if (!Parse(t, number, c)) {
      status_ = Status::FAILED;
      engine::Log::Error(failure_);
      return false;
    }
    commands_.push_back(std::move(c));
  }
  if (commands_.empty()) status_ = Status::FINISHED;
  return true;
}

// Splits one trimmed, non-empty line into `c`. On an error it only fills failure_; LoadText sets
// the status and logs.
bool ScriptPlayer::Parse(const std::string& line, int number, Command& c) {
  c.line = number;
  size_t pos = 0;
  NextToken(line, pos, c.verb);
  const Syntax* syntax = nullptr;
  for (const auto& s : SYNTAX)
    if (c.verb == s.verb) syntax = &s;
  if (!syntax) {
    failure_ = name_ + ":" + std::to_string(number) + ": unknown command \"" + c.verb +
               "\" (known: tap, tap-world, drag, hold, key, key-down, key-up, wait, screenshot, expect-text, "
               "expect-scene)";
    return false;
  }
  // Returns false so that callers can write `return bad(...)`. It reads `syntax`, so it may be
  // used only after the null check above.
  auto bad = [&](const std::string& why) {
    failure_ = name_ + ":" + std::to_string(number) + ": " + why + " (usage: " + syntax->usage + ")";
    return false;
  };
  if (syntax->tokens == -2) {
    // PATH SECONDS: the number is the last token, the path everything before it.
    const std::string rest = Trim(line.substr(pos));
    // Splitting at the last blank lets the path hold spaces unquoted: `hold Menu/Start Battle 1.5`
    // gives "Menu/Start Battle" and 1.5.
    const size_t space = rest.find_last_of(" \t");
    if (space == std::string::npos) return bad("expected a path and a number of seconds");
    std::string path = Trim(rest.substr(0, space));
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    float seconds = 0;
    if (!ParseNumber(rest.substr(space + 1), seconds)) return bad("\"" + rest.substr(space + 1) + "\" is not a number");
    if (seconds < 0) return bad("negative time");
    c.args = {path, rest.substr(space + 1)};
    c.numbers = {seconds};
    return true;
  }
  // PATH TEXT: the path is a single token, so one with spaces needs quotes here, while the text is
  // the rest of the line. The text may be empty, which expects an empty label.
  if (syntax->tokens < 0) {
    std::string path;
    if (!NextToken(line, pos, path)) return bad("missing path");
    c.args.push_back(path);
    std::string rest = Trim(line.substr(pos));
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    c.text = Unescape(rest);
    return true;
  }
  std::string token;
  if (syntax->tokens == 1 && syntax->numbers == 0) {
    // One path, name or file: the rest of the line, spaces included ("Menu/Start Battle").
    std::string rest = Trim(line.substr(pos));
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    // With nothing after the verb no argument is added, and the count check below reports 0 found.
    if (!rest.empty()) c.args.push_back(rest);
  } else {
    while (NextToken(line, pos, token)) c.args.push_back(token);
  }
  // Must come before the loops and checks below, which index the arguments without testing the
  // size.
  if (static_cast<int>(c.args.size()) != syntax->tokens)
    return bad("expected " + std::to_string(syntax->tokens) + " argument(s), found " + std::to_string(c.args.size()));
  for (int i = 0; i < syntax->numbers; ++i) {
    float v = 0;
    if (!ParseNumber(c.args[i], v)) return bad("\"" + c.args[i] + "\" is not a number");
    c.numbers.push_back(v);
  }
  // A prefix test, so it covers key, key-down and key-up.
  if (c.verb.rfind("key", 0) == 0 && !Input::IsKeyName(c.args[0])) return bad("unknown key name \"" + c.args[0] + "\"");
  // The time is the last number of both verbs: the only one of wait, the fifth of drag.
  if ((c.verb == "wait" || c.verb == "drag") && c.numbers.back() < 0) return bad("negative time");
  if ((c.verb == "wait" || c.verb == "drag") && c.numbers.back() > MAX_SCRIPT_SECONDS)
    return bad("a time longer than a day");
  return true;
}

// Once the script is through, this stays on the last command's line; with no commands it is 0.
int ScriptPlayer::currentLine() const {
  if (commands_.empty()) return 0;
  return commands_[next_ < commands_.size() ? next_ : commands_.size() - 1].line;
}

// Rebuilds the command for messages, with quotes around arguments that hold a space, as in
// `demo.txt:4: tap "Menu/Start Battle"`.
std::string ScriptPlayer::Where(const Command& c) const {
  std::string w = name_ + ":" + std::to_string(c.line) + ": " + c.verb;
  for (const auto& a : c.args) w += " " + (a.find(' ') != std::string::npos ? Quote(a) : a);
  if (c.verb == "expect-text") w += " " + Quote(c.text);
  return w;
}

// Ends the script but does not leave Step, so the caller has to return. What Step returns after
// this does not matter, as Frame looks at the status first.
void ScriptPlayer::Fail(const Command& c, const std::string& message) {
  status_ = Status::FAILED;
  failure_ = Where(c) + ": " + message;
  engine::Log::Error(failure_);
}

// A null result means Fail has already been called, so callers just return.
engine::SceneObject* ScriptPlayer::FindObject(const Command& c, const std::string& path) {
  engine::World& world = engine::World::Current();
  if (engine::SceneObject* o = world.FindPath(path)) return o;
  // Say how far the path does lead, and what is there, so a typo is quick to fix.
  std::string found;
  const engine::SceneObject* at = nullptr;
  size_t start = 0;
  // Tries ever longer prefixes: for A/B/C first A, then A/B, and so on until one is not found. The
  // last hit is the object whose children are listed.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string prefix = path.substr(0, slash);
    const engine::SceneObject* o = world.FindPath(prefix);
    if (!o) break;
    at = o;
    found = prefix;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::string message = "no object at that path";
  if (at) {
    message += " (\"" + found + "\" exists; its children:";
    int shown = 0;
    for (const auto* child : at->children()) {
      // Lists at most 12 names; a thirteenth is replaced by the dots.
      if (shown++ == 12) {
        message += " ...";
        break;
      }
      message += " " + child->name();
    }
    message += ")";
  } else {
    message += " (scene roots:";
    int shown = 0;
    for (const auto* root : world.roots()) {
      if (root->name() == "(prototypes)") continue;
      if (shown++ == 12) {
        message += " ...";
        break;
      }
      message += " " + root->name();
    }
    message += ")";
  }
  Fail(c, message);
  return nullptr;
}

// Finds where to press, in the input's bottom-left pixels: the centre of an interface rectangle,
// else the position of a screen-space renderer, else a world position through the camera. An
// object on a canvas never falls through to the last two. False means Fail has been called.
bool ScriptPlayer::ScreenPointOf(const Command& c, engine::SceneObject& object, Vec2& point) {
  if (!object.activeInHierarchy()) {
    Fail(c, "the object is not active (hidden)");
    return false;
  }
  engine::UiRect r;
  if (engine::UiLayout::ScreenRect(object, r)) {
    point = r.centre();
    return true;
  }
  if (engine::UiLayout::CanvasOf(object) == nullptr) {
    // Drawn straight in screen pixels (y down) by a renderer of its own: its position is the point.
    if (auto* r = object.GetComponent<engine::RendererComponent>(); r && r->space == engine::DrawSpace::SCREEN) {
      point = FromTopLeft(object.position().xy());
      return true;
    }
  }
  if (engine::UiLayout::CanvasOf(object) == nullptr && worldToScreen_) {
    // The camera callback's result is treated as pixels from the top: on a screen 720 high, y 100
    // becomes 620.
    point = FromTopLeft(worldToScreen_(object.position().xy()));
    return true;
  }
  Fail(c, "the object has no place on the screen (not on a canvas, and no camera for world objects)");
  return false;
}

// Advances one command as far as this frame allows. True means it is done and the next may start
// in the same frame; false means it needs another frame or has failed. phase_ holds the progress
// between calls and is 0 when a command starts.
bool ScriptPlayer::Step(Command& c) {
  engine::World& world = engine::World::Current();
  const double now = RealNow();
  const bool needsSettledScene = c.verb != "wait" && c.verb != "screenshot";
  // Only a command that has not begun is held back. One already under way goes on through a load,
  // so a pressed button or key still gets its release.
  if (phase_ == 0 && needsSettledScene && world.isLoadingScene()) {
    // A person waits for the loading screen before touching anything.
    if (loadWaitStart_ < 0) loadWaitStart_ = now;
    if (now - loadWaitStart_ > LOAD_TIMEOUT) Fail(c, "the scene load never finished");
    return false;
  }
  // Each load gets the full timeout of its own.
  loadWaitStart_ = -1;

  // Press and release fall in separate frames, and a third call finishes, so the interface has a
  // frame to see each of them. point_ is kept from the press: the release lands on the same spot
  // even if the object has moved.
  if (c.verb == "tap" || c.verb == "tap-world") {
    if (phase_ == 0) {
      if (c.verb == "tap") {
        engine::SceneObject* o = FindObject(c, c.args[0]);
        if (!o || !ScreenPointOf(c, *o, point_)) return false;
        if (auto* ui = world.GetSystem<engine::UiSystem>()) {
          engine::SceneObject* hit = ui->HitTest(point_);
          // A hit on a descendant is fine, such as the label of a button. Another object on top
          // gives only a warning and the tap goes ahead, as a person's would.
          if (hit && hit != o && !hit->IsDescendantOf(*o))
            engine::Log::Warning(Where(c) + ": the tap lands on \"" + hit->Path() + "\", which covers it");
        }
      } else {
        if (!worldToScreen_) {
          Fail(c, "no camera to place a world point");
          return false;
        }
        point_ = FromTopLeft(worldToScreen_({c.numbers[0], c.numbers[1]}));
      }
      // The move comes first so that the pointer is already there when the button goes down.
      Input::InjectMouseMove(point_);
      Input::InjectMouseButton(Input::LEFT_BUTTON, true, point_);
      phase_ = 1;
      return false;
    }
    if (phase_ == 1) {
      Input::InjectMouseButton(Input::LEFT_BUTTON, false, point_);
      phase_ = 2;
      return false;
    }
    return true;
  }

  if (c.verb == "hold") {
    if (phase_ == 0) {
      engine::SceneObject* o = FindObject(c, c.args[0]);
      if (!o || !ScreenPointOf(c, *o, point_)) return false;
      Input::InjectMouseMove(point_);
      Input::InjectMouseButton(Input::LEFT_BUTTON, true, point_);
      phaseStart_ = now;
      phase_ = 1;
      return false;
    }
    if (phase_ == 1) {
      // The tolerance keeps rounding in the summed frame times from adding a frame.
      if (now - phaseStart_ < c.numbers[0] - 1e-9) return false;  // still held
      Input::InjectMouseButton(Input::LEFT_BUTTON, false, point_);
      phase_ = 2;
      return false;
    }
    return true;
  }

  // key-down leaves the key pressed across the following commands until a key-up releases it.
  if (c.verb == "key-down" || c.verb == "key-up") {
    if (phase_ == 0) {
      Input::InjectKey(c.args[0], c.verb == "key-down");
      phase_ = 1;
      return false;  // the frame that sees it
    }
    return true;
  }

  if (c.verb == "type") {
    if (phase_ == 0) {
      Input::InjectText(c.args[0]);
      phase_ = 1;
      return false;  // the frame that sees it
    }
    return true;
  }

  if (c.verb == "drag") {
    const float seconds = c.numbers[4];
    if (phase_ == 0) {
      point_ = FromTopLeft({c.numbers[0], c.numbers[1]});
      point2_ = FromTopLeft({c.numbers[2], c.numbers[3]});
      Input::InjectMouseMove(point_);
      Input::InjectMouseButton(Input::LEFT_BUTTON, true, point_);
      phaseStart_ = now;
      phase_ = 1;
      return false;
    }
    if (phase_ == 1) {
      // The fraction of the way covered. In a 2 second drag from x 100 to 500, after 0.5 s t is
      // 0.25 and x is 200. Zero seconds counts as arrived, which also avoids the division.
      const float t = seconds > 0 ? static_cast<float>((now - phaseStart_) / seconds) : 1.0f;
      if (t >= 1) {
        // Lands exactly on the end point, however unevenly the frames fell. The release waits for
        // the next frame, so a drag handler sees the final position with the button still down.
        Input::InjectMouseMove(point2_);
        phase_ = 2;
      } else {
        Input::InjectMouseMove(point_ + (point2_ - point_) * t);
      }
      return false;
    }
    if (phase_ == 2) {
      Input::InjectMouseButton(Input::LEFT_BUTTON, false, point2_);
      phase_ = 3;
      return false;
    }
    return true;
  }

  if (c.verb == "key") {
    if (phase_ == 0) {
      Input::InjectKey(c.args[0], true);
      phase_ = 1;
      return false;
    }
    if (phase_ == 1) {
      Input::InjectKey(c.args[0], false);
      phase_ = 2;
      return false;
    }
    return true;
  }

  if (c.verb == "wait") {
    if (phase_ == 0) {
      phaseStart_ = now;
      phase_ = 1;
    }
    // With `wait 0` this is true on the first call, so it costs no frame.
    return now - phaseStart_ >= c.numbers[0] - 1e-9;
  }

  if (c.verb == "screenshot") {
    if (phase_ == 0) {
      if (!screenshot_) {
        Fail(c, "no renderer to take screenshots with");
        return false;
      }
      // Taken in AfterRender, of the next frame drawn: what the player sees after the lines above.
      pendingShot_ = c.args[0];
      // Points into commands_, which stays unchanged until the next LoadText, and that clears this
      // pointer too.
      shotCommand_ = &c;
      phase_ = 1;
      return false;
    }
    // When AfterRender has already taken the picture, nothing is pending and this call does
    // nothing.
    TakeShot();  // an app that never called AfterRender: the best we can do is now
    return true;
  }

  if (c.verb == "expect-text") {
    engine::SceneObject* o = FindObject(c, c.args[0]);
    if (!o) return false;
    // An interface text, or a text drawn by a renderer of its own (world or screen).
    std::string shown;
    if (auto* text = o->GetComponent<engine::Text>()) {
      shown = text->text();
    } else if (auto* drawn = o->GetComponent<engine::TextRenderer>()) {
      shown = drawn->text;
    } else if (auto* below = o->GetComponentInChildren<engine::Text>(true)) {
      shown = below->text();
    } else if (auto* drawnBelow = o->GetComponentInChildren<engine::TextRenderer>(true)) {
      shown = drawnBelow->text;
    } else {
      Fail(c, "the object has no text");
      return false;
    }
    // After a mismatch Frame stops before moving on, so currentLine still names this command.
    if (shown != c.text) Fail(c, "the text is " + Quote(shown));
    return true;
  }

  // The check at the top of Step has already waited for a running load, so this compares the scene
  // that load led to.
  if (c.verb == "expect-scene") {
    if (world.activeSceneName() != c.args[0]) Fail(c, "the active scene is " + Quote(world.activeSceneName()));
    return true;
  }
  Fail(c, "unknown command");
  return false;
}

// Takes the pending picture once: the path is cleared before the callback runs, so a failed shot
// is not tried again. A failure is charged to the command that asked for it.
void ScriptPlayer::TakeShot() {
  if (pendingShot_.empty() || !shotCommand_) return;
  const std::string path = pendingShot_;
  pendingShot_.clear();
  std::string error;
  if (!screenshot_ || !screenshot_(path, &error))
    Fail(*shotCommand_, error.empty() ? "the screenshot could not be written" : error);
  shotCommand_ = nullptr;
}

// To be called after a frame is drawn and before the next Frame, which would otherwise take the
// pending shot itself.
void ScriptPlayer::AfterRender() {
  if (status_ == Status::RUNNING) TakeShot();
}

// Call once per frame, after Input::BeginFrame and before the world's Frame, so that injected
// input is seen in the same frame. Several commands can pass in one call: two checks that hold and
// the press of the tap after them share a frame.
ScriptPlayer::Status ScriptPlayer::Frame() {
  if (status_ != Status::RUNNING) return status_;
  // Checks take no time: run commands until one needs frames of its own.
  while (next_ < commands_.size()) {
    const bool done = Step(commands_[next_]);
    // Tested before `done`, because a failing step may return either value.
    if (status_ == Status::FAILED) return status_;
    if (!done) return status_;
    ++next_;
    phase_ = 0;
  }
  status_ = Status::FINISHED;
  return status_;
}

// Runs the script with its own loop at a fixed 1/60 s, so 600 frames are 10 seconds. `afterFrame`
// is the place to draw, since a pending screenshot is taken right after it. The world is not
// stepped again once the script has ended.
ScriptPlayer::Status ScriptPlayer::RunToEnd(engine::World& world, int maxFrames, const std::function<void()>& afterFrame) {
  for (int i = 0; i < maxFrames && status_ == Status::RUNNING; ++i) {
    Input::BeginFrame(1.0f / 60.0f);
    if (Frame() != Status::RUNNING) break;
    world.Frame(1.0 / 60.0);
    if (afterFrame) afterFrame();
    AfterRender();
  }
  // Still running here means the frames ran out. That counts as a failure at the current command,
  // so a script that hangs cannot pass.
  if (status_ == Status::RUNNING) {
    status_ = Status::FAILED;
    failure_ = name_ + ":" + std::to_string(currentLine()) + ": the script did not finish within " +
               std::to_string(maxFrames) + " frames";
    engine::Log::Error(failure_);
  }
  return status_;
}

}  // namespace veloria::app
