// The tournament ladder: the bracket as 31 cards (the champion's place in the middle, the first
// round at both edges), showing only the rounds the player has reached, playing the story of the
// round just won, keeping the player's match in view, and starting the next battle.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/progress/TournamentData.h"

namespace engine {
class Image;
class RectTransform;
class ScrollView;
class Text;
}  // namespace engine

namespace veloria {

class TournamentCard;
class TournamentMenu;

class TournamentLadder : public engine::Component {
 public:
  static constexpr int CARD_COUNT = 31;

  engine::Text* levelTitle = nullptr;
  engine::Text* levelDescription = nullptr;
  engine::Text* opponentName = nullptr;
  engine::Image* opponentProfileImage = nullptr;
  engine::Text* continueText = nullptr;
  engine::Text* roundText = nullptr;
  engine::ScrollView* scrollRect = nullptr;
  engine::RectTransform* gameLadderTransform = nullptr;
  engine::RectTransform* boundingBoxOfLadder = nullptr;
  TournamentMenu* tournamentMenu = nullptr;
  // Card 0 the champion, 1-2 the final, 3-6, 7-14, 15-30 the first round, each list in its
  // stored order.
  std::vector<TournamentCard*> cards;

  TournamentCard* playerCard = nullptr;
  TournamentCard* opponentCard = nullptr;
  TournamentCard* winnerCard = nullptr;
  TournamentCard* previousRoundCard = nullptr;
  TournamentCard* previousRoundOpponentCard = nullptr;
  double lastDragTime = -100;
  double timeSinceScreenOpened = 0;
  bool isDragging = false;

  // Where card i of the bracket sits in the ladder (its content's centre is the origin).
  static engine::Vec2 CardPosition(int index);
  // The size of the whole ladder.
  static engine::Vec2 LadderSize();

  void FillTournamentLadder();
  void MoveScreenToPlayer(float rate);
  void PlayNextRound();
  void ContinueIfTournamentFinished();
  // The continue button: the next round, or the crown once the tournament is won.
  void Continue();
  void OnBeginDrag();
  void OnEndDrag();
  void OnDrag();

  void OnEnable() override;
  void OnFrame() override;

 private:
  void AnimatePreviousRound();
  void AnimateCurrentRound();
  double SinceOpened() const;
};

}  // namespace veloria
