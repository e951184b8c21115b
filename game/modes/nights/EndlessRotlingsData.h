// What a night-survival run carries from one night to the next — the night number, the
// surviving army, gold, the statue's damage, a bought barricade, the undead met so far, the
// kills — and the records across runs. Nothing is held in memory: every read and write goes
// straight to the key-value store, so a run survives the program being closed between nights.
#pragma once

#include <string>
#include <vector>

#include "game/units/Unit.h"

namespace veloria {

class EndlessRotlingsData {
 public:
  static inline const std::string KEY_CURRENT_DAY = "endlessRotlings_currentDay";
  static inline const std::string KEY_UNITS = "endlessRotlings_units";
  static inline const std::string KEY_GOLD = "endlessRotlings_gold";
  static inline const std::string KEY_STATUE_HEALTH_LOST = "endlessRotlings_statueHealthLost";
  static inline const std::string KEY_HAS_BARRICADE = "endlessRotlings_hasBarricade";
  static inline const std::string KEY_UNITS_SEEN = "endlessRotlings_unitsSeen";
  static inline const std::string KEY_ZOMBIES_KILLED = "endlessRotlings_zombiesKilled";
  static inline const std::string KEY_TOTAL_ZOMBIES_KILLED = "endlessRotlings_totalZombiesKilled";
  static inline const std::string KEY_BEST_DAYS_SURVIVED = "endlessRotlings_bestDaysSurvived";
  static inline const std::string DISCOVERED_PREFIX = "EndlessRotlingDiscovered_";

  // The army saved at the end of a won night: entry i of both lists is one unit.
  struct Units {
    std::vector<Unit::Type> units;
    std::vector<float> healthLoss;
  };

  // A property that reads and writes one stored key (`_gold = 700; int g = _gold;`).
  template <class T, T (*Get)(), void (*Set)(T)>
  struct Property {
    operator T() const { return Get(); }
    const Property& operator=(T value) const {
      Set(value);
      return *this;
    }
  };

  static int GetCurrentDay();
  static void SetCurrentDay(int day);
  static Units GetUnits();
  static void SetUnits(Units units);
  static int GetGold();
  static void SetGold(int gold);
  static float GetStatueHealthLost();
  static void SetStatueHealthLost(float lost);
  static bool GetHasBarricade();
  static void SetHasBarricade(bool has);
  static std::vector<Unit::Type> GetUnitsSeen();
  static void SetUnitsSeen(std::vector<Unit::Type> seen);
  static int GetZombiesKilled();
  static void SetZombiesKilled(int n);
  static int GetTotalZombiesKilled();
  static void SetTotalZombiesKilled(int n);
  static int GetBestDaysSurvived();
  static void SetBestDaysSurvived(int n);

  static constexpr Property<int, GetCurrentDay, SetCurrentDay> _currentDay{};
  static constexpr Property<Units, GetUnits, SetUnits> _units{};
  static constexpr Property<int, GetGold, SetGold> _gold{};
  static constexpr Property<float, GetStatueHealthLost, SetStatueHealthLost> _statueHealthLost{};
  static constexpr Property<bool, GetHasBarricade, SetHasBarricade> _hasBarricade{};
  static constexpr Property<std::vector<Unit::Type>, GetUnitsSeen, SetUnitsSeen> _unitsSeen{};
  static constexpr Property<int, GetZombiesKilled, SetZombiesKilled> _zombiesKilled{};
  static constexpr Property<int, GetTotalZombiesKilled, SetTotalZombiesKilled> _totalZombiesKilled{};
  static constexpr Property<int, GetBestDaysSurvived, SetBestDaysSurvived> _bestDaysSurvived{};

  // The length of the run ended last since the program started (the end-of-run screen).
  static inline int daysSurvivedInLastRun = 0;

  // Several writes that make one event (a won night, a kill) go to disk in one transaction:
  // while a Batch lives, the writes wait; the outermost one saves when it ends.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };

  static void SeenUnit(Unit::Type type);
  static void SwitchToEndlessRotlingsMode();
  static void StartNewEndlessRotlingsCampaign();
  // A night was lost: the barricade bought for it has been used up.
  static void Finish();
  // An undead fell for good.
  static void CountKill();
  // The armory's barricade box: one upgrade point buys the next night's barricade. False when
  // one is already bought or no point is left.
  static bool BuyBarricade();

  static bool IsDiscovered(Unit::Type type);
  static void SetDiscovered(Unit::Type type, bool discovered);

  // The types the new-enemy alert announces, in order.
  static const std::vector<Unit::Type>& AlertTypes();

 private:
  static void Saved();
};

}  // namespace veloria
