/*
 * Draws the tournament tree as a two-sided bracket and carries the player from the last result to
 * the next match. Opening the screen loads the data, fills the cards, and then plays a timed
 * sequence: the previous pair's outcome first, then the move to the current pair and its
 * highlight. After that the view follows the player except around a drag. Continue either finishes
 * a won tournament or prepares the next battle. The tree's list 0 is the champion, list k holds
 * 2^k entrants, and `tier` is the list being played, so it falls as the player advances.
 */
#include "game/screens/tournament/TournamentLadder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/ai/personality/Personality.h"
#include "game/battle/Game.h"
#include "game/battle/hooks/Services.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/progress/CampaignData.h"
#include "game/screens/tournament/TournamentCard.h"
#include "game/screens/tournament/TournamentPortraits.h"
#include "game/services/AdShow.h"

namespace veloria {

namespace {

using TD = TournamentData;

constexpr float COLUMN = 215;  // between the bracket's levels
constexpr float ROW = 196;     // between two first-round cards
constexpr float MARGIN = 110;

bool Chinese() { return Services::Get().IsChinese(); }

// The first card of bracket list k.
int FirstCardOf(int k) { return (1 << k) - 1; }

}  // namespace

// Four columns on each side and eight rows, plus margins: 8 * 215 + 150 + 220 = 2090 wide and 8 *
// 196 + 220 = 1788 high.
engine::Vec2 TournamentLadder::LadderSize() {
  return {8 * COLUMN + TournamentCard::SIZE.x + 2 * MARGIN, 8 * ROW + 2 * MARGIN};
}

// Index 0 is the champion in the centre. Index 9 falls in list 3, which starts at 7, so i = 2 of 4
// on the left: x = -3 * 215 = -645 and y = (1.5 - 2) * 392 = -196.
engine::Vec2 TournamentLadder::CardPosition(int index) {
  if (index <= 0) return {0, 0};
  int k = 1;
  while (FirstCardOf(k + 1) <= index) ++k;
  const int i = index - FirstCardOf(k);
  const int perSide = 1 << (k - 1);
  // The first half of a list stands left of the champion, the second half right; each card sits
  // level with the middle of the pair below it that it came from.
  const bool left = i < perSide;
  const int row = left ? i : i - perSide;
  // An integer division that is exact for lists 1 to 4; a deeper list would give 0 and stack its
  // cards on one line.
  const float spacing = ROW * static_cast<float>(8 / perSide);
  const float y = (static_cast<float>(perSide - 1) / 2 - static_cast<float>(row)) * spacing;
  return {(left ? -1.0f : 1.0f) * COLUMN * static_cast<float>(k), y};
}

double TournamentLadder::SinceOpened() const { return engine::Clock::Real() - timeSinceScreenOpened; }

void TournamentLadder::OnEnable() {
  TD::Load();
  FillTournamentLadder();
  CampaignData::SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
  CampaignData::Load();
  // The delays match the view's timing: the old pair is judged at 0.5 s, the view leaves it at 3
  // s, and the new pair lights up at 3.2 s. Each callback checks that the screen is still active,
  // as it may have been closed meanwhile.
  Invoke(3.2, [this] { if (object().activeInHierarchy()) AnimateCurrentRound(); }, true);
  Invoke(0.5, [this] { if (object().activeInHierarchy()) AnimatePreviousRound(); }, true);
  // Must be set before MoveScreenToPlayer, which picks its target by the time since opening.
  timeSinceScreenOpened = engine::Clock::Real();
  isDragging = false;
  // A drag long past, so the view is free to follow the player from the start.
  lastDragTime = -100;
  MoveScreenToPlayer(1);
  if (roundText) roundText->SetText(Chinese() ? TD::GetTournamentRoundCh() : TD::GetTournamentRound());
  if (continueText) {
    const bool won = TD::HasWonTournament();
    continueText->SetText(won ? (Chinese() ? "领取皇冠" : "Receive Crown") : (Chinese() ? "下一轮比赛" : "Play Next Round"));
  }
}

void TournamentLadder::FillTournamentLadder() {
  // Cleared first because the loop keeps the first match for each of these and would otherwise
  // hold on to cards of an earlier fill.
  playerCard = opponentCard = previousRoundCard = previousRoundOpponentCard = nullptr;
  winnerCard = cards.empty() ? nullptr : cards[0];
  const TD::Entrant* opponent = TD::GetOpponent(0);
  const TD::Entrant* previousOpponent = TD::GetOpponent(1);
  // In the opening round `tier` is NUM_ROUNDS - 1 and nobody has just advanced, so the reveal is
  // skipped.
  const bool firstRound = TD::NUM_ROUNDS == TD::tier + 1;
  size_t i = 0;
  for (int j = 0; j < static_cast<int>(TD::tournamentTree.size()); ++j) {
    // The lists are laid end to end over `cards`, in the same order CardPosition assumes. Cards
    // beyond the tree are left untouched, and entrants beyond the cards are dropped.
    for (const std::string& t : TD::tournamentTree[static_cast<size_t>(j)]) {
      if (i >= cards.size()) break;
      TournamentCard& card = *cards[i++];
      card.Clear();
      card.profileImage->object().SetActive(true);
      card.star->SetActive(false);
      if (j < TD::tier) {
        // A round still ahead: nobody is shown there yet.
        card.nameText->SetText("");
        card.profileImage->SetEnabled(false);
        continue;
      }
      const bool isPlayer = t == TD::PLAYER;
      const TD::Entrant* entrant = TD::GetEntrant(t);
      std::string name = entrant ? (Chinese() && !entrant->nameCh.empty() ? entrant->nameCh : entrant->name) : "";
      if (isPlayer && name.empty()) name = Chinese() ? "你" : "You";
      card.nameText->SetText(name);
      engine::SpriteRef portrait = tournament::EntrantSprite(t, TD::avatar);
      // Lists ahead of `tier` were skipped above, so walking outwards the first match is the
      // opponent's card in the round being played, not in an earlier one.
      if (opponent && t == opponent->type && !opponentCard) {
        opponentCard = &card;
        if (!firstRound) card.SetTrigger("ToBeRevealed");
      }
      if (isPlayer && !playerCard) {
        playerCard = &card;
        if (!firstRound) card.SetTrigger("ToBeRevealed");
        card.star->SetActive(true);
      }
      // The nearest match outside the current list is the card from the round just played.
      if (previousOpponent && t == previousOpponent->type && j > TD::tier && !previousRoundOpponentCard)
        previousRoundOpponentCard = &card;
      if (isPlayer && j > TD::tier && !previousRoundCard) previousRoundCard = &card;
      if (j > TD::tier && TD::tier > 0) {
        const auto& current = TD::tournamentTree[static_cast<size_t>(TD::tier)];
        // Someone who stands in an earlier round but not in the current list has been knocked out.
        // At tier 0 nobody is marked this way.
        if (std::find(current.begin(), current.end(), t) == current.end()) card.SetTrigger("AlreadyEliminated");
      }
      if (portrait) {
        card.profileImage->sprite = portrait;
        card.profileImage->SetEnabled(true);
        auto* rt = card.profileImage->object().GetComponent<engine::RectTransform>();
        // The player's portrait is a tenth larger and sits 3.2 higher. The height is set outright,
        // not added, so filling again does not push it further; -62 repeats the value in
        // TournamentCard::Build.
        rt->SetAnchoredPosition({rt->anchoredPosition().x, isPlayer ? -62 + 3.2f : -62.0f});
        card.profileImage->object().SetLocalScale(isPlayer ? 1.1f : 1.0f);
      }
    }
  }
  // Without an opponent the level and opponent fields keep what they last showed.
  if (!opponent) return;
  if (const TD::LevelData* level = TD::GetLevelToLoad()) {
    if (levelTitle) levelTitle->SetText(Chinese() ? level->levelTitleCh : level->levelTitle);
    if (levelDescription) levelDescription->SetText(Chinese() ? level->levelDescriptionCh : level->levelDescription);
  }
  if (opponentName) opponentName->SetText(Chinese() && !opponent->nameCh.empty() ? opponent->nameCh : opponent->name);
  if (opponentProfileImage) opponentProfileImage->sprite = tournament::EntrantSprite(opponent->type, TD::avatar);
}

// Moves the ladder, not a camera: placing it at minus a card's position brings that card to the
// middle. Two cards are framed by aiming at their midpoint.
void TournamentLadder::MoveScreenToPlayer(float rate) {
  if (!playerCard || !gameLadderTransform) return;
  const engine::Vec3 p = playerCard->object().localPosition();
  const engine::Vec3 w = winnerCard ? winnerCard->object().localPosition() : engine::Vec3{};
  const float dx = w.x - p.x, dy = w.y - p.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // The horizontal part of the direction to the champion: positive for cards on the left, negative
  // on the right, and 0 if both cards coincide.
  const float d = length > 0 ? dx / length : 0;
  auto minus = [](const TournamentCard* c) {
    const engine::Vec3 q = c->object().localPosition();
    return engine::Vec2{-q.x, -q.y};
  };
  engine::Vec2 target;
  float step;
  int threshold;
  // For the first 3 s the view stands on the pair of the round just played, reached in one jump;
  // in the opening round there is no such card and the current pair is used.
  if (SinceOpened() < 3 && previousRoundCard) {
    target = minus(previousRoundCard);
    if (previousRoundOpponentCard) {
      const engine::Vec2 o = minus(previousRoundOpponentCard);
      target = {(target.x + o.x) / 2, (target.y + o.y) / 2};
    }
    step = 1;
    threshold = 1;
  } else {
    target = minus(playerCard);
    if (opponentCard) {
      const engine::Vec2 o = minus(opponentCard);
      target = {(target.x + o.x) / 2, (target.y + o.y) / 2};
    }
    // Until 4 s have passed a tenth of the remaining gap is covered per call; `rate` counts only
    // afterwards.
    step = SinceOpened() < 4 ? 0.1f : rate;
    threshold = 2;
  }
  if (TD::tier >= threshold) {
    const float ladderWidth = boundingBoxOfLadder ? boundingBoxOfLadder->sizeDelta.x : LadderSize().x;
    // Shifts the view towards the champion so the road ahead shows. At a width of 2090 the full
    // shift is 2090 / 3.5 - 150, about 447, for a card level with the champion, and less the
    // steeper the line between them.
    target.x -= d * (ladderWidth / 3.5f - TournamentCard::SIZE.x);
  }
  const engine::Vec3 current = gameLadderTransform->object().localPosition();
  // Covers a share of what is left, so the movement slows as it nears the target: at 0.025 a gap
  // of 400 closes by 10.
  gameLadderTransform->object().SetLocalPosition(
      {current.x + (target.x - current.x) * step, current.y + (target.y - current.y) * step, current.z});
  if (scrollRect) {
    const engine::Vec2 n = scrollRect->normalizedPosition();
    // Pulls the view back inside the scroll range, writing only when it has left it.
    if (n.x < 0 || n.x > 1) scrollRect->SetHorizontalNormalizedPosition(std::clamp(n.x, 0.0f, 1.0f));
    if (n.y < 0 || n.y > 1) scrollRect->SetVerticalNormalizedPosition(std::clamp(n.y, 0.0f, 1.0f));
  }
}

void TournamentLadder::OnFrame() {
  const double since = SinceOpened();
  // Scrolling stays off during the opening sequence, so a drag cannot work against the scripted
  // movement. Later the view returns to the player once a second has passed without dragging.
  if (scrollRect) scrollRect->SetEnabled(since > 4);
  if (since < 4 || (!isDragging && engine::Clock::Real() - lastDragTime > 1)) MoveScreenToPlayer(0.025f);
}

void TournamentLadder::AnimatePreviousRound() {
  if (previousRoundOpponentCard) {
    previousRoundOpponentCard->SetTrigger("Eliminated");
    SoundHooks::PlayRandomSound("Eliminate", SoundHooks::cameraPosition, 1, false, 1, SoundHooks::MIXER_GROUP::UI);
  }
  // The winner moves on half a second after the loser is struck out. The card is checked again
  // then, since a new fill may have cleared the pointer.
  Invoke(0.5, [this] { if (previousRoundCard && object().activeInHierarchy()) previousRoundCard->SetTrigger("Progress"); }, true);
}

void TournamentLadder::AnimateCurrentRound() {
  if (playerCard) playerCard->SetTrigger("Highlight");
  if (opponentCard) opponentCard->SetTrigger("Highlight");
}

void TournamentLadder::PlayNextRound() {
  const TD::Entrant* opponent = TD::GetOpponent(0);
  if (!opponent) return;
  TD::Load();
  // Fetched again so that the opponent matches the data just loaded.
  opponent = TD::GetOpponent(0);
  const TD::LevelData* level = TD::GetLevelToLoad();
  if (!opponent || !level) return;
  Game::levelToLoad = "Tournament/" + level->levelName;
  {
    // The round's fresh upgrade slot is one event.
    engine::StoreBatch batch;
    // The slot is chosen before the reset and the save, so that both concern the tournament's
    // slot. The level's points and difficulty come after Reset, which would otherwise overwrite
    // them.
    CampaignData::SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
    CampaignData::Reset();
    CampaignData::upgradePoints = level->upgradePoints;
    CampaignData::level = 12;
    CampaignData::difficulty = TD::difficulty;
    CampaignData::Save();
  }
  const auto type = Personality::TypeFromName(opponent->type);
  // The level copies the opponent it is given.
  Game::personalityToLoad = type ? Personalities::Find(*type) : nullptr;
  engine::Log::Info("Tournament round " + TD::GetTournamentRound() + ": " + opponent->type + " on " + level->levelName);
  // With no points to spend the armory is passed over and the battle starts directly.
  Services::Get().LoadLevel(level->upgradePoints < 1 ? "Game" : "Armory", true, 0.5f);
}

void TournamentLadder::ContinueIfTournamentFinished() {
  // Checked here as well as in Continue, so calling this directly cannot finish a tournament that
  // is not won.
  if (!TD::HasWonTournament()) {
    AdShow::AdCom();
    return;
  }
  TD::FinishTournament();
  Services::Get().LoadLevel("Tournament", true, 0.5f);
}

void TournamentLadder::Continue() {
  if (TD::HasWonTournament()) ContinueIfTournamentFinished();
  else PlayNextRound();
}

void TournamentLadder::OnBeginDrag() {
  // The flag holds the view still while a finger rests without moving, when no OnDrag may arrive
  // to renew the time.
  isDragging = true;
  lastDragTime = engine::Clock::Real();
}

void TournamentLadder::OnDrag() { lastDragTime = engine::Clock::Real(); }

void TournamentLadder::OnEndDrag() {
  isDragging = false;
  // Restarts the one-second pause from the release, so the view does not spring back at once.
  lastDragTime = engine::Clock::Real();
}

}  // namespace veloria
