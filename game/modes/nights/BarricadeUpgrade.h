// The armory's barricade box: only in a night-survival run; its bar is full while a barricade
// is bought for the next night. Buying is the store's (EndlessRotlingsData::BuyBarricade).
#pragma once

#include "engine/core/Component.h"

namespace veloria {

class EndlessRotlingsBarricadeUpgrade : public engine::Component {
 public:
  void OnStart() override;
  // The bars below the box (images tagged "UpgradeFill") follow the store.
  void Refresh();
  // Buys the barricade for one point; false when one is bought already or no point is left.
  bool Buy();
};

}  // namespace veloria
