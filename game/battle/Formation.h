// One formation group of an army: its units as a grid of columns of four rows, column 0 in
// front. The team turns the grid into waypoints (Team::MoveInFormation); the formation itself
// only keeps the order, lets units overtake within a row and closes gaps.
#pragma once

#include <vector>

namespace veloria {

class Unit;

class Formation {
 public:
  enum Group { GIANTS, MEELEE, CASTERS, ARCHERS, MINERS, GENERALS };
  static constexpr int GROUP_COUNT = 6;

  static constexpr int UNITS_PER_COLUMN = 4;
  static constexpr float ROW_GAP = 0.9f;
  static constexpr float BOTTOM_X_OFFSET = 1;
  // The order in which the groups stand, front to back.
  static inline const Group formationOrder[GROUP_COUNT] = {GENERALS, GIANTS, MEELEE, CASTERS, ARCHERS, MINERS};

  // Grid order: index j stands in column j / 4 and row j % 4.
  std::vector<Unit*> units;

  void Add(Unit* unit);
  void Remove(Unit* unit);
  int FormationCols() const;
  void Update() { FilterDownARandomRow(); }
  void FilterDownARandomRow();

  // Rank of a type in Unit::formationOrder; -1 for a type that is not listed.
  static int Rank(int unitType);
};

}  // namespace veloria
