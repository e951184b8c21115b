// The campaign store: the active save slot's level, difficulty, upgrade points, upgrades, play
// times and one-time tip flags, kept as one JSON text under "campaign<slot>" in the key-value
// store. The tournament (slot 10) and night survival (slot 11) run the same store.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/progress/DifficultyModifiers.h"

namespace veloria {

class CampaignData {
 public:
  using DifficultyModifiers = veloria::DifficultyModifiers;

  // The "CampaignData" resource object: the six modifier sets chosen by mode and difficulty.
  struct Resource {
    DifficultyModifiers normalModifiers, hardModifiers, insaneModifiers;
    DifficultyModifiers normalTournamentModifiers, hardTournamentModifiers, insaneTournamentModifiers;
  };

  static constexpr int TOURNAMENT_SAVE_SLOT = 10;
  static constexpr int ENDLESS_ROTLINGS_SAVE_SLOT = 11;
  static constexpr int MAX_UPGRADE_POINTS = 99;
  static constexpr int DEFAULT_MAX_UPGRADE_LEVEL = 3;
  static constexpr int MAX_LEVEL = 12;
  static constexpr int MAX_DIFFICULTY = 2;

  static inline const std::string U_MINER_BAG = "miner_bag";
  static inline const std::string U_MINER_PICKAXE = "miner_pickaxe";
  static inline const std::string U_STATUE_INCOME = "statue_income";
  static inline const std::string U_STATUE_HEALTH = "statue_health";
  static inline const std::string U_CASTLE_ARCHER = "castle_archer";
  static inline const std::string U_BLADEKIN_SWORD = "bladekin_sword";
  static inline const std::string U_BLADEKIN_SPEED = "bladekin_speed";
  static inline const std::string U_FLETCHAN_ARROW = "fletchan_arrow";
  static inline const std::string U_HOPLAN_HELMET = "hoplan_helmet";
  static inline const std::string U_HOPLAN_SPEAR = "hoplan_spear";
  static inline const std::string U_HOPLAN_SHIELD = "hoplan_shield";
  static inline const std::string U_HEXMAR_SUMMON = "hexmar_summon";
  static inline const std::string U_HEXMAR_STUN = "hexmar_stun";
  static inline const std::string U_GIANT_HEALTH = "giant_health";
  static inline const std::string U_ENDLESS_BARRICADE = "endless_barricade";

  // The current slot's values (defaults as when the program starts).
  static inline int level = 1;
  static inline int difficulty = 0;
  static inline int upgradePoints = 0;
  static inline double time = 0;
  static inline bool hasShownAttackTip = false;
  static inline bool hasShownDefendTip = false;
  static inline bool isCampaignFinished = false;
  static inline int finishedCampaignLevelSelected = 13;
  static inline bool isTrackingTotalPlayTime = false;
  static inline double totalTime = 0;
  // Upgrade key -> bought level, in the order the keys were first added.
  static inline std::vector<std::pair<std::string, int>> upgrades;

  static inline int saveSlotIndex = 0;
  static inline bool isLoaded = false;
  static inline Resource data;

  static inline std::map<std::string, std::string> upgradeTitles, upgradeDescriptions;
  static inline std::map<std::string, int> upgradeMaxLevels;
  static inline const std::vector<std::string> levels = {"level1", "level2", "level3",  "level4",
                                                         "level5", "level6", "level7",  "level8",
                                                         "level9", "level10", "level11", "level12"};

  static const Resource& GetData();
  static void Load();
  static void Save();
  static std::string GetSaveSlotFromIndex();
  static void SetSaveSlot(int saveSlot);
  static bool IsInTournamentMode() { return saveSlotIndex == TOURNAMENT_SAVE_SLOT; }
  static bool IsInEndlessRotlingsMode() { return saveSlotIndex == ENDLESS_ROTLINGS_SAVE_SLOT; }
  static bool DoesACampaignSaveExist();
  static void SetDifficulty(int newDifficulty) { difficulty = newDifficulty; }
  static DifficultyModifiers GetDifficultyModifier();
  static bool NextLevel();
  static bool PreviousLevel();
  static int GetUpgradeLevel(const std::string& upgrade);
  static int GetUpgradeMaxLevel(const std::string& upgrade);
  static std::string GetUpgradeTitle(const std::string& upgrade);
  static std::string GetUpgradeDescription(const std::string& upgrade);
  static int Upgrade(const std::string& upgrade, const std::function<void()>& message);
  static bool SpendUpgradePoint();
  static void Reset();
  static void ResetSlot(int slot);
  static void DeleteSaveSlot(int saveSlot);
  static int GetSaveSlotProgress(int saveSlot);
  static int GetSaveSlotDifficulty(int saveSlot);
  static double GetSaveSlotTime(int saveSlot);
  static bool GetSaveSlotIsFinished(int saveSlot);
  static std::string DifficultyToString(int difficulty);
  static std::string DifficultyToStringCh(int difficulty);

  // The slot text as Save() writes it (for the store and for tests).
  static std::string ToJson();
  // Where the resource object is read from (content/campaign/CampaignData.json by default).
  static void SetResourcePath(std::string path);
  static const std::string& ResourcePath();
  // Reads and checks the resource file; throws engine::ContentError naming the file and field
  // (the program checks it at start-up, like every content file).
  static Resource ReadResource(const std::string& path);
  // Back to the values the program starts with (tests; a new run).
  static void ResetStaticState();

 private:
  static void InitUpgrades();
  static void SetUpgradeLevel(const std::string& upgrade, int value);
  static void ApplyStoredText(const std::string& key, const std::string& text);
};

}  // namespace veloria
