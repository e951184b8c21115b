// The in-game notice of a newly unlocked achievement: a banner at the top of the screen that
// shows one achievement for 7 seconds of real time, then the next one queued. One banner lives
// for the whole run, over every scene (and keeps counting while the game is paused).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace veloria {

class AchievementPopup : public engine::Component {
 public:
  static inline AchievementPopup* instance = nullptr;
  // Names waiting to be shown, oldest first.
  static inline std::vector<std::string> achievementsToShow;
  static constexpr double SHOW_SECONDS = 7;
  static inline const std::string RESOURCE = "AchievementPopup";

  // Set by the template.
  engine::SceneObject* banner = nullptr;
  engine::Text* title = nullptr;
  engine::Text* description = nullptr;
  engine::Image* picture = nullptr;

  // Queues a notice (once per name while it waits) and shows it when the banner is free.
  static void AddShowAchievement(const std::string& name);
  // The template "AchievementPopup".
  static void RegisterTemplate();

  bool IsShowing() const;
  // The name on the banner now; empty when none is shown.
  const std::string& shownName() const { return shown_; }

  void OnCreate() override;
  void OnDestroy() override;

  // Tests: an empty queue and no banner, as at the start of the program.
  static void ResetStaticState();

 private:
  static void TryShow();
  void ShowNext();
  void Finish();
  bool owner_ = false;
  std::string shown_;
};

}  // namespace veloria
