// The tournament's store ("tournament" in the key-value store): the sixteen-entrant bracket of
// the Crown Of Veloria, the player's round, the round levels, the crowns won on each difficulty,
// the chosen avatar and the three-hour wait between tournaments. The screens and the battle ask
// it every question about the tournament; every change is saved at once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace veloria {

class TournamentData {
 public:
  enum AvatarType { NONE = 0, MINER = 1, BLADEKIN = 2, FLETCHAN = 3, HOPLAN = 4, HEXMAR = 5, GIANT = 6 };
  enum STATE { WAITING = 0, READY_TO_START = 1, IN_PROGRESS = 2, WIN_LOSS = 3 };
  // How far up the bracket a named opponent stands; fillers and the player have none.
  enum class Tier { TOP, MID, BOTTOM, NONE };

  struct AvatarData {
    int crownsRequired = 0;
    std::string name, description, nameCh, descriptionCh;
  };
  struct LevelData {
    std::string levelTitle, levelName;
    int upgradePoints = 0;
    std::string levelDescription, levelTitleCh, levelDescriptionCh;
  };
  // One entrant the draw can place: a personality by its type name ("GRANDMA", "FILLER7").
  struct Entrant {
    std::string type;
    Tier tier = Tier::NONE;
    std::string name, nameCh;
  };
  // The data asset: avatars and levels from content/tournament/TournamentData.json, the
  // entrants from the personalities.
  struct Resource {
    std::vector<AvatarData> avatars;
    std::vector<LevelData> levels;
    std::vector<Entrant> personalities;
  };

  static inline const std::string KEY = "tournament";
  static inline const std::string DEFAULT_AVATAR = "Miner";
  static inline const std::string PLAYER = "PLAYER";
  static constexpr int NUM_ROUNDS = 5;
  static constexpr int64_t SECONDS_TO_WAIT = 10800;

  static inline int crownsNormal = 0;
  static inline int crownsHard = 0;
  static inline int crownsInsane = 0;
  static inline std::string avatar = DEFAULT_AVATAR;
  // 4 first round, 3 quarter-finals, 2 semi-finals, 1 final, 0 won; never below -1.
  static inline int tier = 5;
  static inline bool isLoaded = false;
  static inline bool hasStarted = false;
  static inline int64_t lastTournamentFinishTime = 0;
  static inline bool shouldShowWinLoss = false;
  static inline int difficulty = 0;
  // List 0 the champion, list k the 2^k entrants of the round played at level k, in pairs.
  static inline std::vector<std::vector<std::string>> tournamentTree;
  static inline std::vector<std::string> roundLevels;
  static Resource data;

  // Reads the asset once and the store every time; an unreadable or inconsistent bracket is
  // drawn afresh.
  static void Load();
  static void Save();
  // The stored text as Save() writes it (unknown stored fields after the known ones).
  static std::string ToJson();

  static STATE GetTournamentState();
  static void StartTournament(int newDifficulty);
  static void Reset();
  static void ContinueTournament();
  static void ProgressToNextRound();
  static bool HasWonTournament() { return tier <= 0; }
  static void FinishTournament();
  // The player's opponent in bracket list tier + offset (0 the coming round, 1 the one just
  // played); none outside the bracket.
  static const Entrant* GetOpponent(int offset);
  static const Entrant* GetEntrant(const std::string& type);
  static std::string GetTournamentRound();
  static std::string GetTournamentRoundCh();

  static int64_t UnixTimeNow();
  static int64_t SecondsToWait();
  static void SkipWaiting();
  static int GemCostToSkip();
  // The desktop has no videos: the wait is skipped by paying its gem price. False (nothing
  // changes) when the gems do not reach or there is no wait.
  static bool SkipWaitingWithGems();
  static int TotalCrowns() { return crownsNormal + crownsHard + crownsInsane; }

  static AvatarType GetAvatarType();
  static AvatarType AvatarTypeFromName(const std::string& name);
  static std::string GetAvatarTypeCh();
  static const AvatarData* GetAvatarData(const std::string& name);
  static bool IsAvatarUnlocked(const std::string& name);
  // Stores the avatar only when it is unlocked; a locked one is only previewed by the menu.
  static void SetAvatar(const std::string& name);

  // The level of the coming round. A stored name the asset lacks is replaced once by a random
  // asset level and that choice stored, so the ladder names the level that is played.
  static const LevelData* GetLevelToLoad();

  // Draws a new bracket and round levels (from the engine generator, or `random`) and saves.
  // False, with nothing changed, when the asset lacks the entrants or levels a draw needs.
  static bool GenerateTournament();
  static bool GenerateTournament(engine::Random& random);

  // The asset's own file (content/tournament/TournamentData.json by default) and the source
  // of the entrants (the personalities); tests give small ones.
  static void SetResourcePath(std::string path);
  static void SetEntrantSource(std::function<std::vector<Entrant>()> source);
  // Reads and checks the asset file; throws engine::ContentError naming the file and field.
  static Resource ReadResource(const std::string& path);
  // The wall clock the waits are measured on; tests and the scripted walks move it.
  static void SetClock(std::function<int64_t()> clock);

  // Tests: back to the state of a fresh program.
  static void ResetStaticState();

 private:
  static void LoadData();
  static void ApplyStoredText(const std::string& text);
  static bool IsConsistentBracket();
  static void MendClockSetBack();
};

}  // namespace veloria
