#include "app/GameSetup.h"

#include <exception>
#include <filesystem>

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/DataDir.h"
#include "engine/store/SqliteStore.h"
#include "engine/host/HostBridge.h"
#include "engine/host/RemoteSettings.h"
#include "engine/text/Language.h"
#include "engine/text/Localization.h"

namespace veloria::app {

bool SetUpServices(const Options& options, std::string& error) {
  if (!options.dataDir.empty()) engine::SetDataDirOverride(std::filesystem::path(options.dataDir));
  engine::Store::SetInstance(engine::OpenGameStore(engine::DataDir()));
  engine::RemoteSettings::SetInstance(std::make_unique<engine::DesktopRemoteSettings>(
      engine::DataDir() / engine::DesktopRemoteSettings::FILE_NAME));
  engine::RemoteSettings::Instance().Fetch();
  try {
    engine::Localization::Load();
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  engine::Localization::SetCurrentLanguage(engine::LanguageFromLocale());
  if (options.language == "zh")
    engine::Localization::SetCurrentLanguage(engine::Language::Chinese);
  else if (options.language == "en")
    engine::Localization::SetCurrentLanguage(engine::Language::English);
  return true;
}

void TearDownServices() { engine::Store::Instance().Save(); }

void SetUpWorld(engine::World& world, engine::RenderSystem& render, const Options& options) {}

std::string StartScene(const Options& options) { return options.scene; }

FrameResult BeforeFrame(engine::World& world) {
  // Answers from the host arrive between frames, never inside a component's hook.
  engine::HostBridge::Instance().DeliverMessages();
  return {};
}
FrameResult AfterRender(engine::World& world, engine::RenderDevice& device) { return {}; }
bool NeedsRender(engine::World& world) { return false; }

}  // namespace veloria::app
