// The "Achievements" screen: every achievement as a card with its medal, title and what it
// asks for, ticked once unlocked, in pages of a grid; back (or Escape) returns to the main menu.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace veloria {

class AchievementCard : public engine::Component {
 public:
  engine::Text* title = nullptr;
  engine::Text* description = nullptr;
  engine::Image* image = nullptr;
  engine::SceneObject* check = nullptr;
  std::string achievement;  // its enum name
};

class AchievementsMenu : public engine::Component {
 public:
  static inline const char* SCENE = "Achievements";
  static constexpr int CARDS_PER_PAGE = 21;  // three columns of seven

  std::vector<AchievementCard*> cards;  // in enum order
  std::vector<engine::SceneObject*> pages;
  engine::Text* progress = nullptr;
  engine::Text* pageLabel = nullptr;

  static void Build(engine::World& world);
  void MainMenuButton();
  void ShowPage(int page);
  int page() const { return page_; }

  void OnStart() override;

 private:
  void Fill();
  int page_ = 0;
};

}  // namespace veloria
