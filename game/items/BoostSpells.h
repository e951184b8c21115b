// The three items that change how the casting army's own soldiers work while they last: the
// miners' gold rush, the sword soldiers' rage and the spear soldiers' madness. The soldiers
// read the numbers from the spell in their army's table.
#pragma once

#include "game/items/Spell.h"
#include "game/units/Bladekin.h"
#include "game/units/Hoplan.h"
#include "game/units/Miner.h"

namespace veloria {

class BladekinRage : public Spell, public BladekinRageValues {
 public:
  BladekinRage() {
    item = ShopData::Item::BLADEKIN_RAGE;
    bladekinDamageIncrease = 1.2f;
    bladekinAttackSpeedIncrease = 1.5f;
  }
  bool AiShouldCast(const Team& team) const override;

 protected:
  void Begin() override;
};

class HoplanMadness : public Spell, public HoplanMadnessValues {
 public:
  HoplanMadness() {
    item = ShopData::Item::HOPLAN_MADNESS;
    hoplanDamageIncrease = 1.2f;
    hoplanAttackSpeedIncrease = 1.5f;
  }
  bool AiShouldCast(const Team& team) const override;

 protected:
  void Begin() override;
};

class MinerGoldRush : public Spell, public MinerGoldRushValues {
 public:
  MinerGoldRush() {
    item = ShopData::Item::MINER_GOLD_RUSH;
    miningSpeedIncrease = 1;
    miningBagCapacityIncrease = 1;
  }
  bool AiShouldCast(const Team& team) const override;

 protected:
  void Begin() override;
};

// An attacking army whose front soldier has a target within `reach` in x.
bool FrontIsEngaged(const Team& team, float reach);

}  // namespace veloria
