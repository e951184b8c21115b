// The battle runner's item commander: each side starts with a stock of every item and, once a
// second, casts the first item (in item order) that it may cast, that is not running already,
// and whose effect would reach an enemy or help one of its own soldiers:
//  - gold rush: the side has a miner;
//  - rage / madness: a sword / spear soldier of the side stands within 10 (in x) of an enemy;
//  - arrow rain and the four summons: the enemy has a soldier on the field;
//  - statue turret: an enemy is within the turret's reach of the statue, or the statue has
//    lost at least the turret's heal.
#pragma once

#include <array>
#include <map>

#include "game/progress/ShopData.h"

namespace veloria {

class Game;
class Team;

class ItemAutoplay {
 public:
  static constexpr float CHECK_SECONDS = 1;
  static constexpr float ENGAGE_REACH = 10;

  // `itemsEach` of every item per side; the friendly side casts only when `friendlyCasts`.
  ItemAutoplay(int itemsEach, bool friendlyCasts);
  // Call every frame; acts at most once per CHECK_SECONDS of game time per side.
  void Update(Game& game);
  static bool WouldHelp(ShopData::Item item, const Team& team);
  int Stock(const Team& team, ShopData::Item item) const;

 private:
  void Consider(Team& team);
  int itemsEach_;
  bool friendlyCasts_;
  double nextCheck_ = 0;
  std::map<const Team*, std::array<int, ShopData::ITEM_COUNT>> stock_;
};

}  // namespace veloria
