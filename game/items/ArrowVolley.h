// The arrow rain: for the item's active time, after a short wind-up, arrows drop from the
// sky at random over the field between the two walls, some of them burning.
#pragma once

#include "game/items/Spell.h"

namespace veloria {

class Arrow;

class ArrowVolley : public Spell {
 public:
  // Share of the active time before the first arrow falls.
  static constexpr float WIND_UP = 0.12f;
  static constexpr float ENEMY_DAMAGE_FACTOR = 0.6f;

  float arrowSpawnChancePerFixedUpdate = 0.1f;
  float arrowEffectChance = 0.33f;
  float damage = 10;

  ArrowVolley() { item = ShopData::Item::FLETCHAN_RAIN; }
  bool AiShouldCast(const Team& team) const override;
  void OnPhysicsStep() override;
  // Drops one arrow now (none when the arrow pool is empty).
  Arrow* DropArrow();

 protected:
  void Begin() override;
};

}  // namespace veloria
