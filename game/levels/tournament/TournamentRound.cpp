#include "game/levels/tournament/TournamentRound.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/ai/bot/BotBattle.h"
#include "game/ai/personality/Personality.h"
#include "game/battle/Game.h"
#include "game/levels/tournament/TournamentLevel.h"
#include "game/progress/CampaignData.h"

namespace veloria {

std::string TournamentRoundReport::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(battle.ToJson());
  nlohmann::ordered_json t;
  t["round"] = roundName;
  t["level"] = levelName;
  t["opponent"] = {{"type", opponentType}, {"name", opponentName}, {"tier", opponentTier}};
  t["handControlActions"] = handControlActions;
  t["linesSaid"] = static_cast<int>(lines.size());
  t["spellsCast"] = spellsCast;
  t["lines"] = lines;
  j["tournament"] = t;
  return j.dump(2);
}

bool PrepareTournamentRound(int round, uint64_t seed, int difficulty, TournamentRoundReport& report) {
  if (round < 1 || round > 5) {
    report.error = "a tournament round is 1 to 5";
    return false;
  }
  engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
  TournamentData::ResetStaticState();
  TournamentData::SetEntrantSource(nullptr);  // the opponents of content/personalities
  // Started first (its own draw is unseeded), then drawn again from the seed: the same seed
  // gives the same bracket and levels.
  TournamentData::StartTournament(difficulty);
  engine::Random draw(seed);
  if (!TournamentData::GenerateTournament(draw)) {
    report.error = "the tournament cannot be drawn from the content (see the log)";
    return false;
  }
  // Round N is played at bracket level 5 - N; the fifth "round" is the final's opponent met
  // again on the level the bracket never reaches.
  TournamentData::tier = round <= 4 ? 5 - round : 1;
  report.roundName = round <= 4 ? TournamentData::GetTournamentRound() : "Exhibition";
  const TournamentData::Entrant* entrant = TournamentData::GetOpponent(0);
  const auto type = entrant ? Personality::TypeFromName(entrant->type) : std::nullopt;
  const Personality* opponent = type ? Personalities::Find(*type) : nullptr;
  if (!opponent) {
    report.error = "the drawn bracket gives no opponent for this round";
    return false;
  }
  if (round == 5) TournamentData::tier = 0;
  const TournamentData::LevelData* level = TournamentData::GetLevelToLoad();
  if (!level) {
    report.error = "the tournament has no levels";
    return false;
  }
  if (round == 5) TournamentData::tier = 1;
  report.levelName = level->levelName;
  report.opponentType = opponent->typeName;
  report.opponentName = opponent->name;
  report.opponentTier = Personality::TierName(opponent->tier);
  // As the ladder starts a round: the tournament slot afresh with the level's upgrade points.
  CampaignData::SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
  CampaignData::Reset();
  CampaignData::upgradePoints = level->upgradePoints;
  CampaignData::level = 12;
  CampaignData::difficulty = difficulty;
  CampaignData::Save();
  Game::personalityToLoad = opponent;
  Game::levelToLoad = "Tournament/" + level->levelName;
  return true;
}

TournamentRoundReport PlayTournamentRound(const TournamentRoundOptions& options) {
  TournamentRoundReport report;
  if (!PrepareTournamentRound(options.round, options.battle.seed, options.battle.difficulty, report)) return report;
  AutoplayOptions battle = options.battle;
  battle.level = Game::levelToLoad;
  // The opponent's bonuses are its edge over the player: the player's side keeps the level's own.
  battle.mirrorEnemySide = false;
  battle.onFrame = [&report](engine::World&, double) {
    auto* tournament = dynamic_cast<TournamentLevel*>(Level::instance);
    const Personality* acting = tournament ? tournament->Opponent() : nullptr;
    if (!acting) return;
    report.handControlActions = acting->handControlActions;
    report.spellsCast = acting->spellsCast;
    report.lines = acting->said;
  };
  report.battle = options.playerBot && battle.friendlyCommander ? RunBotBattle(battle) : RunAutoplayBattle(battle);
  Game::personalityToLoad = nullptr;
  CampaignData::SetSaveSlot(0);
  return report;
}

}  // namespace veloria
