// The loading overlay every scene change goes through: it covers the screen, the next scene
// is loaded behind it, and the switch comes after a minimum time, so a quick load never
// flickers and two buttons pressed at once load only the first target. The overlay and the
// load's routine live on one object kept across scenes, so no screen that hides or removes
// itself can stall the loads after it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Scenes.h"

namespace engine {
class TemplateRegistry;
}

namespace veloria {

class LoadingScreen : public engine::Component, public engine::SingleInstance<LoadingScreen> {
 public:
  // The scene that was active when the last load began.
  static inline std::string previousLevel;
  // The load in progress, or none.
  static inline std::shared_ptr<engine::SceneLoad> loadingAsyncOperation;
  // Unscaled seconds when it began.
  static inline double timeStartedLoading = 0;
  // The overlay is held by a screen until that screen hides it.
  static inline bool isManualMode = false;

  // The visible part (dim layer and its words), shown and hidden; this object stays active.
  engine::SceneObject* overlay = nullptr;

  static void RegisterTemplate(engine::TemplateRegistry& templates);

  // Loads `levelName` behind the overlay and switches after `minimumLoadingTime` unscaled
  // seconds. The overlay is always shown. A request while a load runs is dropped; a scene
  // that does not exist is logged and the current one stays.
  static void LoadLevel(const std::string& levelName, bool shouldShowLoadingImage, float minimumLoadingTime);
  // Makes the overlay if needed (kept across scenes) and shows it.
  static void Init();
  // A screen holds the overlay until it calls HideLoadingScreen (the shop, while it fills).
  static void ShowLoadingScreen();
  static void HideLoadingScreen();
  // Whether a load is in progress.
  static bool IsLoading();
  // Whether the overlay shows now.
  static bool IsShown();

  void OnFrame() override;
  void OnLateFrame() override;

 private:
  void SetShown(bool shown);
};

}  // namespace veloria
