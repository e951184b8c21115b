// The notice on the campaign win screen that a soldier type has joined the army. Several can
// be queued by one win (the archer and the castle archers); each Continue shows the next, and
// the last one leaves the battle.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class UnitUnlocked : public engine::Component {
 public:
  enum class UnitType { ARCHER = 0, CASTLE_ARCHER = 1, BLADEKIN = 2, HOPLAN = 3, HEXMAR = 4, GIANT = 5 };
  static constexpr int UNIT_TYPE_COUNT = 6;

  // unlockedArcherStuff, unlockedCastleArcherStuff, unlockedBladekinStuff, unlockedHoplanStuff,
  // unlockedHexmarStuff, unlockedGiantStuff, by UnitType.
  std::array<engine::SceneObject*, UNIT_TYPE_COUNT> unlockedStuff{};
  static inline std::deque<UnitType> unitsToUnlock;

  static void AddUnitToUnlock(UnitType unit) { unitsToUnlock.push_back(unit); }
  // By name ("ARCHER", …); false for a name that is no UnitType.
  static bool AddUnitToUnlock(const std::string& unit);

  void OnEnable() override;
  void Close();
};

}  // namespace veloria
