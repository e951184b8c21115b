// One army: its units (the statue first), gold and population, the build queue through which
// bought units appear at its end of the field, the stance the whole army follows and the six
// formation groups its units stand in. Game runs each team's Update once per physics step.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/battle/Formation.h"
#include "game/battle/LevelRecords.h"
#include "game/units/Unit.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace veloria {

class ShortagePanel;

class Team {
 public:
  enum Stance { GARRISON, DEFEND, ATTACK };

  struct UnitBuildQueue {
    Unit::Type type = Unit::MINER;
    float timeRemaining = 0;
    float buildTime = 0;
    // The gold actually taken for this entry: a cancel refunds exactly this, whatever cost
    // factor (difficulty, tournament avatar) applied when it was bought.
    int charged = 0;
    int population = 0;
  };

  // ---- Fields, in declaration order ----
  engine::SceneObject* castle = nullptr;
  engine::SceneObject* wall = nullptr;
  std::vector<Unit*> units;
  std::map<Formation::Group, Formation> formations;
  int population = 0;
  int militaryPopulation = 0;
  int direction = 1;
  Team* enemyTeam = nullptr;
  int gold = 0;
  Unit* statue = nullptr;
  float timeOfStanceChange = 0;
  float lastProjectileLaunchTime = 0;
  float lastTeamDamagedTime = 0;
  std::vector<UnitBuildQueue> buildQueue;
  std::map<Unit::Type, int> numberOfUnitsInBuildQueues;
  Stance stance = DEFEND;
  TeamVariables* teamVariables = nullptr;
  Unit* mostForwardUnit = nullptr;
  std::array<Unit*, Formation::UNITS_PER_COLUMN> rowLeaders{};
  engine::SceneObject* dropOffGoldCanvas = nullptr;
  float lastFormationUpdate = 0;
  float nextFormationUpdateDelay = 1;
  float lastAttackX = 0;
  float averageMilitaryPositionX = 0;
  int unitsLost = 0;
  Unit* unitSelected = nullptr;
  // Active battle items by item name; each spell adds and removes itself.
  std::map<std::string, engine::Component*> spells;
  ShortagePanel* notEnoughPanel = nullptr;

  Team(engine::SceneObject* castle, engine::SceneObject* wall, int direction, Unit* statue,
       TeamVariables* teamVariables);

  void Update();
  void QueueUnit(Unit::Type unitType);
  void DeQueueUnit(Unit::Type unitType);
  Unit* BuildUnit(Unit::Type unitType, bool includePopulation);
  void RemoveUnit(Unit* unit);
  bool Defend() { return SetStance(DEFEND); }
  bool Attack() { return SetStance(ATTACK); }
  bool Garrison() { return SetStance(GARRISON); }
  float GetFormationPositionX() const;
  float GetDefendPositionX() const;
  void UpdateFormation();
  void MoveInFormation(float goalX, bool garrison, bool isFollowTheLeader);
  float GetXOffsetFromY(float x, float y) const;
  static float GetYPositionFromRow(int row, int unitsInColumn);
  int NumberOfUnitsOfType(Unit::Type type) const;
  int GetPopulation() const { return population; }
  void SetEnemy(Team* team) { enemyTeam = team; }
  void UpdateAverageMilitaryUnitPosition();
  void UpdateBuildQueues();
  void SetWallRenderOrders();
  engine::Component* GetSpell(const std::string& item) const;
  bool IsSpellActive(const std::string& item) const { return GetSpell(item) != nullptr; }
  float AverageMilitaryPositionX() const { return averageMilitaryPositionX; }
  Unit* UnitSelected() const { return unitSelected; }
  void SetUnitSelected(Unit* unit);

  bool IsFriendly() const { return direction > 0; }
  // x of the team's statue; where it was placed when the statue has been removed.
  float StatueX() const;

 private:
  bool SetStance(Stance newStance);
  std::vector<Unit*> aiScratch_;
};

}  // namespace veloria
