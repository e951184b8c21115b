// A battle item at work: one Spell object per cast, made from the item's template for the
// casting army. While it exists it stands in its army's spell table, which is how soldiers
// learn that their rage or madness is on; after its active time it removes itself.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/progress/ShopData.h"

namespace veloria {

class Team;

class Spell : public engine::Component {
 public:
  // ---- Fields, in declaration order ----
  float cooldown = 10;  // seconds the spell stays active (template data)
  float castTime = 0;   // scaled game time of the start
  ShopData::Item item = ShopData::Item::MINER_GOLD_RUSH;
  Team* team = nullptr;

  // Told of every spell that joins an army's table (the battle report counts casts).
  static inline std::function<void(const Spell&)> onCast;

  // Joins the army's table, replacing an earlier spell of the same item.
  void Init(Team& casting);
  // 1 at the cast, 0 once the active time is over.
  float GetCooldownRatioRemaining() const;
  // The player's precondition: a boost needs at least one soldier of its kind on the field.
  static bool MayCast(ShopData::Item item);
  static bool MayCast(ShopData::Item item, const Team& team);
  // Whether a computer commander would cast this now for `team`.
  virtual bool AiShouldCast(const Team& team) const { return true; }

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 protected:
  // The spell's own start: sounds, heals, soldiers joining.
  virtual void Begin() {}
  // The casting army while its battle still runs (none once the battle is gone).
  Team* LiveTeam() const;
  static float Now();
};

}  // namespace veloria
