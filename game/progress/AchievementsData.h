// The player's achievements: the fixed table of 41 with their English and Chinese texts, and
// the set unlocked so far, kept in the store under "achievements". Gameplay anywhere calls
// Unlock; the first unlock of a name saves at once and queues the in-game notice.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/JsonConventions.h"

namespace veloria {

class AchievementsData {
 public:
  enum class AchievementType {
    FINISH_NORMAL, FINISH_HARD, FINISH_INSANE,
    FIRST_KILL_AS_BLADEKIN, FIRST_KILL_AS_ARCHER, FIRST_KILL_AS_HOPLAN, FIRST_KILL_AS_HEXMAR,
    FIRST_KILL_AS_GIANT,
    DAMAGE_FROM_BEHIND, THROW_A_SPEAR, SWORD_JUMP, DROP_OFF_GOLD, MAX_POPULATION, EIGHT_MINERS,
    PHALANX, ARCHER_CLAN,
    FULL_MINER, FULL_FLETCHAN, FULL_BLADEKIN, FULL_HOPLAN, FULL_HEXMAR, FULL_STATUE, FULL_GIANT,
    DONT_NEED_NO_UPGRADES,
    WIN_NORMAL_CROWN, WIN_HARD_CROWN, WIN_INSANE_CROWN,
    UNLOCK_ALL_AVATARS, UNLOCK_FLETCHAN_AVATAR, UNLOCK_HOPLAN_AVATAR, UNLOCK_HEXMAR_AVATAR,
    UNLOCK_GIANT_AVATAR,
    ENDLESS_ROTLING_1_DAY, ENDLESS_ROTLING_5_DAY, ENDLESS_ROTLING_10_DAY, ENDLESS_ROTLING_20_DAY,
    ENDLESS_ROTLING_KILL_100, ENDLESS_ROTLING_KILL_1000, ENDLESS_ROTLING_KILL_GROLM_WITH_USER,
    ENDLESS_ROTLING_BARRICADE, ENDLESS_ROTLING_THANDROS_LIVES,
  };
  static constexpr int ACHIEVEMENT_COUNT = 41;

  struct Achievement {
    AchievementType type = AchievementType::FINISH_NORMAL;
    std::string name, nameCh, description, descriptionCh;
    // The platform game service's identifier: we have no such service, so none is set.
    std::string googlePlayId;
  };

  static inline const std::string STORE_KEY = "achievements";

  static inline bool isLoaded = false;

  // Once per run: builds the table and reads the stored names. A stored text that does not
  // parse is kept aside under another key (named in the warning) and the store starts empty.
  static void Load();
  // Writes "achievements" (names in the order they were unlocked, other stored fields kept)
  // and flushes the store.
  static void Save();
  static bool IsUnlocked(AchievementType achievement);
  // The first unlock of a name stores it, saves, and queues the notice unless the player is
  // signed in to a game service (which would announce it itself).
  static void Unlock(AchievementType achievement);
  static void SyncWithGooglePlay() { Load(); }

  static const std::string& Name(AchievementType type);
  static std::optional<AchievementType> FromName(std::string_view name);
  // Every type in enum order.
  static const std::vector<AchievementType>& AllTypes();
  // The table entry by enum name; null for a name that is none of ours.
  static const Achievement* Find(std::string_view name);
  static const Achievement& Get(AchievementType type);
  // The notice and menu picture for a name: "achievements_new/" + its prefix group.
  static std::string PicturePath(std::string_view name);

  // Tests: forget what was loaded, as a restart of the program does.
  static void ResetStaticState();

 private:
  static void InitAchievementDescriptions();
  static inline std::map<std::string, Achievement> achievements_;
  // The stored object: "achievementsUnlocked" in unlock order, plus any field a newer build
  // wrote, which a save keeps.
  static inline engine::json::Json stored_ = engine::json::Json::object({{"achievementsUnlocked", engine::json::Json::object()}});
};

}  // namespace veloria
