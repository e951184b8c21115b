// A tournament level that hands both armies gold at set times of its reinforcement clock and
// announces each gift in the message box: a battle of big armies rather than of mining.
#pragma once

#include <string>
#include <vector>

#include "game/levels/tournament/TournamentLevel.h"

namespace veloria {

class SuperDeathMatchLevel : public TournamentLevel {
 public:
  struct GoldGift {
    int friendlyAmount = 0;
    int enemyAmount = 0;
    int time = 0;  // seconds on the level's spawn-group clock
    std::string message, messageCh;
    bool hasGifted = false;
  };
  static constexpr double MESSAGE_SECONDS = 5;

  std::vector<GoldGift> goldGifts;

  void OnFrame() override;

 private:
  uint64_t hideTimer_ = 0;
};

}  // namespace veloria
