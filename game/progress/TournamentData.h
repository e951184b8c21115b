// The tournament's store ("tournament" in the key-value store). For now only the chosen avatar:
// the battle asks which one it is, because some avatars lend the player's army a perk in
// tournament battles. The bracket, crowns and wait clock join it with the tournament screens.
#pragma once

#include <string>

namespace veloria {

class TournamentData {
 public:
  enum AvatarType { NONE = 0, MINER = 1, BLADEKIN = 2, FLETCHAN = 3, HOPLAN = 4, HEXMAR = 5, GIANT = 6 };

  static inline const std::string KEY = "tournament";
  static inline const std::string DEFAULT_AVATAR = "Miner";

  // The chosen avatar's name.
  static inline std::string avatar = DEFAULT_AVATAR;

  // Re-reads the avatar from the store (absent or unreadable text keeps the default).
  static void Load();
  // The avatar by name ("Miner" MINER … "Giant" GIANT); any other name is NONE.
  static AvatarType GetAvatarType();
  static AvatarType AvatarTypeFromName(const std::string& name);

  // Tests: back to the state of a fresh program.
  static void ResetStaticState() { avatar = DEFAULT_AVATAR; }
};

}  // namespace veloria
