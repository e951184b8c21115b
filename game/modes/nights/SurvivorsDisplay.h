// The survivors on the start-of-night scroll: one cell per kind of soldier the player still
// has ("Archer x3"), recounted each time the scroll shows it; kinds the player has none of stay
// hidden. The night's own heroes count with their kind.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/units/Unit.h"

namespace veloria {

class StartOfGameScroll;

class SurvivorsDisplay : public engine::Component {
 public:
  struct UnitShowData {
    Unit::Type type;
    std::vector<Unit::Type> smuggledInTypes;
    std::string name, nameCh;
  };
  std::vector<UnitShowData> unitsToShow;

  void OnEnable() override;
  // Puts the display on the scroll once (its cells are children in the order of unitsToShow).
  static SurvivorsDisplay& AttachTo(StartOfGameScroll& scroll);
  // The text of cell i as last counted; empty when hidden.
  std::string CellText(int i) const;
};

}  // namespace veloria
