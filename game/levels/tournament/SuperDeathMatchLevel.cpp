#include "game/levels/tournament/SuperDeathMatchLevel.h"

#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/Services.h"

namespace veloria {

void SuperDeathMatchLevel::OnFrame() {
  TournamentLevel::OnFrame();
  Game* game = Game::instance;
  if (!game || !game->friendlyTeam || !game->enemyTeam || game->winningTeam) return;
  for (size_t i = 0; i < goldGifts.size(); ++i) {
    GoldGift& gift = goldGifts[i];
    if (gift.hasGifted || !(static_cast<float>(gift.time) < spawnGroupTimer)) continue;
    game->friendlyTeam->gold += gift.friendlyAmount;
    game->enemyTeam->gold += gift.enemyAmount;
    gift.hasGifted = true;
    // A term of its own per gift, so two gifts in a row both show and a language change
    // follows the message while it is up.
    ShowTutorialMessage(Services::BilingualTerm("tournament_gold_gift_" + std::to_string(i), gift.message,
                                                gift.messageCh));
    CancelTimer(hideTimer_);
    hideTimer_ = Invoke(MESSAGE_SECONDS, [this] { HideTutorialMessage(); });
  }
}

}  // namespace veloria
