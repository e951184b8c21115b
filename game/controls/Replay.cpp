#include "game/controls/Replay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StateHash.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/store/Store.h"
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
                                     "6", "G", "U", "I", "O", "K", "L", "N", "H", "R", "T", "Y", "Z",
                                     "X", "C", "V", "B", "M", "P", "Left", "Right", "Return", "Tab"};

std::string Hex(const void* data, size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    out += digits[p[i] >> 4];
    out += digits[p[i] & 15];
  }
  return out;
}

bool Unhex(const std::string& text, void* data, size_t size) {
  if (text.size() != size * 2) return false;
  auto* p = static_cast<unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    auto nibble = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      return -1;
    };
    const int hi = nibble(text[2 * i]), lo = nibble(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    p[i] = static_cast<unsigned char>(hi * 16 + lo);
  }
  return true;
}

std::string HashText(uint64_t v) {
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
  return buffer;
}

uint64_t ParseHash(const std::string& s) { return std::stoull(s, nullptr, 16); }

// ---- Recording state ----

struct Recorder {
  std::filesystem::path folder;
  std::unique_ptr<ReplayData> data;
  uint32_t lastMicros = 0;
  bool haveMicros = false;
  bool quantised = true;
  engine::Vec2 lastMouse;
  bool mouseKnown = false;
};

Recorder& R() {
  static Recorder recorder;
  return recorder;
}

ReplayPlayer*& CurrentPlayer() {
  static ReplayPlayer* player = nullptr;
  return player;
}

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
    r.quantised = false;
    f.microseconds = static_cast<uint32_t>(std::llround(world.clock().unscaledDeltaTime() * 1e6));
  }
  const engine::Vec2 mouse = Input::mousePosition();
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
    if (t.phase == engine::TouchPhase::BEGAN) e.action = 1;
    else if (t.phase == engine::TouchPhase::MOVED) e.action = 2;
    else if (t.phase == engine::TouchPhase::ENDED) e.action = 0;
    else continue;
    f.events.push_back(e);
  }
  for (const char* key : RECORDED_KEYS)
    PushButton(f.events, ReplayEvent::KEY, 0, key, Input::GetKeyDown(key), Input::GetKeyUp(key), Input::GetKey(key),
               {});
  return f;
}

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
  ~ReplaySystem() override { Replay::StopRecording(); }
  void Frame() override {
    if (R().data && !CurrentPlayer()) R().data->frames.push_back(CaptureFrame(world_));
  }
  void LateFrame() override {
    if (ReplayPlayer* player = CurrentPlayer()) {
      if (player->started()) player->FrameEnded(world_);
      return;
    }
    if (R().data && !R().data->frames.empty()) {
      R().data->stateHash = Replay::BattleStateHash(world_);
      R().data->physicsSteps = world_.clock().physicsStepCount();
    }
  }

 private:
  engine::World& world_;
};

void EnsureSystem(engine::World& world) {
  if (!world.GetSystem<ReplaySystem>()) world.AddSystem<ReplaySystem>(world);
}

void HashObjectTree(const engine::SceneObject& o, engine::StateHash& h) {
  if (!o.activeInHierarchy() || o.IsPendingDestroy()) return;
  h.Add(std::string_view(o.name())).Add(o.position());
  for (const engine::SceneObject* child : o.children()) HashObjectTree(*child, h);
  h.Add(-1);  // the end of this object's children
}

void PruneOldRecordings(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".replay") files.push_back(entry.path());
  if (static_cast<int>(files.size()) <= Replay::KEEP) return;
  std::sort(files.begin(), files.end());  // names start with the date: oldest first
  for (size_t i = 0; i + Replay::KEEP < files.size(); ++i) std::filesystem::remove(files[i], ec);
}

}  // namespace

// ---- File ----

bool ReplayData::Save(const std::filesystem::path& file, std::string* error) const {
  json j;
  j["format"] = format;
  j["build"] = build;
  j["level"] = level;
  j["seed"] = std::to_string(seed);
  j["screen"] = {screenWidth, screenHeight};
  j["language"] = language;
  j["touch"] = touchSupported;
  j["debug"] = debugCommands;
  j["clock"] = clock;
  j["campaignSlot"] = campaignSlot;
  j["campaign"] = campaign;
  json frameList = json::array();
  // Runs of frames without input are stored as [microseconds, count].
  for (size_t i = 0; i < frames.size();) {
    const ReplayFrame& f = frames[i];
    if (f.events.empty()) {
      size_t n = 1;
      while (i + n < frames.size() && frames[i + n].events.empty() && frames[i + n].microseconds == f.microseconds) ++n;
      frameList.push_back({f.microseconds, n});
      i += n;
      continue;
    }
    json events = json::array();
    for (const ReplayEvent& e : f.events) {
      json ev = {static_cast<int>(e.kind), e.id, e.action, e.position.x, e.position.y};
      if (e.kind == ReplayEvent::WHEEL) ev.push_back(e.value);
      if (e.kind == ReplayEvent::KEY) ev.push_back(e.key);
      events.push_back(ev);
    }
    frameList.push_back({f.microseconds, events});
    ++i;
  }
  j["frames"] = frameList;
  j["stateHash"] = HashText(stateHash);
  j["physicsSteps"] = physicsSteps;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file);
  if (!out) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  out << j.dump() << "\n";
  return static_cast<bool>(out);
}

bool ReplayData::Load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
    return false;
  }
  try {
    json j = json::parse(in);
    format = j.at("format").get<int>();
    if (format != FORMAT) {
      if (error) *error = file.string() + ": replay format " + std::to_string(format) + ", this program reads format " +
                          std::to_string(FORMAT);
      return false;
    }
    build = j.at("build").get<std::string>();
    level = j.at("level").get<std::string>();
    seed = std::stoull(j.at("seed").get<std::string>());
    screenWidth = j.at("screen").at(0).get<int>();
    screenHeight = j.at("screen").at(1).get<int>();
    language = j.at("language").get<std::string>();
    touchSupported = j.at("touch").get<bool>();
    debugCommands = j.value("debug", false);
    clock = j.at("clock").get<std::string>();
    campaignSlot = j.at("campaignSlot").get<std::string>();
    campaign = j.at("campaign").get<std::string>();
    frames.clear();
    for (const json& entry : j.at("frames")) {
      const uint32_t micros = entry.at(0).get<uint32_t>();
      if (entry.at(1).is_number()) {
        const size_t n = entry.at(1).get<size_t>();
        for (size_t i = 0; i < n; ++i) frames.push_back({micros, {}});
        continue;
      }
      ReplayFrame f;
      f.microseconds = micros;
      for (const json& ev : entry.at(1)) {
        ReplayEvent e;
        e.kind = static_cast<ReplayEvent::Kind>(ev.at(0).get<int>());
        if (e.kind < ReplayEvent::MOUSE_MOVE || e.kind > ReplayEvent::KEY) throw std::runtime_error("unknown event kind");
        e.id = ev.at(1).get<int>();
        e.action = ev.at(2).get<int>();
        e.position = {ev.at(3).get<float>(), ev.at(4).get<float>()};
        if (e.kind == ReplayEvent::WHEEL) e.value = ev.at(5).get<float>();
        if (e.kind == ReplayEvent::KEY) e.key = ev.at(5).get<std::string>();
        f.events.push_back(std::move(e));
      }
      frames.push_back(std::move(f));
    }
    stateHash = ParseHash(j.at("stateHash").get<std::string>());
    physicsSteps = j.at("physicsSteps").get<uint64_t>();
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
  r.lastMicros = static_cast<uint32_t>(std::llround(clamped * 1e6));
  r.haveMicros = true;
  return r.lastMicros / 1e6;
}

void Replay::SetRecordingFolder(const std::filesystem::path& folder) { R().folder = folder; }
const std::filesystem::path& Replay::recordingFolder() { return R().folder; }

void Replay::BattleStarted(engine::World& world, const std::string& level) {
  EnsureSystem(world);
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
  random.Seed(d.seed);
  d.screenWidth = engine::Screen::width();
  d.screenHeight = engine::Screen::height();
  d.language = engine::Localization::CurrentLanguage() == engine::Language::Chinese ? "zh" : "en";
  d.touchSupported = Input::touchSupported();
  d.debugCommands = UserInterface::debugCommandsEnabled;
  d.clock = Hex(&world.clock(), sizeof(engine::Clock));
  // The progress the battle reads (every upgrade lookup loads the stored slot), not whatever
  // was in memory before the first lookup.
  CampaignData::Load();
  d.campaignSlot = CampaignData::GetSaveSlotFromIndex();
  d.campaign = CampaignData::ToJson();
  r.mouseKnown = false;
}

std::string Replay::StopRecording() {
  Recorder& r = R();
  if (!r.data) return "";
  std::unique_ptr<ReplayData> data = std::move(r.data);
  if (r.folder.empty() || data->frames.empty()) return "";
  if (!r.quantised)
    engine::Log::Warning("Replay: the frame times were not given through Replay::FrameTime; the replay may drift");
  const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::filesystem::path file = r.folder / (std::string(stamp) + "-" + data->level + ".replay");
  std::string error;
  if (!data->Save(file, &error)) {
    engine::Log::Warning("Replay: " + error);
    return "";
  }
  PruneOldRecordings(r.folder);
  engine::Log::Info("Replay written: " + file.string());
  return file.string();
}

bool Replay::IsRecording() { return R().data != nullptr; }
const ReplayData* Replay::Recording() { return R().data.get(); }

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
    h.Add(team->buildQueue.size());
    for (const Team::UnitBuildQueue& q : team->buildQueue) h.Add(static_cast<int>(q.type)).Add(q.timeRemaining);
    h.Add(team->unitSelected ? team->unitSelected->id : -1);
  }
  return h.value();
}

const std::string& Replay::BuildId() {
  static const std::string id = [] {
    engine::StateHash h;
    std::ifstream exe("/proc/self/exe", std::ios::binary);
    std::vector<char> buffer(1 << 16);
    while (exe) {
      exe.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      h.AddBytes(buffer.data(), static_cast<size_t>(exe.gcount()));
    }
    // The content decides as much as the code.
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(engine::ContentRoot(), ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (it->is_regular_file()) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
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
  CurrentPlayer() = this;
  Game::levelToLoad = data_.level;
  Input::SetTouchSupported(data_.touchSupported);
  UserInterface::debugCommandsEnabled = data_.debugCommands;
  // The campaign progress the battle was fought with (slot, difficulty, upgrades), into the
  // current store: the replay program runs on a store of its own.
  const std::string prefix = "campaign";
  if (data_.campaignSlot.size() > prefix.size() && data_.campaignSlot.compare(0, prefix.size(), prefix) == 0 &&
      data_.campaignSlot.find_first_not_of("0123456789", prefix.size()) == std::string::npos &&
      data_.campaignSlot.size() <= prefix.size() + 2)
    CampaignData::saveSlotIndex = std::stoi(data_.campaignSlot.substr(prefix.size()));
  if (!data_.campaign.empty() && data_.campaignSlot == CampaignData::GetSaveSlotFromIndex() &&
      data_.campaign != CampaignData::ToJson()) {
    engine::Store::Instance().SetString(data_.campaignSlot, data_.campaign);
    CampaignData::Load();
  }
}

void ReplayPlayer::Uninstall() {
  if (CurrentPlayer() == this) CurrentPlayer() = nullptr;
}

ReplayPlayer* ReplayPlayer::Current() { return CurrentPlayer(); }

double ReplayPlayer::NextFrameTime() const {
  if (started_ && next_ < data_.frames.size()) return data_.frames[next_].microseconds / 1e6;
  return Replay::FrameTime(1.0 / 60.0);
}

void ReplayPlayer::InjectFrame() {
  if (!started_ || next_ >= data_.frames.size()) return;
  for (const ReplayEvent& e : data_.frames[next_].events) Inject(e);
  ++next_;
}

void ReplayPlayer::Begin(engine::World& world) {
  started_ = true;
  next_ = 0;
  Input::Reset();
  engine::Random::Engine().Seed(data_.seed);
  if (otherBuild_ || !Unhex(data_.clock, &world.clock(), sizeof(engine::Clock)))
    engine::Log::Warning("Replay: the battle clock cannot be restored; the replay starts from this clock");
}

void ReplayPlayer::FrameEnded(engine::World& world) {
  lastHash_ = Replay::BattleStateHash(world);
  lastSteps_ = world.clock().physicsStepCount();
}

bool ReplayPlayer::Verify(std::string* message) const {
  const bool same = lastHash_ == data_.stateHash && next_ == data_.frames.size();
  if (message) {
    std::ostringstream m;
    if (same) {
      m << "replay matches: " << next_ << " frames, " << lastSteps_ << " physics steps, state hash "
        << HashText(lastHash_);
    } else {
      m << "replay DIFFERS from the recording: after " << next_ << " of " << data_.frames.size()
        << " frames the state hash is " << HashText(lastHash_) << " at step " << lastSteps_ << ", recorded "
        << HashText(data_.stateHash) << " at step " << data_.physicsSteps;
      if (otherBuild_) m << " (the replay was recorded by another build)";
    }
    *message = m.str();
  }
  return same;
}

}  // namespace veloria
