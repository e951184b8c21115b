// What a night's wave is made of: a budget that grows with the night, a script of which undead
// may come on which night, one type not met yet on set nights, and the budget shared among the
// chosen types by random weights. The order of the list matters: the night spawns neighbours
// together, so leaders and the boss lead, then each ordinary type in catalogue order.
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/modes/nights/EndlessRotlings.h"
#include "game/modes/nights/EndlessRotlingsData.h"

namespace veloria {

namespace {

using T = Unit::Type;
// The pools StandardWave draws from. The digit is the pool's size: P4 adds the crawler to P3, P5
// the runner, P6 the tank, and P8 both leaders, which PL holds alone.
const std::vector<T> P3 = {Unit::ZOMBIE, Unit::ZOMBIE_RISER, Unit::ZOMBIE_THROWER};
const std::vector<T> P4 = {Unit::ZOMBIE, Unit::ZOMBIE_RISER, Unit::ZOMBIE_RISER_CRAWLER, Unit::ZOMBIE_THROWER};
const std::vector<T> P5 = {Unit::ZOMBIE, Unit::ZOMBIE_RUNNER, Unit::ZOMBIE_RISER, Unit::ZOMBIE_RISER_CRAWLER,
                           Unit::ZOMBIE_THROWER};
const std::vector<T> P6 = {Unit::ZOMBIE,       Unit::ZOMBIE_TANK,          Unit::ZOMBIE_RUNNER,
                           Unit::ZOMBIE_RISER, Unit::ZOMBIE_RISER_CRAWLER, Unit::ZOMBIE_THROWER};
const std::vector<T> P8 = {Unit::ZOMBIE_LEADER, Unit::ZOMBIE_TANK_LEADER, Unit::ZOMBIE,
                           Unit::ZOMBIE_TANK,   Unit::ZOMBIE_RUNNER,      Unit::ZOMBIE_RISER,
                           Unit::ZOMBIE_RISER_CRAWLER, Unit::ZOMBIE_THROWER};
const std::vector<T> PL = {Unit::ZOMBIE_LEADER, Unit::ZOMBIE_TANK_LEADER};

float U() { return engine::Random::Engine().Value(); }
int Index(size_t count) { return engine::Random::Engine().Index(static_cast<int>(count)); }

std::vector<T> Join(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

int EndlessRotlings::GetWaveRating(int day) {
  if (day <= 0) return static_cast<int>(std::ceil(50 + 30 * U()));
  if (day == 1) return static_cast<int>(std::ceil(80 + 30 * U()));
  const float u = U();
  // From day 2 the rating climbs with the day until it stops at 250. On day 5 a draw of 0.5 gives
  // (1 + 5) / 10 = 0.6 and so 190; from day 10 the cap is reached whatever the draw.
  return static_cast<int>(std::ceil(100 + 150 * std::min(1.0f, (2 * u + static_cast<float>(day)) / 10)));
}

std::vector<Unit::Type> EndlessRotlings::PickUnseen(const std::vector<Unit::Type>& types) {
  if (types.empty()) return {};
  const std::vector<T> seen = EndlessRotlingsData::_unitsSeen;
  std::vector<T> unseen;
  for (T t : types)
    if (std::find(seen.begin(), seen.end(), t) == seen.end()) unseen.push_back(t);
  // Once every type of the pool has been met, the choice falls back to the whole pool, so a
  // non-empty pool always yields one type. Nothing is marked as seen here; BuildWave does that.
  const std::vector<T>& from = unseen.empty() ? types : unseen;
  return {from[static_cast<size_t>(Index(from.size()))]};
}

// Draws without repeats by removing each pick from a copy of the pool. Asking for more than the
// pool holds returns all of it, in random order.
std::vector<Unit::Type> EndlessRotlings::PickN(const std::vector<Unit::Type>& types, int n) {
  std::vector<T> result, pool = types;
  for (int k = 0; k < n && !pool.empty(); ++k) {
    const size_t i = static_cast<size_t>(Index(pool.size()));
    result.push_back(pool[i]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return result;
}

std::vector<WaveUnit> EndlessRotlings::GetWaveUnitsFromTypes(const std::vector<Unit::Type>& types) const {
  std::vector<WaveUnit> out;
  // Walking the catalogue rather than the request fixes the order of the result and makes a type
  // requested twice count once. A type without a catalogue entry drops out.
  for (const WaveUnit& w : waveUnits)
    if (std::find(types.begin(), types.end(), w.unitType) != types.end()) out.push_back(w);
  return out;
}

std::vector<int> EndlessRotlings::ShareBudget(int rating, const std::vector<WaveUnit>& entries,
                                              const std::vector<float>& weights) {
  float sum = 0;
  for (float w : weights) sum += w;
  std::vector<int> counts;
  for (size_t i = 0; i < entries.size(); ++i) {
    // All weights drawn as 0: every entry takes an equal share instead of none.
    const float w = i < weights.size() ? weights[i] : 0;
    const float share = sum > 0 ? w / sum : 1.0f / static_cast<float>(entries.size());
    const int value = std::max(1, entries[i].value);
    // Rounding down leaves part of the budget unspent and can give an entry nothing. With rating
    // 100, weights 0.6 and 0.2 and values 10 and 20, the shares are 75 and 25, which buy 7 and 1.
    counts.push_back(std::max(0, static_cast<int>(std::floor(share * static_cast<float>(rating) / static_cast<float>(value)))));
  }
  return counts;
}

std::vector<Unit::Type> EndlessRotlings::BuildWave(int rating, const std::vector<Unit::Type>& types,
                                                   bool shouldThrowInAFewRotlings) {
  // Every chosen type is marked as met, even one whose share then buys no unit. This must come
  // after PickUnseen has chosen, or the new type would no longer look new.
  for (T t : types) EndlessRotlingsData::SeenUnit(t);
  std::vector<T> result, ordinary;
  for (T t : types) {
    // Leaders and the boss are added outside the budget. A leader type comes once in 50% of waves,
    // twice in 35% and three times in 15%.
    if (t == Unit::ZOMBIE_LEADER || t == Unit::ZOMBIE_TANK_LEADER) {
      result.push_back(t);
      if (U() < 0.5f) {
        result.push_back(t);
        if (U() < 0.3f) result.push_back(t);
      }
    } else if (t == Unit::ZOMBIE_GROLM) {
      result.push_back(t);
      if (U() < 0.2f) result.push_back(t);
    } else {
      ordinary.push_back(t);
    }
  }
  const std::vector<WaveUnit> entries = GetWaveUnitsFromTypes(ordinary);
  std::vector<float> weights;
  for (size_t i = 0; i < entries.size(); ++i) weights.push_back(U());
  const std::vector<int> counts = ShareBudget(rating, entries, weights);
  for (size_t i = 0; i < entries.size(); ++i)
    result.insert(result.end(), static_cast<size_t>(counts[i]), entries[i].unitType);
  // These come on top of the budget and at the end of the list: a rating of 155 adds 16.
  if (shouldThrowInAFewRotlings)
    result.insert(result.end(), static_cast<size_t>(std::ceil(static_cast<float>(rating) * 0.1f)), Unit::ZOMBIE);
  return result;
}

std::vector<Unit::Type> EndlessRotlings::StandardWave(int rating, int day) {
  std::vector<T> types;
  bool extra = false;
  bool bossChance = day >= 10;
  switch (day) {
    case 0: types = {Unit::ZOMBIE}; break;
    case 1: types = PickUnseen(P3), extra = true; break;
    case 2: types = PickUnseen(P4), extra = true; break;
    case 3: types = P4; break;
    case 4: types = PickUnseen(P5), extra = true; break;
    case 5: types = PickN(P5, 3); break;
    case 6: types = PickUnseen(P6), extra = true; break;
    // The two draws are independent, so a type may appear twice in the list; GetWaveUnitsFromTypes
    // merges it into one entry.
    case 7: types = Join(PickUnseen(P6), PickN(P6, 2)); break;
    case 8: types = PickN(P6, 3), extra = true; break;
    case 9: types = Join(PickN(P6, 3), {Unit::ZOMBIE_GROLM}); break;
    case 10: types = PickN(P6, 3); break;
    case 11: types = Join(PickN(P6, 3), PickUnseen(PL)); break;
    case 12: types = PickN(P8, 4); break;
    case 13: types = PickN(P8, 3); break;
    default: {
      const float u = U();
      if (day < 20) {
        // One type has a 10% chance, two 20%, three 30% and four 40%.
        types = PickN(P8, u < 0.1f ? 1 : u < 0.3f ? 2 : u < 0.6f ? 3 : 4);
      } else {
        // From day 20 the whole of P8 comes in 70% of the draws.
        types = u < 0.1f ? PickN(P8, 2) : u < 0.3f ? PickN(P8, 3) : P8;
      }
      break;
    }
  }
  // A negative day has passed through the default branch; its draw is replaced here.
  if (day < 0) types = {Unit::ZOMBIE};
  // Pushed last, but BuildWave still places it ahead of the ordinary types.
  if (bossChance && U() > 0.5f) types.push_back(Unit::ZOMBIE_GROLM);
  return BuildWave(rating, types, extra);
}

}  // namespace veloria
