// Replays of battles: every battle records its seed, its start and the player's input of every
// frame (taps, touches, mouse, wheel and keys as the engine received them, with the frame's
// exact time, which decides the physics steps) into a small file beside the store. Playing the
// file back repeats the battle step for step and compares the state hash at the end with the
// one recorded. A file written by another build of the game is refused with a clear message,
// since it would drift.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace veloria {

// One input call as the engine received it.
struct ReplayEvent {
  enum Kind : int { MOUSE_MOVE, MOUSE_BUTTON, WHEEL, TOUCH, KEY };
  Kind kind = MOUSE_MOVE;
  int id = 0;      // mouse button, or finger
  int action = 0;  // 0 up, 1 down, 2 move (touches)
  engine::Vec2 position;
  float value = 0;  // wheel
  std::string key;
  bool operator==(const ReplayEvent&) const = default;
};

// One frame, or a run of `count` frames of the same length without input: an hour of play
// without touching anything is one entry, so a recording's memory grows with the input only.
struct ReplayFrame {
  uint32_t microseconds = 0;  // the frame's real time
  uint32_t count = 1;         // more than 1 only for frames without events
  std::vector<ReplayEvent> events;
};

struct ReplayData {
  // 2: the clock by named fields and the frame total in the header. 1 is still read.
  static constexpr int FORMAT = 2;
  // A day of play at 60 frames a second: a file claiming more is refused, not played.
  static constexpr uint64_t MAX_FRAMES = 24ull * 3600 * 60;
  static constexpr size_t MAX_EVENTS_PER_FRAME = 256;
  int format = FORMAT;
  std::string build;        // Replay::BuildId() of the recording program
  std::string level;
  uint64_t seed = 0;
  int screenWidth = 1280, screenHeight = 720;
  std::string language;
  bool touchSupported = false;
  bool debugCommands = false;  // the run had --debug (its development keys act in the replay too)
  engine::Clock::State clock;  // the battle clock at the start
  bool hasClock = false;
  std::string campaignSlot, campaign;  // the campaign progress the battle was fought with
  std::string items;                   // the gems and items it started with (the "items" text)
  bool shopWelcomeSeen = false;        // whether the shop over the battle shows its welcome
  std::vector<ReplayFrame> frames;
  uint64_t stateHash = 0;   // at the end of the last frame
  uint64_t physicsSteps = 0;

  // Appends one frame, joining it to the last run when both are without input.
  void AddFrame(ReplayFrame frame);
  uint64_t FrameCount() const { return frameCount_; }

  // Written to "<file>.tmp" and renamed: a kill leaves the old file or the whole new one.
  bool Save(const std::filesystem::path& file, std::string* error) const;
  // Every number is range-checked and every count bounded (a replay may be crafted).
  bool Load(const std::filesystem::path& file, std::string* error);

 private:
  uint64_t frameCount_ = 0;
};

class Replay {
 public:
  // The frame time the app runs: whole microseconds (at most the clock's longest frame), so that
  // a replay can repeat every frame to the last bit. The app calls it once per frame.
  static double FrameTime(double measuredSeconds);
  // Where the recordings go (the app: the data folder's "replays"); empty: no recording.
  static void SetRecordingFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& recordingFolder();
  // Recordings kept in the folder (older ones are removed).
  static constexpr int KEEP = 20;

  // A battle scene was just built (the battle's controls call it): starts recording it, or, when
  // a replay is playing, puts the world into the recorded start.
  static void BattleStarted(engine::World& world, const std::string& level);
  // Ends the recording and writes it; the path written ("" when nothing was recorded).
  static std::string StopRecording();
  static bool IsRecording();
  // The recording so far (tests).
  static const ReplayData* Recording();

  // The fingerprint of a battle: every active object's place plus both armies' gold,
  // population, stance, units and queues, the decision and the physics step count.
  static uint64_t BattleStateHash(engine::World& world);
  // This program and its content: replays of another build are refused.
  static const std::string& BuildId();
};

// Plays a replay: the app asks it for each frame's time and lets it inject that frame's input
// (instead of the window's), then checks the end.
class ReplayPlayer {
 public:
  // Reads the file; false with a message for a broken file or one of another build (unless
  // `allowOtherBuild`, which plays it anyway and says so).
  bool Load(const std::filesystem::path& file, std::string* error, bool allowOtherBuild = false);
  const ReplayData& data() const { return data_; }

  ReplayPlayer() = default;
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;
  ~ReplayPlayer() { Uninstall(); }

  // Makes this the replay the next battle plays (level, touch support, --debug, and the recorded
  // campaign progress written into the current store: give the replay a store of its own). The
  // app then loads the "Game" scene.
  void Install();
  void Uninstall();
  static ReplayPlayer* Current();

  // The time of the next frame: the recorded one once the battle has started, else 1/60 s.
  double NextFrameTime() const;
  // Injects the recorded input of this frame (after Input::BeginFrame, before World::Frame).
  void InjectFrame();
  bool started() const { return started_; }
  bool Finished() const { return started_ && next_ >= data_.FrameCount(); }
  uint64_t framesPlayed() const { return next_; }
  // After the last frame: whether the state hash matches the recorded one, with a message.
  bool Verify(std::string* message) const;
  uint64_t lastHash() const { return lastHash_; }

  // Used by the replay machinery.
  void Begin(engine::World& world);
  void FrameEnded(engine::World& world);

 private:
  ReplayData data_;
  bool started_ = false;
  uint64_t next_ = 0;      // frames played
  size_t run_ = 0;         // the entry of data_.frames the next frame is in
  uint32_t inRun_ = 0;     // frames of that entry already played
  uint64_t lastHash_ = 0;
  uint64_t lastSteps_ = 0;
  bool otherBuild_ = false;
};

}  // namespace veloria
