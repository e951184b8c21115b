/*
 * Converts the level enums to the names used in content files and back. The tables are indexed by
 * enumerator value, so their names must keep the enum's declaration order.
 */
#include "game/battle/LevelRecords.h"

namespace veloria {

namespace {
const char* const GAME_TYPE_NAMES[] = {"CAMPAIGN", "TOURNAMENT", "ENDLESS_ROTLINGS"};
const char* const LEVEL_TYPE_NAMES[] = {"STANDARD", "DEFENCE", "ATTACK", "ARENA", "LAST_MAN_STANDING"};
const char* const GOLD_NAMES[] = {"STANDARD", "NONE", "GOLD_RUSH", "LIMITED"};

template <class E, size_t N>
bool Find(const char* const (&names)[N], const std::string& name, E& out) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) {
      // The index becomes the enum value: "ARENA" matches at 3, which is LEVEL_TYPE::ARENA. A name
      // that matches nothing leaves out unchanged.
      out = static_cast<E>(i);
      return true;
    }
  return false;
}
}  // namespace

const char* ToString(GAME_TYPE t) { return GAME_TYPE_NAMES[static_cast<int>(t)]; }
const char* ToString(LEVEL_TYPE t) { return LEVEL_TYPE_NAMES[static_cast<int>(t)]; }
const char* ToString(GOLD_DISTRIBUTION_TYPE t) { return GOLD_NAMES[static_cast<int>(t)]; }
bool FromString(const std::string& name, LEVEL_TYPE& out) { return Find(LEVEL_TYPE_NAMES, name, out); }
bool FromString(const std::string& name, GOLD_DISTRIBUTION_TYPE& out) { return Find(GOLD_NAMES, name, out); }

}  // namespace veloria
