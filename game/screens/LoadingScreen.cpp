#include "game/screens/LoadingScreen.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardScope.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/Services.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

using namespace screens;

void LoadingScreen::RegisterTemplate(engine::TemplateRegistry& templates) {
  templates.Register("LoadingScreen", [](engine::SceneObject& root) {
    // In front of every screen.
    root.AddComponent<engine::Canvas>().sortOrder = 1000;
    auto& screen = root.AddComponent<LoadingScreen>();
    SceneObject& overlay = Stretched(root, "Overlay");
    // Takes every tap and key while a load runs, so nothing behind it starts a second one.
    Picture(overlay, nullptr, {0.05f, 0.04f, 0.04f, 0.92f});
    overlay.AddComponent<engine::KeyboardScope>();
    SceneObject& words = Node(overlay, "Text", {0.5f, 0.5f}, {0, 0}, {900, 120});
    Label(words, fonts::HEADING, engine::TextAlign::CENTRE, colors::GOLD_TEXT).SetTerm("menu_loading");
    for (int i = 0; i < 3; ++i) {
      SceneObject& dot = Node(overlay, "Dot" + std::to_string(i), {0.5f, 0.5f}, {-50.0f + 50 * i, -100}, {26, 26});
      Picture(dot, Disc(colors::GOLD_TEXT, colors::PANEL_EDGE, 2)).raycastTarget = false;
    }
    overlay.SetActive(false);
    screen.overlay = &overlay;
  });
}

void LoadingScreen::Init() {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return;
  if (!instance) {
    engine::SceneObject* object = world->templates().Find("LoadingScreen") ? world->Instantiate("LoadingScreen") : nullptr;
    if (!object) {
      engine::Log::Error("the loading screen template is not registered");
      return;
    }
    object->SetName("LoadingScreen");
    object->MarkPersistent();
    // A load left over from another world (tests make many) is not this one's.
    loadingAsyncOperation.reset();
    isManualMode = false;
    instance = object->GetComponent<LoadingScreen>();
    if (instance) instance->ClaimInstance(instance);
  }
  if (instance) instance->SetShown(true);
}

void LoadingScreen::LoadLevel(const std::string& levelName, bool, float minimumLoadingTime) {
  // The overlay always shows, whatever the caller asked for.
  Services::Get().AdLoad();
  isManualMode = false;
  if (IsLoading()) {
    engine::Log::Info("loading screen: \"" + levelName + "\" dropped, \"" + loadingAsyncOperation->name +
                      "\" is loading");
    return;
  }
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return;
  if (!world->scenes().Has(levelName)) {
    // A screen still being built elsewhere: say so and stay where we are.
    engine::Log::Error("no scene named \"" + levelName + "\"");
    return;
  }
  previousLevel = world->activeSceneName();
  Init();
  if (!instance) return;
  auto load = world->LoadSceneInBackground(levelName);
  load->allowActivation = false;
  loadingAsyncOperation = load;
  timeStartedLoading = world->clock().unscaledTime();
  const double minimum = minimumLoadingTime;
  instance->StartRoutine(
      [load, minimum] {
        engine::Clock& clock = engine::Clock::Current();
        const bool timeUp = clock.unscaledTime() - timeStartedLoading > minimum - 1e-9;
        if (timeUp && !load->isDone) {
          load->allowActivation = true;
          Services::Get().AdLoadEnd();
        }
        if (load->isDone && timeUp) {
          clock.SetTimeScale(1);
          return true;
        }
        return false;
      },
      true);
}

void LoadingScreen::ShowLoadingScreen() {
  Init();
  isManualMode = true;
  if (instance) instance->SetShown(true);
}

void LoadingScreen::HideLoadingScreen() {
  if (isManualMode && instance) instance->SetShown(false);
  isManualMode = false;
}

bool LoadingScreen::IsLoading() { return loadingAsyncOperation && !loadingAsyncOperation->isDone && instance; }

bool LoadingScreen::IsShown() { return instance && instance->overlay && instance->overlay->activeSelf(); }

void LoadingScreen::SetShown(bool shown) {
  if (overlay && overlay->activeSelf() != shown) overlay->SetActive(shown);
}

void LoadingScreen::OnFrame() {
  if (!overlay || !overlay->activeSelf()) return;
  // The dots pulse one after another: the game is not frozen, it is loading.
  const double t = world().clock().unscaledTime();
  for (int i = 0; i < 3; ++i)
    if (auto* dot = overlay->FindChild("Dot" + std::to_string(i)))
      if (auto* image = dot->GetComponent<engine::Image>())
        image->color.a = 0.35f + 0.65f * static_cast<float>(0.5 + 0.5 * std::sin(t * 6 - i * 0.9));
}

void LoadingScreen::OnLateFrame() {
  if (isManualMode) return;
  if (IsLoading()) {
    world().clock().SetTimeScale(1);
  } else {
    SetShown(false);
  }
}

}  // namespace veloria
