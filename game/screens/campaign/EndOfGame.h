// The end of the campaign: the difficulty, the time the campaign took (and the whole play time
// of a slot that tracks it), the one-time gem bonus of the difficulty, and the ways home.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace veloria {

class EndOfGame : public engine::Component {
 public:
  engine::Text* timeToFinish = nullptr;
  engine::Text* totalTimeToFinish = nullptr;
  engine::Text* difficlty = nullptr;
  // The gem counter the bonus flies into; it starts at the balance before the bonus.
  engine::Text* gemsCount = nullptr;
  // Shown when the slot tracks the whole play time ("DoesHaveTotalPlayTime").
  engine::SceneObject* totalPlayTime = nullptr;

  // Minutes and seconds, each with a leading 0 up to 9 (minutes are not capped).
  static std::string FormatTime(double seconds);

  void OnStart() override;
  void OnFrame() override;
  void BackToMainMenu();
  void BackToMap();
};

// The gem bonus for finishing the campaign on a difficulty: paid once per difficulty, the
// moment the screen starts; only its fly-in waits.
class EndOfGameGemsReward : public engine::Component {
 public:
  static constexpr double FLY_IN_DELAY = 1.5;
  static int Amount(int difficulty);
  static std::string StoreKey(int difficulty) { return "FinishedCampaignGemReward" + std::to_string(difficulty); }

  void OnStart() override;

 private:
  int before_ = 0, after_ = 0;
};

}  // namespace veloria
