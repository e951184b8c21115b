// The statue turret: the casting army's statue is mended at once and, while the item lasts,
// a turret on it burns the nearest enemy in reach with a beam every few seconds.
#pragma once

#include "engine/core/Component.h"
#include "game/items/Spell.h"

namespace veloria {

// The turret drawn on a statue: hidden until the item raises it; it flares when it fires.
class TurretDisplay : public engine::Component {
 public:
  static constexpr float FLARE_SECONDS = 0.3f;
  // The "Fire" moment: a short flare at the muzzle.
  void Fire();
  bool IsFlaring() const;
  void OnFrame() override;

 private:
  double flareUntil_ = -1;
};

class TurretPower : public Spell {
 public:
  // A computer army's beam burns at this share of the player's.
  static constexpr float ENEMY_DAMAGE_FACTOR = 0.6f;

  float turretAttackSpeed = 2;
  float turretAttackDamage = 100;
  float attackRange = 8;
  float healthIncrease = 1000;
  float lastShootTime = 0;

  TurretPower() { item = ShopData::Item::STATUE_TURRET; }
  bool AiShouldCast(const Team& team) const override;
  // The beam's damage per second for the casting army.
  float BeamDamagePerSecond() const;
  void OnFrame() override;
  void OnDestroy() override;

 protected:
  void Begin() override;

 private:
  engine::SceneObject* Display() const;
};

}  // namespace veloria
