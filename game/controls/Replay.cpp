/*
 * Records a battle as its starting conditions plus the input of its frames, and plays such a
 * recording back to check that the same state results. BattleStarted fills a ReplayData with seed,
 * clock, progress and items; a world system then appends input and refreshes the end hash, and
 * StopRecording writes the file. For playback a ReplayPlayer is loaded and installed before the
 * battle starts, BattleStarted hands over to its Begin, and in each frame NextFrameTime must be
 * asked before InjectFrame moves the position on. An installed player keeps a new recording from
 * starting.
 */
#include "game/controls/Replay.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/core/ProgramBuildNote.h"
#include "engine/core/Random.h"
#include "engine/core/StateHash.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/store/Store.h"
#include "game/progress/ShopData.h"
#include "game/shop/Shop.h"
#include "engine/text/Localization.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/controls/UserInterface.h"
#include "game/progress/CampaignData.h"
#include "game/units/Unit.h"

namespace veloria {

using engine::Input;
using nlohmann::json;

namespace {

// The keys the battle reads (direct control, development keys, the desktop shortcuts, pause,
// panning, the boss level's key).
const char* const RECORDED_KEYS[] = {"W", "A", "S", "D", "Q", "Space", "F", "Escape", "1", "2", "3", "4", "5",
                                     "6", "7", "8", "9", "G", "U", "I", "O", "K", "L", "N", "H", "R", "T", "Y", "Z",
                                     "X", "C", "V", "B", "M", "P", "Left", "Right", "Return", "Tab"};

// The two counters go out as decimal text because many JSON readers hold numbers as doubles, which
// lose whole numbers above 2^53. ClockFromJson reads the same field names, so a name changed here
// must change there.
json ClockToJson(const engine::Clock::State& c) {
  return {{"time", c.time},
          {"fixedTime", c.fixedTime},
          {"accumulator", c.accumulator},
          {"unscaledTime", c.unscaledTime},
          {"sceneLoadTime", c.sceneLoadTime},
          {"deltaTime", c.deltaTime},
          {"unscaledDeltaTime", c.unscaledDeltaTime},
          {"timeScale", c.timeScale},
          {"speed", c.speed},
          {"frameCount", std::to_string(c.frameCount)},
          {"physicsStepCount", std::to_string(c.physicsStepCount)}};
}

// A JSON number that is finite and of the wanted kind; throws with the field named otherwise.
double Number(const json& j, const char* field) {
  // A missing field throws here as well, and ReplayData::Load turns every such exception into its
  // error text.
  const json& v = j.at(field);
  if (!v.is_number()) throw std::runtime_error(std::string("\"") + field + "\" is not a number");
  const double d = v.get<double>();
  if (!std::isfinite(d)) throw std::runtime_error(std::string("\"") + field + "\" is not finite");
  return d;
}

// A whole number in [lo, hi].
int64_t Whole(const json& v, const char* field, int64_t lo, int64_t hi) {
  // A number written with a fraction part, such as 3.0, is refused too: JSON parsing keeps it as a
  // float.
  if (!v.is_number_integer()) throw std::runtime_error(std::string("\"") + field + "\" is not a whole number");
  if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(hi) : v.get<int64_t>() < lo ||
                                                                                    v.get<int64_t>() > hi)
    throw std::runtime_error(std::string("\"") + field + "\" is out of range");
  return v.get<int64_t>();
}

// Reads a 64-bit count kept as text. Twenty digits is the length of the largest value,
// 18446744073709551615; a larger number of the same length passes the check but makes stoull
// throw, which Load reports like the other errors. Signs and spaces, which stoull would accept,
// are refused first.
uint64_t DecimalCount(const json& j, const char* field) {
  const std::string text = j.at(field).get<std::string>();
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
    throw std::runtime_error(std::string("\"") + field + "\" is not a count");
  return std::stoull(text);
}

// Fills a separate State and lets Clock::Valid judge the values together, so a bad file throws
// before the running clock is touched.
engine::Clock::State ClockFromJson(const json& j) {
  if (!j.is_object()) throw std::runtime_error("\"clock\" is not an object");
  engine::Clock::State c;
  c.time = Number(j, "time");
  c.fixedTime = Number(j, "fixedTime");
  c.accumulator = Number(j, "accumulator");
  c.unscaledTime = Number(j, "unscaledTime");
  c.sceneLoadTime = Number(j, "sceneLoadTime");
  c.deltaTime = static_cast<float>(Number(j, "deltaTime"));
  c.unscaledDeltaTime = static_cast<float>(Number(j, "unscaledDeltaTime"));
  c.timeScale = static_cast<float>(Number(j, "timeScale"));
  c.speed = static_cast<int>(Whole(j.at("speed"), "speed", 1, engine::Clock::MAX_SPEED));
  c.frameCount = DecimalCount(j, "frameCount");
  c.physicsStepCount = DecimalCount(j, "physicsStepCount");
  std::string why;
  if (!engine::Clock::Valid(c, &why)) throw std::runtime_error(why);
  return c;
}

// Format 1 kept the clock as the bytes of the object of its build (x86-64 layout); the fields
// are taken from their places one by one, never copied over a live clock.
bool ClockFromLegacyHex(const std::string& text, engine::Clock::State& c) {
  // Two hex digits a byte, so the text must be exactly 176 characters long.
  constexpr size_t SIZE = 88;
  if (text.size() != SIZE * 2) return false;
  unsigned char bytes[SIZE];
  for (size_t i = 0; i < SIZE; ++i) {
    auto nibble = [](char ch) -> int {
      if (ch >= '0' && ch <= '9') return ch - '0';
      if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
      return -1;
    };
    // The high digit comes first: "3f" gives 3 * 16 + 15 = 63. Capital letters count as bad
    // digits, as nibble knows only a to f.
    const int hi = nibble(text[2 * i]), lo = nibble(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[i] = static_cast<unsigned char>(hi * 16 + lo);
  }
  // Copies as many bytes as the target field's own type holds, so changing the size of a State
  // field would pull in neighbouring bytes. memcpy also avoids reading through a misaligned
  // pointer. The last eight bytes, 80 to 87, are not used.
  auto at = [&](size_t offset, auto& field) { std::memcpy(&field, bytes + offset, sizeof field); };
  at(0, c.time);
  at(8, c.deltaTime);
  at(16, c.fixedTime);
  at(24, c.accumulator);
  at(32, c.unscaledTime);
  at(40, c.unscaledDeltaTime);
  at(48, c.sceneLoadTime);
  at(56, c.timeScale);
  at(60, c.speed);
  at(64, c.frameCount);
  at(72, c.physicsStepCount);
  // On false the fields of c are already overwritten; Load keeps the result in hasClock, and Begin
  // then leaves the world's clock alone.
  return engine::Clock::Valid(c, nullptr);
}

// Sixteen digits with leading zeros, plus the closing zero byte, fill the 17 characters exactly:
// 255 becomes "00000000000000ff".
std::string HashText(uint64_t v) {
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
  return buffer;
}

// Reads what HashText wrote; text that does not begin with a hex number throws, which Load
// catches.
uint64_t ParseHash(const std::string& s) { return std::stoull(s, nullptr, 16); }

// ---- Recording state ----

struct Recorder {
  // While this is empty a battle is still recorded in memory, but StopRecording writes no file.
  std::filesystem::path folder;
  // Set exactly while a battle is being recorded; IsRecording tests nothing else.
  std::unique_ptr<ReplayData> data;
  uint32_t lastMicros = 0;
  bool haveMicros = false;
  // Turns false once a frame is captured without a time from Replay::FrameTime; StopRecording then
  // warns that the replay may drift.
  bool quantised = true;
  engine::Vec2 lastMouse;
  // False at each battle start, so the first known mouse position is recorded even if the mouse
  // has not moved since the last battle.
  bool mouseKnown = false;
};

// One recorder for the whole process, made on first use: it outlives the worlds, so the folder and
// the last frame time carry over from battle to battle.
Recorder& R() {
  static Recorder recorder;
  return recorder;
}

// Returned by reference so that Install and Uninstall can assign through it. The player is not
// owned here.
ReplayPlayer*& CurrentPlayer() {
  static ReplayPlayer* player = nullptr;
  return player;
}

// Turns the state of a button or key over one frame into ordered events, 1 for pressed and 0 for
// released. With both in one frame the end state decides the order: still held gives 0 then 1, not
// held gives 1 then 0, so playback ends the frame in the same state.
void PushButton(std::vector<ReplayEvent>& out, ReplayEvent::Kind kind, int id, const std::string& key, bool down,
                bool up, bool held, engine::Vec2 at) {
  auto push = [&](int action) {
    ReplayEvent e;
    e.kind = kind;
    e.id = id;
    e.key = key;
    e.action = action;
    e.position = at;
    out.push_back(e);
  };
  if (down && up) {
    // Both in one frame: released and pressed again (still held), or the other way round.
    if (held) {
      push(0);
      push(1);
    } else {
      push(1);
      push(0);
    }
  } else if (down) {
    push(1);
  } else if (up) {
    push(0);
  }
}

// This frame's input as the calls that make it.
ReplayFrame CaptureFrame(engine::World& world) {
  Recorder& r = R();
  ReplayFrame f;
  if (r.haveMicros) {
    f.microseconds = r.lastMicros;
  } else {
    // Without a rounded time the live frame ran on a value that whole microseconds may not
    // reproduce, so the recording is marked.
    r.quantised = false;
    f.microseconds = static_cast<uint32_t>(std::llround(world.clock().unscaledDeltaTime() * 1e6));
  }
  const engine::Vec2 mouse = Input::mousePosition();
  // A position is stored only when it changed, which leaves frames with a resting mouse empty so
  // that AddFrame can merge them into runs.
  if (Input::mouseSeen() && (!r.mouseKnown || !(mouse == r.lastMouse))) {
    ReplayEvent e;
    e.kind = ReplayEvent::MOUSE_MOVE;
    e.position = mouse;
    f.events.push_back(e);
    r.lastMouse = mouse;
    r.mouseKnown = true;
  }
  for (int b = 0; b < 3; ++b)
    PushButton(f.events, ReplayEvent::MOUSE_BUTTON, b, "", Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b),
               Input::GetMouseButton(b), mouse);
  if (Input::mouseWheelDelta() != 0) {
    ReplayEvent e;
    e.kind = ReplayEvent::WHEEL;
    e.value = Input::mouseWheelDelta();
    f.events.push_back(e);
  }
  for (const engine::Touch& t : Input::touches()) {
    if (t.fingerId == Input::MOUSE_FINGER_ID) continue;  // made by the mouse events above
    ReplayEvent e;
    e.kind = ReplayEvent::TOUCH;
    e.id = t.fingerId;
    e.position = t.position;
    // The codes are 1 for down, 2 for move and 0 for up, and Inject maps them back. A touch in
    // another phase adds no event, so a resting finger does not break a run of empty frames.
    if (t.phase == engine::TouchPhase::BEGAN) e.action = 1;
    else if (t.phase == engine::TouchPhase::MOVED) e.action = 2;
    else if (t.phase == engine::TouchPhase::ENDED) e.action = 0;
    else continue;
    f.events.push_back(e);
  }
  // Only listed keys are captured: a key the battle newly reads must join RECORDED_KEYS, or
  // replays will miss it.
  for (const char* key : RECORDED_KEYS)
    PushButton(f.events, ReplayEvent::KEY, 0, key, Input::GetKeyDown(key), Input::GetKeyUp(key), Input::GetKey(key),
               {});
  return f;
}

// The counterpart of CaptureFrame: the kinds and action codes must mean the same in both, and in
// files already written.
void Inject(const ReplayEvent& e) {
  switch (e.kind) {
    case ReplayEvent::MOUSE_MOVE: Input::InjectMouseMove(e.position); return;
    case ReplayEvent::MOUSE_BUTTON: Input::InjectMouseButton(e.id, e.action == 1, e.position); return;
    case ReplayEvent::WHEEL: Input::InjectMouseWheel(e.value); return;
    case ReplayEvent::TOUCH:
      Input::InjectTouch(e.id,
                         e.action == 1   ? engine::TouchAction::DOWN
                         : e.action == 2 ? engine::TouchAction::MOVE
                                         : engine::TouchAction::UP,
                         e.position);
      return;
    case ReplayEvent::KEY: Input::InjectKey(e.key, e.action == 1); return;
  }
}

// Samples the input of every recorded frame and the state at its end.
class ReplaySystem : public engine::WorldSystem {
 public:
  explicit ReplaySystem(engine::World& world) : world_(world) {}
  // Closes the recording together with the world it was made in, so leaving the battle's world
  // also writes the file.
  ~ReplaySystem() override { Replay::StopRecording(); }
  void Frame() override {
    // While a player is installed nothing is captured, as the input is then the replay's own.
    if (R().data && !CurrentPlayer()) R().data->AddFrame(CaptureFrame(world_));
  }
  void LateFrame() override {
    if (ReplayPlayer* player = CurrentPlayer()) {
      // Before Begin has run the world is not yet in the recorded battle, so its state is not
      // taken.
      if (player->started()) player->FrameEnded(world_);
      return;
    }
    // The battle can begin in a frame whose input was not captured. From the first captured frame
    // on, the hash is renewed at each frame's end, since the recording may stop after any of them.
    if (R().data && R().data->FrameCount() > 0) {
      R().data->stateHash = Replay::BattleStateHash(world_);
      R().data->physicsSteps = world_.clock().physicsStepCount();
    }
  }

 private:
  engine::World& world_;
};

// Restarts in the same world call this again; the check keeps a second system from capturing each
// frame twice.
void EnsureSystem(engine::World& world) {
  if (!world.GetSystem<ReplaySystem>()) world.AddSystem<ReplaySystem>(world);
}

// Walks the active objects depth first and adds names and positions. The closing -1 puts the shape
// into the hash: A with child B gives A, B, -1, -1, while A and B side by side give A, -1, B, -1.
// Inactive objects and those about to be destroyed are left out with all their children.
void HashObjectTree(const engine::SceneObject& o, engine::StateHash& h) {
  if (!o.activeInHierarchy() || o.IsPendingDestroy()) return;
  h.Add(std::string_view(o.name())).Add(o.position());
  for (const engine::SceneObject* child : o.children()) HashObjectTree(*child, h);
  h.Add(-1);  // the end of this object's children
}

void PruneOldRecordings(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  const auto staleBefore = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10);
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".replay") files.push_back(entry.path());
    // What a killed game left half-written; a recent one may be another game's, still writing.
    if (entry.path().extension() == ".tmp" && entry.last_write_time(ec) < staleBefore)
      std::filesystem::remove(entry.path(), ec);
  }
  if (static_cast<int>(files.size()) <= Replay::KEEP) return;
  std::sort(files.begin(), files.end());  // names start with the date: oldest first
  // Removes from the front until KEEP files remain: with KEEP + 2 files, the indexes 0 and 1 go.
  for (size_t i = 0; i + Replay::KEEP < files.size(); ++i) std::filesystem::remove(files[i], ec);
}

}  // namespace

// ---- File ----

bool ReplayData::Save(const std::filesystem::path& file, std::string* error) const {
  json j;
  // Load asks for most of these names with at(), which throws when one is absent, so a renamed
  // field makes older files unreadable unless Load gives it a default.
  j["format"] = format;
  j["build"] = build;
  j["level"] = level;
  j["seed"] = std::to_string(seed);
  j["screen"] = {screenWidth, screenHeight};
  j["language"] = language;
  j["touch"] = touchSupported;
  j["debug"] = debugCommands;
  j["clock"] = ClockToJson(clock);
  j["campaignSlot"] = campaignSlot;
  j["campaign"] = campaign;
  j["items"] = items;
  j["shopWelcomeSeen"] = shopWelcomeSeen;
  json frameList = json::array();
  // Runs of frames without input are stored as [microseconds, count].
  for (const ReplayFrame& f : frames) {
    if (f.events.empty()) {
      frameList.push_back({f.microseconds, f.count});
      continue;
    }
    json events = json::array();
    for (const ReplayEvent& e : f.events) {
      // Five values are common to all kinds; the sixth is the wheel's value or the key's name, and
      // Load looks for it at index 5.
      json ev = {static_cast<int>(e.kind), e.id, e.action, e.position.x, e.position.y};
      if (e.kind == ReplayEvent::WHEEL) ev.push_back(e.value);
      if (e.kind == ReplayEvent::KEY) ev.push_back(e.key);
      events.push_back(ev);
    }
    frameList.push_back({f.microseconds, events});
  }
  j["frameCount"] = std::to_string(frameCount_);
  j["frames"] = frameList;
  j["stateHash"] = HashText(stateHash);
  j["physicsSteps"] = physicsSteps;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Written beside the target and renamed at the end, so a game killed halfway leaves a .tmp file
  // and not a broken .replay.
  const std::filesystem::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary);
    out << j.dump() << "\n";
    out.flush();
    out.close();
    // Checked after flush and close, because a full disk may show only when the buffered text is
    // really written.
    if (!out) {
      std::filesystem::remove(temporary, ec);
      if (error) *error = "cannot write " + file.string();
      return false;
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    if (error) *error = "cannot write " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// Merges neighbouring frames without input and with equal length into one run: three empty frames
// of 16667 microseconds become one entry with count 3. Frames with events keep their own entry,
// and frameCount_ grows by the full count in both cases.
void ReplayData::AddFrame(ReplayFrame frame) {
  if (frame.count == 0) return;
  frameCount_ += frame.count;
  if (frame.events.empty() && !frames.empty()) {
    ReplayFrame& last = frames.back();
    // The sum is made in 64 bits, since in 32 bits it could wrap to a small number and pass the
    // test; a run that would overflow starts a new entry instead.
    if (last.events.empty() && last.microseconds == frame.microseconds &&
        uint64_t{last.count} + frame.count <= UINT32_MAX) {
      last.count += frame.count;
      return;
    }
  }
  frames.push_back(std::move(frame));
}

// Reads a file into this object, checking values before they are used. Parse errors, absent fields
// and refused values all end in the one catch below, which returns false with a message. Fields
// read before the failure stay changed, so the object must not be played after false.
bool ReplayData::Load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
    return false;
  }
  try {
    json j = json::parse(in);
    format = static_cast<int>(Whole(j.at("format"), "format", 0, 1000));
    if (format != FORMAT && format != 1) {
      if (error) *error = file.string() + ": replay format " + std::to_string(format) + ", this program reads format " +
                          std::to_string(FORMAT);
      return false;
    }
    build = j.at("build").get<std::string>();
    level = j.at("level").get<std::string>();
    seed = DecimalCount(j, "seed");
    screenWidth = static_cast<int>(Whole(j.at("screen").at(0), "screen", 1, 16384));
    screenHeight = static_cast<int>(Whole(j.at("screen").at(1), "screen", 1, 16384));
    language = j.at("language").get<std::string>();
    touchSupported = j.at("touch").get<bool>();
    debugCommands = j.value("debug", false);
    if (format == 1) {
      // A bad clock does not refuse an old file: the replay then starts from the world's own clock
      // with a warning. In the current format a bad clock throws.
      hasClock = ClockFromLegacyHex(j.at("clock").get<std::string>(), clock);
    } else {
      clock = ClockFromJson(j.at("clock"));
      hasClock = true;
    }
    campaignSlot = j.at("campaignSlot").get<std::string>();
    campaign = j.at("campaign").get<std::string>();
    items = j.value("items", std::string());  // absent in replays made before battle items
    shopWelcomeSeen = j.value("shopWelcomeSeen", false);
    // The header's total bounds every run: a count the file does not account for is refused
    // before anything is allocated for it.
    const uint64_t declared = format == 1 ? MAX_FRAMES : DecimalCount(j, "frameCount");
    if (declared > MAX_FRAMES) throw std::runtime_error("more frames than a day of play");
    frames.clear();
    frameCount_ = 0;
    for (const json& entry : j.at("frames")) {
      ReplayFrame f;
      // The limit is turned into microseconds, with 0.5 added so that the cast rounds instead of
      // cutting off.
      f.microseconds = static_cast<uint32_t>(
          Whole(entry.at(0), "frame time", 0, static_cast<int64_t>(engine::Clock::MAX_FRAME_TIME * 1e6 + 0.5)));
      // The second value tells the two kinds of entry apart: a number is the length of a run
      // without input, an array holds one frame's events.
      if (entry.at(1).is_number()) {
        f.count = static_cast<uint32_t>(Whole(entry.at(1), "frame count", 1, static_cast<int64_t>(MAX_FRAMES)));
      } else {
        const json& list = entry.at(1);
        if (!list.is_array() || list.size() > MAX_EVENTS_PER_FRAME) throw std::runtime_error("bad event list");
        for (const json& ev : list) {
          ReplayEvent e;
          e.kind = static_cast<ReplayEvent::Kind>(Whole(ev.at(0), "event kind", ReplayEvent::MOUSE_MOVE, ReplayEvent::KEY));
          e.id = static_cast<int>(Whole(ev.at(1), "event id", -1, 1 << 20));
          e.action = static_cast<int>(Whole(ev.at(2), "event action", 0, 2));
          const double x = ev.at(3).get<double>(), y = ev.at(4).get<double>();
          if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6)
            throw std::runtime_error("event position out of range");
          e.position = {static_cast<float>(x), static_cast<float>(y)};
          if (e.kind == ReplayEvent::WHEEL) {
            const double v = ev.at(5).get<double>();
            if (!std::isfinite(v) || std::fabs(v) > 1e6) throw std::runtime_error("wheel out of range");
            e.value = static_cast<float>(v);
          }
          if (e.kind == ReplayEvent::KEY) {
            e.key = ev.at(5).get<std::string>();
            if (e.key.size() > 32) throw std::runtime_error("key name too long");
          }
          f.events.push_back(std::move(e));
        }
      }
      if (frameCount_ + f.count > declared) throw std::runtime_error("more frames than the file declares");
      // Goes through AddFrame as in recording, so neighbouring runs in the file are joined and
      // frameCount_ is counted anew rather than taken from the header.
      AddFrame(std::move(f));
    }
    // Catches a file whose frame list was cut short. Format 1 has no declared total to compare
    // with.
    if (format != 1 && frameCount_ != declared) throw std::runtime_error("fewer frames than the file declares");
    stateHash = ParseHash(j.at("stateHash").get<std::string>());
    physicsSteps = static_cast<uint64_t>(Whole(j.at("physicsSteps"), "physicsSteps", 0, INT64_MAX));
  } catch (const std::exception& e) {
    if (error) *error = file.string() + ": not a readable replay (" + e.what() + ")";
    return false;
  }
  return true;
}

// ---- Recording ----

double Replay::FrameTime(double measuredSeconds) {
  const double clamped = std::clamp(measuredSeconds, 0.0, engine::Clock::MAX_FRAME_TIME);
  Recorder& r = R();
  // Rounds to whole microseconds and returns the rounded time, so the live battle runs on exactly
  // what the file can hold: 0.0166666 s is kept as 16667 and returned as 0.016667.
  r.lastMicros = static_cast<uint32_t>(std::llround(clamped * 1e6));
  r.haveMicros = true;
  return r.lastMicros / 1e6;
}

void Replay::SetRecordingFolder(const std::filesystem::path& folder) { R().folder = folder; }
const std::filesystem::path& Replay::recordingFolder() { return R().folder; }

void Replay::BattleStarted(engine::World& world, const std::string& level) {
  EnsureSystem(world);
  // In playback the recorded start replaces the live one: Begin sets seed and clock, and no
  // recording is made.
  if (ReplayPlayer* player = CurrentPlayer()) {
    player->Begin(world);
    return;
  }
  StopRecording();  // a restart: the previous battle's file is complete
  Recorder& r = R();
  r.data = std::make_unique<ReplayData>();
  ReplayData& d = *r.data;
  d.build = BuildId();
  d.level = level;
  // The battle draws from its own seed, taken from the engine generator (so --seed still
  // decides everything).
  engine::Random& random = engine::Random::Engine();
  d.seed = (static_cast<uint64_t>(random.NextU32()) << 32) | random.NextU32();
  // Seeded again with the stored value, so the draws after this point can be repeated by Begin
  // from the seed alone.
  random.Seed(d.seed);
  d.screenWidth = engine::Screen::width();
  d.screenHeight = engine::Screen::height();
  d.language = engine::Localization::CurrentLanguage() == engine::Language::Chinese ? "zh" : "en";
  d.touchSupported = Input::touchSupported();
  d.debugCommands = UserInterface::debugCommandsEnabled;
  // Taken at the same point of the battle's start at which Begin restores it, so both runs count
  // their physics steps from the same clock.
  d.clock = world.clock().Snapshot();
  d.hasClock = true;
  // The progress the battle reads (every upgrade lookup loads the stored slot), not whatever
  // was in memory before the first lookup.
  CampaignData::Load();
  d.campaignSlot = CampaignData::GetSaveSlotFromIndex();
  d.campaign = CampaignData::ToJson();
  // The item bar's casts depend on what the player owned when the battle began.
  ShopData::Load();
  d.items = ShopData::ToJson();
  d.shopWelcomeSeen = engine::Store::Instance().GetInt(WelcomeToTheShopMessage::STORE_KEY, 0) == 1;
  r.mouseKnown = false;
}

std::string Replay::StopRecording() {
  Recorder& r = R();
  if (!r.data) return "";
  // Moved out first: whatever happens below, recording has ended and a second call returns at
  // once.
  std::unique_ptr<ReplayData> data = std::move(r.data);
  if (r.folder.empty() || data->FrameCount() == 0) return "";
  if (!r.quantised)
    engine::Log::Warning("Replay: the frame times were not given through Replay::FrameTime; the replay may drift");
  const auto now = std::chrono::system_clock::now();
  const auto seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  localtime_r(&seconds, &tm);
  char stamp[40];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  // The level name comes from the command line or a file: only its plain characters go into a
  // file name. Each battle gets its own file, however many end in one second.
  std::string level;
  for (char c : data->level)
    level += std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? c : '-';
  char ms[8];
  std::snprintf(ms, sizeof ms, "%03d", static_cast<int>(millis));
  const std::string base = std::string(stamp) + "-" + ms + "-" + level.substr(0, 64);
  std::filesystem::path file = r.folder / (base + ".replay");
  std::error_code exists;
  // A .tmp name counts as taken too, as another running game may be writing it. The second battle
  // with the same stamp gets "-2", the next "-3".
  for (int n = 2; std::filesystem::exists(file, exists) || std::filesystem::exists(file.string() + ".tmp", exists); ++n)
    file = r.folder / (base + "-" + std::to_string(n) + ".replay");
  std::string error;
  if (!data->Save(file, &error)) {
    engine::Log::Warning("Replay: " + error);
    return "";
  }
  // Done after the new file is in place, so it counts among the KEEP files.
  PruneOldRecordings(r.folder);
  engine::Log::Info("Replay written: " + file.string());
  return file.string();
}

bool Replay::IsRecording() { return R().data != nullptr; }
const ReplayData* Replay::Recording() { return R().data.get(); }

// Reduces the battle to one number by adding its values in a fixed order. Recorder and player both
// use it, so a value added, dropped or moved here changes the hash, and recordings made before no
// longer match. Without a Game only the objects and the clock count.
uint64_t Replay::BattleStateHash(engine::World& world) {
  engine::StateHash h;
  // The battle's own objects: the services that outlive scenes (sound voices moved by the audio
  // device's timing, the language switch) are not the battle's state.
  for (const engine::SceneObject* root : world.roots())
    if (!root->persistent()) HashObjectTree(*root, h);
  h.Add(world.clock().physicsStepCount());
  h.Add(world.clock().fixedTime());
  Game* game = Game::instance;
  if (!game) return h.value();
  h.Add(game->hasStarted).Add(game->hasEnded);
  // 0 while nobody has won, 1 for the friendly team, 2 for the other. A pointer would differ from
  // run to run.
  h.Add(game->winningTeam == nullptr ? 0 : game->winningTeam == game->friendlyTeam.get() ? 1 : 2);
  h.Add(game->CameraX());
  for (Team* team : {game->friendlyTeam.get(), game->enemyTeam.get()}) {
    if (!team) continue;
    h.Add(team->gold).Add(team->population).Add(team->militaryPopulation).Add(static_cast<int>(team->stance));
    h.Add(team->units.size());
    for (const Unit* u : team->units) {
      if (!u) continue;
      h.Add(static_cast<int>(u->type)).Add(u->id).Add(u->health).Add(u->position());
    }
    // The lengths of both lists go in before their entries, so a unit moving from queue to field
    // cannot look like the same row of values.
    h.Add(team->buildQueue.size());
    for (const Team::UnitBuildQueue& q : team->buildQueue) h.Add(static_cast<int>(q.type)).Add(q.timeRemaining);
    h.Add(team->unitSelected ? team->unitSelected->id : -1);
  }
  return h.value();
}

// Hashes the program and its content files once and keeps the text for the rest of the run, so
// content changed while the game runs is not noticed. Recordings carry this id, and
// ReplayPlayer::Load compares it.
const std::string& Replay::BuildId() {
  static const std::string id = [] {
    engine::StateHash h;
    // The linker's own stamp of the program when it has one: reading the whole program file
    // cost a start-up a tenth of a second.
    if (const std::string note = engine::ProgramBuildNote(); !note.empty()) {
      h.Add(note);
    } else {
      std::ifstream exe("/proc/self/exe", std::ios::binary);
      std::vector<char> buffer(1 << 16);
      while (exe) {
        exe.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        h.AddBytes(buffer.data(), static_cast<size_t>(exe.gcount()));
      }
    }
    // The content decides as much as the code.
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(engine::ContentRoot(), ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (it->is_regular_file()) files.push_back(it->path());
    }
    // Directory order is not defined and may differ between machines; sorting makes equal content
    // give equal ids.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      // The path is added relative to the content root, so the same game in another folder keeps
      // its id, while a renamed file changes it.
      h.Add(std::filesystem::relative(f, engine::ContentRoot(), ec).generic_string());
      std::ifstream in(f, std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      h.Add(s.str());
    }
    return HashText(h.value());
  }();
  return id;
}

// ---- Playing ----

bool ReplayPlayer::Load(const std::filesystem::path& file, std::string* error, bool allowOtherBuild) {
  if (!data_.Load(file, error)) return false;
  // Remembered even when another build is allowed, since Begin then keeps the world's clock and
  // Verify mentions it.
  otherBuild_ = data_.build != Replay::BuildId();
  if (otherBuild_ && !allowOtherBuild) {
    if (error)
      *error = file.string() + " was recorded by another build of the game (build " + data_.build +
               ", this is build " + Replay::BuildId() +
               "): it would not play the same battle. Record it again with this build.";
    return false;
  }
  return true;
}

void ReplayPlayer::Install() {
  // Keeps a plain pointer, so the player must stay alive until Uninstall. The values set below are
  // read when the battle loads, so this must come before that.
  CurrentPlayer() = this;
  Game::levelToLoad = data_.level;
  Input::SetTouchSupported(data_.touchSupported);
  UserInterface::debugCommandsEnabled = data_.debugCommands;
  // The campaign progress the battle was fought with (slot, difficulty, upgrades), into the
  // current store: the replay program runs on a store of its own.
  const std::string prefix = "campaign";
  // Accepts "campaign" followed by one or two digits: "campaign3" selects slot 3. Checking before
  // stoi keeps a damaged name from throwing here; such a name leaves the slot index as it was.
  if (data_.campaignSlot.size() > prefix.size() && data_.campaignSlot.compare(0, prefix.size(), prefix) == 0 &&
      data_.campaignSlot.find_first_not_of("0123456789", prefix.size()) == std::string::npos &&
      data_.campaignSlot.size() <= prefix.size() + 2)
    CampaignData::saveSlotIndex = std::stoi(data_.campaignSlot.substr(prefix.size()));
  // Writes only if the index now leads to the recorded slot, so progress never lands under another
  // slot's name, and only if the progress differs.
  if (!data_.campaign.empty() && data_.campaignSlot == CampaignData::GetSaveSlotFromIndex() &&
      data_.campaign != CampaignData::ToJson()) {
    engine::Store::Instance().SetString(data_.campaignSlot, data_.campaign);
    CampaignData::Load();
  }
  if (!data_.items.empty()) {
    engine::Store::Instance().SetString(ShopData::STORE_KEY, data_.items);
    ShopData::isLoaded = false;  // read again from the text just written
    ShopData::Load();
  }
  // Set in both cases, so a flag left in the store by an earlier run cannot change the replay.
  engine::Store::Instance().SetInt(WelcomeToTheShopMessage::STORE_KEY, data_.shopWelcomeSeen ? 1 : 0);
}

void ReplayPlayer::Uninstall() {
  // A player that has since been replaced by another must not remove its successor.
  if (CurrentPlayer() == this) CurrentPlayer() = nullptr;
}

ReplayPlayer* ReplayPlayer::Current() { return CurrentPlayer(); }

// Gives the recorded length of the frame InjectFrame will play next, by the same division as
// FrameTime, so the battle sees the identical double. Before Begin and after the last frame it
// falls back to a sixtieth of a second, rounded to 16667 microseconds.
double ReplayPlayer::NextFrameTime() const {
  if (started_ && run_ < data_.frames.size()) return data_.frames[run_].microseconds / 1e6;
  return Replay::FrameTime(1.0 / 60.0);
}

// Plays one frame and moves on. Events are given only at the start of an entry, and merged runs
// have none. For an entry with count 3, inRun_ goes to 1 and 2, and the third call moves run_ to
// the next entry. After the end it does nothing, so next_ stops at the recorded total.
void ReplayPlayer::InjectFrame() {
  if (!started_ || run_ >= data_.frames.size()) return;
  const ReplayFrame& f = data_.frames[run_];
  if (inRun_ == 0)
    for (const ReplayEvent& e : f.events) Inject(e);
  ++next_;
  if (++inRun_ >= f.count) {
    ++run_;
    inRun_ = 0;
  }
}

void ReplayPlayer::Begin(engine::World& world) {
  started_ = true;
  next_ = 0;
  run_ = 0;
  inRun_ = 0;
  // Drops keys and touches from before the battle, so that only recorded input acts in it.
  Input::Reset();
  engine::Random::Engine().Seed(data_.seed);
  std::string why = "the recording has no clock";
  // The order matters: with another build or no clock, Restore is not even tried, and when it
  // fails it fills in the reason for the warning.
  if (otherBuild_ || !data_.hasClock || !world.clock().Restore(data_.clock, &why))
    engine::Log::Warning("Replay: the battle clock cannot be restored (" + (otherBuild_ ? "another build" : why) +
                         "); the replay starts from this clock");
}

// Keeps the state of the latest finished frame. Frames run past the end of the recording would
// overwrite it, so Verify belongs right after the last recorded one.
void ReplayPlayer::FrameEnded(engine::World& world) {
  lastHash_ = Replay::BattleStateHash(world);
  lastSteps_ = world.clock().physicsStepCount();
}

// Needs both the same hash and all frames played; a replay stopped early does not match even if
// its hash happens to agree. Physics steps are not compared separately, as the hash contains them,
// and are printed to help find where the two runs parted.
bool ReplayPlayer::Verify(std::string* message) const {
  const bool same = lastHash_ == data_.stateHash && next_ == data_.FrameCount();
  if (message) {
    std::ostringstream m;
    if (same) {
      m << "replay matches: " << next_ << " frames, " << lastSteps_ << " physics steps, state hash "
        << HashText(lastHash_);
    } else {
      m << "replay DIFFERS from the recording: after " << next_ << " of " << data_.FrameCount()
        << " frames the state hash is " << HashText(lastHash_) << " at step " << lastSteps_ << ", recorded "
        << HashText(data_.stateHash) << " at step " << data_.physicsSteps;
      if (otherBuild_) m << " (the replay was recorded by another build)";
    }
    *message = m.str();
  }
  return same;
}

}  // namespace veloria
