// One round of a seeded tournament played by itself (the battle runner's --tournament-round):
// the bracket is drawn as the tournament draws it, the round's level and opponent are taken
// from it, and the opponent's personality acts; the report counts what it did.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/battle/BattleReport.h"
#include "game/progress/TournamentData.h"

namespace veloria {

struct TournamentRoundOptions {
  int round = 1;  // 1 first round … 4 final; 5 replays the final's opponent on the fifth drawn level
  // The battle's settings (seed, difficulty, time, commanders, items, pictures); the round
  // sets the level, the opponent and the sides' footing itself.
  AutoplayOptions battle;
  // The player's side led by the player's bot through the HUD (as a player would) rather than by
  // a computer commander; only with battle.friendlyCommander.
  bool playerBot = false;
};

struct TournamentRoundReport {
  BattleReport battle;
  std::string roundName;     // "First Round", "Quater Finals" …
  std::string levelName;     // "TournamentLevel3"
  std::string opponentType;  // "GRANDMA"
  std::string opponentName;
  std::string opponentTier;
  int handControlActions = 0;
  int linesSaid = 0;
  int spellsCast = 0;
  std::vector<std::string> lines;  // what the opponent said, in order
  std::string error;               // why the round could not be played; empty when it was

  std::string ToJson() const;
};

// Sets the round up as the ladder would before its battle, in a fresh in-memory store (left
// in place): draws the bracket from `seed`, selects the tournament slot with the level's upgrade
// points, and names the level (Game::levelToLoad) and the opponent (Game::personalityToLoad).
// False with `report.error` set when the content cannot give the round.
bool PrepareTournamentRound(int round, uint64_t seed, int difficulty, TournamentRoundReport& report);

// Plays the round in a fresh in-memory store, which it leaves in place: the player's saved
// tournament is never touched by a simulation.
TournamentRoundReport PlayTournamentRound(const TournamentRoundOptions& options);

}  // namespace veloria
