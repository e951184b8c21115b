// The scripted player (--script FILE): walks through the game as a person would, tapping
// interface objects by their path, dragging, pressing keys, waiting, taking screenshots, and
// checking texts and scenes. The first failed check or unknown path stops the run with a
// message that names the script line.
//
// Script lines (blank lines and lines starting with '#' are skipped):
//   tap PATH                      press the object's screen centre for a frame, then release
//   tap-world X Y                 the same at a world point (through the main camera)
//   drag X1 Y1 X2 Y2 SECONDS      press at (X1, Y1), move to (X2, Y2) over SECONDS, release
//   hold PATH SECONDS             press the object's centre, keep it down SECONDS, release
//   key NAME                      press a key for a frame ("Escape", "Space", "W", "F11", "1")
//   key-down NAME / key-up NAME   press a key and keep it held / release it
//   type TEXT                     typed text for a frame, as the keyboard's text events bring
//                                 it to the focused text field (Backspace and Enter are keys)
//   wait SECONDS                  real seconds (they pass while the game is paused)
//   screenshot FILE               the frame on screen, as a PNG
//   expect-text PATH TEXT         the text on PATH (or its first text below it) is exactly TEXT
//   expect-scene NAME             the active scene is NAME
// PATH is a scene path ("Hud/BuildButtons/Miner"). After tap, key, type, screenshot and expect-scene
// the rest of the line is the argument, spaces included; in expect-text a PATH with spaces goes
// in double quotes, TEXT is the rest of the line (quotes optional) and "\n" in it is a line
// break. Drag pixels count from the top-left corner of the window, as in a screenshot.
//
// Each frame the app calls Frame() after Input::BeginFrame() and the window's events, and
// before World::Frame(), so the injected input is this frame's input; and AfterRender() once the
// frame is drawn and before it is presented, where a screenshot line takes its picture.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace veloria::app {

class ScriptPlayer {
 public:
  enum class Status { RUNNING, FINISHED, FAILED };

  // Reads and checks the whole script; false (and failureMessage()) on a bad line.
  bool Load(const std::string& file);
  bool LoadText(const std::string& text, const std::string& name = "script");

  // One frame of the script. RUNNING until the last line is done, then FINISHED; FAILED at
  // the first failed check (the message is also written to the log as an error).
  Status Frame();
  // Takes the screenshot a screenshot line asked for, of the frame just drawn.
  void AfterRender();
  // A screenshot line waits for this frame to be drawn (a headless run that skips drawing
  // some frames must draw this one).
  bool WantsFrameDrawn() const { return !pendingShot_.empty(); }
  Status status() const { return status_; }
  const std::string& failureMessage() const { return failure_; }
  // The script line being played (1-based), 0 before the first.
  int currentLine() const;

  // How the frame on screen is saved: fills `error` and returns false when it cannot.
  using ScreenshotFunction = std::function<bool(const std::string& path, std::string* error)>;
  void SetScreenshotFunction(ScreenshotFunction f) { screenshot_ = std::move(f); }
  // World point -> window pixels from the top-left (Camera2D::WorldToScreen of the main camera).
  using WorldToScreenFunction = std::function<engine::Vec2(engine::Vec2 world)>;
  void SetWorldToScreen(WorldToScreenFunction f) { worldToScreen_ = std::move(f); }

  // Headless helper for tests and tools: frames of 1/60 s (input, script, world, then
  // `afterFrame`) until the script ends or `maxFrames` have passed. Returns the status.
  Status RunToEnd(engine::World& world, int maxFrames, const std::function<void()>& afterFrame = {});

  // Longest wait for a scene load before the script gives up, in real seconds.
  static constexpr double LOAD_TIMEOUT = 30.0;

 private:
  struct Command {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::vector<float> numbers;
    std::string text;  // expect-text
  };
  bool Parse(const std::string& line, int number, Command& out);
  // Runs the current command for this frame; true when it is finished.
  bool Step(Command& c);
  void Fail(const Command& c, const std::string& message);
  void TakeShot();
  engine::SceneObject* FindObject(const Command& c, const std::string& path);
  bool ScreenPointOf(const Command& c, engine::SceneObject& object, engine::Vec2& point);
  std::string Where(const Command& c) const;

  std::string name_;
  std::vector<Command> commands_;
  size_t next_ = 0;
  int phase_ = 0;
  double phaseStart_ = 0;
  double loadWaitStart_ = -1;
  engine::Vec2 point_, point2_;
  std::string pendingShot_;
  const Command* shotCommand_ = nullptr;
  Status status_ = Status::FINISHED;
  std::string failure_;
  ScreenshotFunction screenshot_;
  WorldToScreenFunction worldToScreen_;
};

}  // namespace veloria::app
