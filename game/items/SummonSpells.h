// The four items that bring soldiers: a healer, a golden spear soldier, the elite (four spear
// soldiers and four archers) and the ancient giant. They join at the casting army's castle at
// once and count in its population, even beyond the limit.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/items/Spell.h"
#include "game/units/Unit.h"

namespace veloria {

class SummonSpell : public Spell {
 protected:
  // The soldiers in the order they join, and the sound of the call ("" for none).
  virtual std::vector<std::pair<Unit::Type, int>> Soldiers() const = 0;
  virtual std::string Sound() const { return ""; }
  void Begin() override;
};

class SpawnSalvel : public SummonSpell {
 public:
  SpawnSalvel() { item = ShopData::Item::SPAWN_SALVEL; }

 protected:
  std::vector<std::pair<Unit::Type, int>> Soldiers() const override { return {{Unit::SALVEL, 1}}; }
};

class SummonGoldenHoplan : public SummonSpell {
 public:
  SummonGoldenHoplan() { item = ShopData::Item::GOLDEN_HOPLAN; }

 protected:
  std::vector<std::pair<Unit::Type, int>> Soldiers() const override { return {{Unit::HOPLAN_GOLD, 1}}; }
  std::string Sound() const override { return "GoldenHoplan"; }
};

class SummonElite : public SummonSpell {
 public:
  SummonElite() { item = ShopData::Item::THE_ELITE; }

 protected:
  std::vector<std::pair<Unit::Type, int>> Soldiers() const override {
    return {{Unit::HOPLAN_ELITE, 4}, {Unit::ARCHER_ELITE, 4}};
  }
  std::string Sound() const override { return "SummonElite"; }
};

class SummonGiant : public SummonSpell {
 public:
  SummonGiant() { item = ShopData::Item::THE_ANCIENT_GIANT; }

 protected:
  std::vector<std::pair<Unit::Type, int>> Soldiers() const override { return {{Unit::GIANT_LEADER, 1}}; }
};

}  // namespace veloria
