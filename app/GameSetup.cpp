#include "app/GameSetup.h"

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "app/script/ScriptPlayer.h"
#include "app/script/ScriptRenderHooks.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "game/controls/Replay.h"
#include "game/controls/UserInterface.h"
#include "game/levels/tournament/TournamentRound.h"
#include "game/services/LanguageManager.h"
#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostBridge.h"
#include "engine/host/RemoteSettings.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/DataDir.h"
#include "engine/store/SqliteStore.h"
#include "engine/text/Language.h"
#include "engine/text/Localization.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/AchievementPopup.h"
#include "game/services/ClientIdeMessage.h"
#include "game/screens/StartPanel.h"
#include "game/services/GameStartup.h"
#include "game/services/KerolanAnalytics.h"
#include "game/services/RemoteTuningVariables.h"
#include "game/battle/Game.h"
#include "game/services/SoundBridge.h"
#include "game/progress/SoundSettingsData.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundManager.h"

namespace veloria::app {
namespace {
std::unique_ptr<ScriptPlayer> script;
}  // namespace

bool SetUpServices(const Options& options, std::string& error, bool openStore) {
  if (!options.dataDir.empty()) engine::SetDataDirOverride(std::filesystem::path(options.dataDir));
  if (openStore) engine::Store::SetInstance(engine::OpenGameStore(engine::DataDir()));
  engine::RemoteSettings::SetInstance(std::make_unique<engine::DesktopRemoteSettings>(
      engine::DataDir() / engine::DesktopRemoteSettings::FILE_NAME));
  engine::RemoteSettings::Instance().Fetch();
  try {
    engine::Localization::Load();
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  LanguageManager::SetLanguageOverride(LanguageManager::LanguageFromOption(options.language));

  UserInterface::debugCommandsEnabled = options.debug;
  KerolanAnalytics::writeToDebugLog = options.debug;
  // Every battle is recorded (seed and the player's input per frame) next to the store.
  Replay::SetRecordingFolder(engine::DataDir() / "replays");

  if (!options.script.empty()) {
    script = std::make_unique<ScriptPlayer>();
    if (!script->Load(options.script)) {
      error = script->failureMessage();
      return false;
    }
  }
  return true;
}

std::string TearDownServices() {
  script.reset();
  engine::AudioDevice::Instance().Reset();
  engine::Store& store = engine::Store::Instance();
  if (store.Save() && !store.HasPendingChanges()) return "";
  const std::string why = store.SavesOffReason();
  return "the progress of this run was NOT saved (" + (why.empty() ? std::string("the store could not be written") : why) +
         ")";
}

void TellPlayer(const std::string& message, bool window) {
  std::fprintf(stderr, "veloria: %s\n", message.c_str());
  if (window) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Veloria", message.c_str(), nullptr);
}

bool SetUpWorld(engine::World& world, engine::RenderSystem& render, const Options& options, std::string& error) {
  engine::UiSystem::ConnectRenderer(world, render);
  // The interface language is chosen once and re-applied after every scene load.
  world.CreateObject("LanguageManager").AddComponent<LanguageManager>().object().MarkPersistent();
  // The host's receiver is up before any screen asks the host for something.
  world.CreateObject("AndroidObject").AddComponent<ClientIdeMessage>();
  world.CreateObject("RemoteTuningVariables").AddComponent<RemoteTuningVariables>();
  // The advert test group is drawn on the first run of an installation and kept.
  ABTestGroup::IsInAdTestGroup();
  // Sound: the real device in a window; the silent backend (same voice logic) headless.
  if (options.headless)
    engine::AudioDevice::Instance().UseSilent();
  else
    engine::Log::Info("audio: " + engine::AudioDevice::Instance().OpenSdl());
  // The stored sound switches hold from the first frame, not only once a menu opens.
  SoundSettingsData::ApplyToMixer(0);
  engine::Log::Info("audio: mixer snapshot " + engine::AudioDevice::Instance().mixer().currentSnapshot());
  engine::ClipLibrary::Global().StartMusicRendering();
  engine::SoundManager::RegisterTemplate(engine::TemplateRegistry::Global());
  engine::SoundManager::Init();
  ConnectSounds();
  try {
    RegisterGame();
  } catch (const std::exception& e) {
    error = e.what();  // invalid content: the message names the file and the field
    return false;
  }
  // The achievement banner exists before the first scene: one made in the middle of a battle
  // would shift the ids of everything made after it, and a replay of that battle (whose store
  // may or may not hold the achievement already) would no longer match.
  world.Instantiate(AchievementPopup::RESOURCE);
  return true;
}

std::string StartScene(const Options& options) {
  if (!options.scene.empty()) return options.scene;
  if (options.tournamentRound > 0) {
    TournamentRoundReport round;
    if (PrepareTournamentRound(options.tournamentRound, options.seed ? *options.seed : engine::ClockSeed(),
                               options.difficulty, round)) {
      engine::Log::Info("Tournament round " + std::to_string(options.tournamentRound) + " (" + round.roundName +
                        ") on " + round.levelName + " against " + round.opponentName);
      return "Game";
    }
    engine::Log::Error("--tournament-round: " + round.error);
  }
  if (!options.level.empty()) {
    Game::levelToLoad = options.level;
    return "Game";
  }
  return StartPanel::SCENE;
}

bool CheckStartNames(const Options& options, std::string& error) {
  auto list = [](const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
  };
  if (!options.level.empty() && !engine::TemplateRegistry::Global().Find("Levels/" + options.level)) {
    std::vector<std::string> names;
    for (const engine::Template* t : engine::TemplateRegistry::Global().ListFolder("Levels"))
      names.push_back(t->path.substr(std::string("Levels/").size()));
    error = "unknown level \"" + options.level + "\"; the levels are: " + list(names);
    return false;
  }
  if (!options.scene.empty() && !engine::SceneRegistry::Global().Has(options.scene)) {
    error = "unknown scene \"" + options.scene + "\"; the scenes are: " + list(engine::SceneRegistry::Global().Names());
    return false;
  }
  return true;
}

void AttachDevice(engine::RenderDevice& device, engine::RenderSystem& render) {
  engine::Input::InitFromSdl();
  engine::Screen::SetSize(device.width(), device.height());
  if (script) ConnectScriptPlayer(*script, device, render);
}

FrameResult BeforeFrame(engine::World& world) {
  // Answers from the host arrive between frames, never inside a component's hook.
  engine::HostBridge::Instance().DeliverMessages();
  if (auto* desktop = dynamic_cast<engine::DesktopHost*>(&engine::HostBridge::Instance()); desktop && desktop->quitRequested())
    return {true, 0};
  if (!script) return {};
  ScriptPlayer::Status status = script->Frame();
  if (status == ScriptPlayer::Status::FAILED) {
    std::fprintf(stderr, "veloria: script failed: %s\n", script->failureMessage().c_str());
    return {true, 1};
  }
  if (status == ScriptPlayer::Status::FINISHED) return {true, 0};
  return {};
}

FrameResult AfterRender(engine::World& world, engine::RenderDevice& device) {
  if (!script) return {};
  script->AfterRender();
  if (script->status() == ScriptPlayer::Status::FAILED) {
    std::fprintf(stderr, "veloria: script failed: %s\n", script->failureMessage().c_str());
    return {true, 1};
  }
  return {};
}

// Drawing every frame of a headless walk at the window's size cost more than playing it: the
// walks were the slowest part of the test suite, most of all under the sanitizers. Every
// frame of a walk is still collected as if drawn (figures posed, the camera fitted to the
// window, the interface laid out), so it plays exactly what a drawn game plays; but only the
// frames its screenshots take, and one in SCRIPT_DRAW_EVERY between them, are rasterised.
ScriptedDrawing ScriptedFrameDrawing(engine::World& world) {
  constexpr uint64_t SCRIPT_DRAW_EVERY = 6;
  if (!script) return ScriptedDrawing::NONE;
  if (script->WantsFrameDrawn() || world.clock().frameCount() % SCRIPT_DRAW_EVERY == 0) return ScriptedDrawing::DRAW;
  return ScriptedDrawing::COLLECT;
}

}  // namespace veloria::app
