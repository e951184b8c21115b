// The tournament scene's menu: it shows the one board the tournament's state calls for (start,
// wait, resume, the ladder, the result), the crown counts, the avatar choice and the trophy room,
// and leads to the shop, the achievements and back to the main menu.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace veloria {

class TournamentMenu : public engine::Component {
 public:
  static inline const char* SCENE = "Tournament";

  engine::SceneObject* tournamentBoard = nullptr;
  engine::SceneObject* tournamentScreen = nullptr;  // the ladder
  engine::SceneObject* timerScreen = nullptr;
  engine::SceneObject* resumeScreen = nullptr;
  engine::SceneObject* startScreen = nullptr;
  engine::SceneObject* mainCanvas = nullptr;
  engine::SceneObject* winLossCanvas = nullptr;
  engine::SceneObject* avatarSelection = nullptr;
  engine::SceneObject* backButton = nullptr;
  engine::SceneObject* topRightMenu = nullptr;
  engine::SceneObject* trophyRoom = nullptr;
  engine::Text* crownsText = nullptr;
  engine::Text* normalCrowns = nullptr;
  engine::Text* hardCrowns = nullptr;
  engine::Text* insaneCrowns = nullptr;
  // What the last action told the player (a skipped wait, gems that do not reach).
  engine::Text* notice = nullptr;
  // The resume board's line: the difficulty and the round the tournament stands at.
  engine::Text* resumeText = nullptr;

  static void Build(engine::World& world);

  void ShowRelevantScreen();
  void HideScreens();
  void StartTournament(int difficulty);
  // The resume board's button: on to the ladder.
  void ShowLadder();
  // Pays the wait's gem price (the desktop has no reward videos).
  void SkipTimer();
  void ShowTrophyRoom();
  void HideTrophyRoom();
  void ShowAvatarSelection();
  void HideAvatarSelection();
  void OpenAchievements();
  void OpenShop();
  void Back();

  void OnStart() override;
  void OnFrame() override;

 private:
  void UpdateCrowns();
  void Say(const std::string& english, const std::string& chinese);
};

}  // namespace veloria
