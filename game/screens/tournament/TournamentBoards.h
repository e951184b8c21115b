// The small parts of the tournament boards: the wait timer with its bar and gem price, the
// result screen of a finished tournament, the gem that marks the difficulty played and the
// winner's summary.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Image;
class Text;
class Button;
}  // namespace engine

namespace veloria {

class TournamentWaitTimer : public engine::Component {
 public:
  engine::Text* hoursText = nullptr;
  engine::Text* minutesText = nullptr;
  engine::Text* gemsToSkipText = nullptr;
  engine::SceneObject* waitBoard = nullptr;
  engine::SceneObject* readyToStartBoard = nullptr;
  engine::SceneObject* barTransform = nullptr;

  void Refresh();
  void OnEnable() override { Refresh(); }
  void OnFrame() override { Refresh(); }
};

class TournamentWinLossScreen : public engine::Component {
 public:
  engine::SceneObject* winScreen = nullptr;
  engine::SceneObject* lossScreen = nullptr;
  engine::Text* gemsToContinueText = nullptr;
  // Continuing after a loss needs a reward video, which the desktop does not have.
  engine::SceneObject* continueButton = nullptr;
  engine::Text* lostInText = nullptr;
  int gemCostToContinue = 100;

  // Leaves the result of a won tournament for the wait.
  void Collect();
  void GiveUp();
  void ContinueAfterLosing();

  void OnEnable() override;
  void OnFrame() override;

 private:
  bool shownThisFrame_ = false;
};

class TournamentGemSelector : public engine::Component {
 public:
  engine::SceneObject* normalGem = nullptr;
  engine::SceneObject* hardGem = nullptr;
  engine::SceneObject* insaneGem = nullptr;
  void OnEnable() override;
};

class TournamentWinInfo : public engine::Component {
 public:
  engine::Text* difficulty = nullptr;
  engine::Text* avatar = nullptr;
  engine::Text* crownsTotal = nullptr;
  void OnEnable() override;
};

// The crowns won on each difficulty, and the avatars they have opened.
class TournamentTrophyRoom : public engine::Component {
 public:
  std::array<engine::Image*, 3> crowns{};
  std::array<engine::Text*, 3> counts{};
  std::vector<std::pair<std::string, engine::Image*>> avatars;
  void OnEnable() override;
};

}  // namespace veloria
