#include "game/battle/Formation.h"

#include <algorithm>
#include <utility>

#include "game/battle/Team.h"
#include "game/units/Unit.h"

namespace veloria {

int Formation::Rank(int unitType) {
  const auto& order = Unit::formationOrder;
  for (size_t i = 0; i < order.size(); ++i)
    if (static_cast<int>(order[i]) == unitType) return static_cast<int>(i);
  return -1;
}

void Formation::Add(Unit* unit) {
  units.push_back(unit);
  const int count = static_cast<int>(units.size());
  const int rank = Rank(unit->type);
  int p = count - 1;
  for (int i = 0; i < count; ++i)
    if (units[i] && Rank(units[i]->type) > rank) {
      p = i;
      break;
    }
  // The newcomer takes place p; the unit it displaces moves one column back along its row,
  // displacing the next one, and the last of the chain ends at the end of the list.
  Unit* carried = units[p];
  units[p] = unit;
  int q = p;
  while (true) {
    q = std::min(q + UNITS_PER_COLUMN, count - 1);
    if (q >= count - 1) break;
    std::swap(carried, units[q]);
  }
  units[count - 1] = carried;
}

void Formation::Remove(Unit* unit) {
  auto it = std::find(units.begin(), units.end(), unit);
  if (it == units.end()) return;
  size_t p = static_cast<size_t>(it - units.begin());
  units[p] = nullptr;
  // The units behind it in the same row each step one column forward.
  while (p + UNITS_PER_COLUMN < units.size()) {
    units[p] = units[p + UNITS_PER_COLUMN];
    units[p + UNITS_PER_COLUMN] = nullptr;
    p += UNITS_PER_COLUMN;
  }
  units.erase(units.begin() + static_cast<std::ptrdiff_t>(p));
}

int Formation::FormationCols() const {
  return (static_cast<int>(units.size()) + UNITS_PER_COLUMN - 1) / UNITS_PER_COLUMN;
}

void Formation::FilterDownARandomRow() {
  const size_t count = units.size();
  for (size_t r = 0; r < static_cast<size_t>(UNITS_PER_COLUMN); ++r) {
    for (size_t j = r; j + UNITS_PER_COLUMN < count; j += UNITS_PER_COLUMN) {
      Unit* u = units[j];
      Unit* v = units[j + UNITS_PER_COLUMN];
      if (!u || !v) continue;
      const float dir = static_cast<float>(u->dir());
      // The unit one column behind overtakes when it stands strictly further towards the enemy.
      if (u->x() * dir < v->x() * dir) std::swap(units[j], units[j + UNITS_PER_COLUMN]);
    }
  }
}

}  // namespace veloria
