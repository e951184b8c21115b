// The player's stand-in for the headless runner: it leads the friendly army the way a player at
// the battle screen does, through the HUD's own buttons (build buttons, stance toggles, item
// cards, the release button) and by taking one soldier and steering it with the direct-control
// keys. It never reaches into the army past what a player's hands could do. Its rules are in
// docs/bot.md; it draws no random numbers, so a seed replays the same battle.
#pragma once

#include <map>
#include <string>

#include "game/battle/hooks/BattleHooks.h"
#include "game/units/Unit.h"

namespace veloria {

class Game;
class Hud;
class Team;

// What the bot did, for the battle's report.
struct BotTally {
  std::map<Unit::Type, int> bought;       // units its presses put into the build queue
  std::map<std::string, int> orders;      // "GARRISON", "DEFEND", "ATTACK", "TAKE_SOLDIER", item names
};

class PlayerBot : public TeamCommander {
 public:
  // The rules' numbers (game seconds and world units).
  static constexpr float BUY_SECONDS = 1.0f;          // how often the build row is looked at
  static constexpr int QUEUE_DEPTH = 2;               // units kept waiting in the build queue
  static constexpr float SAVE_UP_SECONDS = 12.0f;     // saving for a dear type before settling for less
  static constexpr float STANCE_SECONDS = 5.0f;       // least time between two stance orders
  static constexpr float ITEM_SECONDS = 3.0f;         // least time between two items
  static constexpr float TAKE_EVERY_SECONDS = 40.0f;  // a soldier is taken this long after the last release
  static constexpr float CONTROL_SECONDS = 15.0f;     // how long one soldier is steered
  static constexpr float ENEMY_NEAR_WALL = 18.0f;     // an enemy this close to the wall is an assault
  static constexpr float IMPATIENT_SECONDS = 360.0f;  // after this long an even army attacks

  // `tally`, when given, counts what the bot does.
  explicit PlayerBot(Team& team, BotTally* tally = nullptr);
  ~PlayerBot() override;

  // One look at the battle (every frame, from the level's referee step).
  void Update() override;

  // The army the rules aim for: the share of each soldier type (0 when the level does not
  // offer it), and the miners kept digging.
  static float ArmyShare(Unit::Type type);
  int MinerTarget() const;
  // The type to buy next from the unlocked ones (MINER when a miner is due), or Unit::STATUE
  // when nothing is worth buying now (saving up, or nothing on offer).
  Unit::Type NextPurchase(double now);
  // The stance the army should stand in now.
  int WantedStance() const;
  Unit* ControlledSoldier() const;

 private:
  void Buy(Hud& hud, double now);
  void Command(Hud& hud, double now);
  void CastItems(double now);
  void DirectControl(Hud& hud, double now);
  void Steer(Unit& soldier);
  void TakeSoldier(double now);
  void Release(Hud& hud, double now);
  void HoldKey(const char* name, bool down);
  void ReleaseKeys();
  bool Unlocked(Unit::Type type) const;
  bool PressBuildButton(Hud& hud, Unit::Type type);

  Team* team_;
  double nextBuy_ = 0, savingSince_ = -1;
  double lastStanceOrder_ = -1e9, startedAt_ = -1;
  double nextItem_ = 0;
  double nextTake_ = 20, controlUntil_ = 0;
  Unit* controlled_ = nullptr;
  BotTally* tally_;
  std::map<const char*, bool> held_;
};

}  // namespace veloria
