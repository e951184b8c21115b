/*
 * Keeps the state of a survival run in the key-value store, as plain numbers or as JSON objects
 * for the lists of units. Reads tolerate absent or damaged values and fall back to defaults. The
 * setters write their key and then call Saved, which saves at once unless a Batch is open; an open
 * Batch puts this off until the outermost one closes. The operations at the end build on these
 * getters and setters and on CampaignData, which holds the upgrade points and the save slot.
 */
#include "game/modes/nights/EndlessRotlingsData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/JsonConventions.h"
#include "engine/store/Store.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/progress/CampaignData.h"

namespace veloria {

namespace {

using Json = engine::json::Json;

// Number of open batches. They may be nested, as when an operation with its own batch runs inside
// a caller's, and only the last one to close saves.
int batchDepth = 0;

engine::Store& S() { return engine::Store::Instance(); }

void Unlock(const std::string& achievement) { BattleHooks::Get().UnlockAchievement(achievement); }

// The stored object of a JSON key, or nullopt when absent, empty or malformed.
std::optional<Json> ReadObject(const std::string& key) {
  if (!S().HasKey(key)) return std::nullopt;
  const std::string text = S().GetString(key);
  if (text.empty()) return std::nullopt;
  return engine::json::ParseObject(text, key);
}

// Writes `fields` into the stored object of `key`, keeping the fields it does not know. A text
// that does not parse is kept aside under "<key>_damaged" before it is replaced.
void WriteObject(const std::string& key, const Json& fields) {
  Json out = Json::object();
  if (S().HasKey(key)) {
    const std::string text = S().GetString(key);
    if (auto old = engine::json::ParseObject(text, key)) {
      out = *old;
    } else if (!text.empty()) {
      // Without this copy, the SetString below would destroy the only trace of the unreadable
      // text.
      S().SetString(key + "_damaged", text);
      engine::Log::Warning(key + ": unreadable text kept aside as " + key + "_damaged");
    }
  }
  for (auto it = fields.begin(); it != fields.end(); ++it) out[it.key()] = it.value();
  S().SetString(key, out.dump());
}

// Unit types stored as integers; anything that is not a unit type is left out.
std::vector<Unit::Type> ReadTypes(const Json& obj, const char* field, std::vector<size_t>* kept = nullptr) {
  std::vector<Unit::Type> out;
  if (!obj.contains(field) || !obj[field].is_array()) return out;
  const Json& list = obj[field];
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_number()) continue;
    const double v = list[i].get<double>();
    // Range first: a huge number does not fit an int at all.
    if (!(v >= 0 && v < Unit::TYPE_COUNT)) continue;
    // A fraction is cut off, so 3.7 is read as type 3.
    const int t = static_cast<int>(v);
    out.push_back(static_cast<Unit::Type>(t));
    // Remembers where each accepted entry stood in the stored list, so that a parallel list can
    // still be matched after entries were left out.
    if (kept) kept->push_back(i);
  }
  return out;
}

Json TypesJson(const std::vector<Unit::Type>& types) {
  Json list = Json::array();
  for (Unit::Type t : types) list.push_back(static_cast<int>(t));
  return list;
}

}  // namespace

EndlessRotlingsData::Batch::Batch() { ++batchDepth; }
EndlessRotlingsData::Batch::~Batch() {
  // Saves even if nothing was written in the batch, and also when the scope is left early by a
  // return.
  if (--batchDepth == 0) S().Save();
}

void EndlessRotlingsData::Saved() {
  if (batchDepth == 0) S().Save();
}

// ---- Properties ----

int EndlessRotlingsData::GetCurrentDay() { return std::max(0, S().GetInt(KEY_CURRENT_DAY, 0)); }
void EndlessRotlingsData::SetCurrentDay(int day) {
  S().SetInt(KEY_CURRENT_DAY, day);
  Saved();
  // Day 1 is first stored when night one has been won, so the achievement needs one full night.
  if (day > 0) Unlock("ENDLESS_ROTLING_1_DAY");
}

EndlessRotlingsData::Units EndlessRotlingsData::GetUnits() {
  Units u;
  auto obj = ReadObject(KEY_UNITS);
  if (!obj) return u;
  std::vector<size_t> kept;
  u.units = ReadTypes(*obj, "units", &kept);
  const Json* loss = obj->contains("healthLoss") && (*obj)["healthLoss"].is_array() ? &(*obj)["healthLoss"] : nullptr;
  if (loss) {
    // The losses follow the units they belong to; a missing or odd entry stops the list there
    // (those units come back at full health).
    for (size_t i : kept) {
      // Indexes refer to the stored list, not to the filtered one. If the second of three entries
      // is no unit type, kept is {0, 2} and stored losses of 10, 20, 30 become 10, 30.
      if (i >= loss->size() || !(*loss)[i].is_number()) break;
      const double v = (*loss)[i].get<double>();
      // A loss no float holds would be written back as null, and the list would end there.
      if (!(std::fabs(v) <= std::numeric_limits<float>::max())) break;
      u.healthLoss.push_back(static_cast<float>(v));
    }
  }
  return u;
}
void EndlessRotlingsData::SetUnits(Units units) {
  Json loss = Json::array();
  for (float f : units.healthLoss) loss.push_back(engine::json::FloatValue(f));
  Json fields = Json::object();
  fields["units"] = TypesJson(units.units);
  fields["healthLoss"] = loss;
  WriteObject(KEY_UNITS, fields);
  Saved();
}

// A run without stored gold starts from 500; StartNewEndlessRotlingsCampaign gets back to that by
// deleting the key.
int EndlessRotlingsData::GetGold() { return S().HasKey(KEY_GOLD) ? S().GetInt(KEY_GOLD) : 500; }
void EndlessRotlingsData::SetGold(int gold) {
  S().SetInt(KEY_GOLD, gold);
  Saved();
}

float EndlessRotlingsData::GetStatueHealthLost() {
  return S().HasKey(KEY_STATUE_HEALTH_LOST) ? S().GetFloat(KEY_STATUE_HEALTH_LOST) : 500.0f;
}
void EndlessRotlingsData::SetStatueHealthLost(float lost) {
  S().SetFloat(KEY_STATUE_HEALTH_LOST, lost);
  Saved();
}

bool EndlessRotlingsData::GetHasBarricade() {
  // Only a stored 1 counts as bought; an absent key or another number means no barricade.
  return S().HasKey(KEY_HAS_BARRICADE) && S().GetInt(KEY_HAS_BARRICADE) == 1;
}
void EndlessRotlingsData::SetHasBarricade(bool has) {
  S().SetInt(KEY_HAS_BARRICADE, has ? 1 : 0);
  Saved();
}

std::vector<Unit::Type> EndlessRotlingsData::GetUnitsSeen() {
  // This getter can write: the first read creates an empty list and saves it, unless a batch is
  // open.
  if (!S().HasKey(KEY_UNITS_SEEN)) {
    S().SetString(KEY_UNITS_SEEN, "{\"units\":[]}");
    Saved();
  }
  auto obj = ReadObject(KEY_UNITS_SEEN);
  return obj ? ReadTypes(*obj, "units") : std::vector<Unit::Type>{};
}
void EndlessRotlingsData::SetUnitsSeen(std::vector<Unit::Type> seen) {
  Json fields = Json::object();
  fields["units"] = TypesJson(seen);
  WriteObject(KEY_UNITS_SEEN, fields);
  Saved();
}

int EndlessRotlingsData::GetZombiesKilled() { return S().GetInt(KEY_ZOMBIES_KILLED, 0); }
void EndlessRotlingsData::SetZombiesKilled(int n) {
  S().SetInt(KEY_ZOMBIES_KILLED, n);
  Saved();
}

int EndlessRotlingsData::GetTotalZombiesKilled() { return S().GetInt(KEY_TOTAL_ZOMBIES_KILLED, 0); }
void EndlessRotlingsData::SetTotalZombiesKilled(int n) {
  S().SetInt(KEY_TOTAL_ZOMBIES_KILLED, n);
  Saved();
  // Reached again with each kill past 100, so the unlock is requested repeatedly, not once.
  if (n >= 100) Unlock("ENDLESS_ROTLING_KILL_100");
}

int EndlessRotlingsData::GetBestDaysSurvived() { return S().GetInt(KEY_BEST_DAYS_SURVIVED, 0); }
void EndlessRotlingsData::SetBestDaysSurvived(int n) {
  S().SetInt(KEY_BEST_DAYS_SURVIVED, n);
  Saved();
}

// ---- Operations ----

const std::vector<Unit::Type>& EndlessRotlingsData::AlertTypes() {
  static const std::vector<Unit::Type> types = {Unit::ZOMBIE,      Unit::ZOMBIE_RISER, Unit::ZOMBIE_THROWER,
                                                Unit::ZOMBIE_RUNNER, Unit::ZOMBIE_TANK,  Unit::ZOMBIE_GROLM,
                                                Unit::ZOMBIE_LEADER, Unit::ZOMBIE_TANK_LEADER};
  return types;
}

bool EndlessRotlingsData::IsDiscovered(Unit::Type type) {
  // One key per type, made from the prefix and the type's name; an absent key means not
  // discovered.
  return S().GetInt(DISCOVERED_PREFIX + Unit::TypeName(type), 0) == 1;
}
void EndlessRotlingsData::SetDiscovered(Unit::Type type, bool discovered) {
  S().SetInt(DISCOVERED_PREFIX + Unit::TypeName(type), discovered ? 1 : 0);
  Saved();
}

void EndlessRotlingsData::SeenUnit(Unit::Type type) {
  std::vector<Unit::Type> seen = GetUnitsSeen();
  // The list holds each type once, and a type already known causes no write.
  if (std::find(seen.begin(), seen.end(), type) != seen.end()) return;
  seen.push_back(type);
  SetUnitsSeen(seen);
}

void EndlessRotlingsData::SwitchToEndlessRotlingsMode() {
  // The slot has to be chosen before Load, which then reads the survival run's campaign data.
  CampaignData::SetSaveSlot(CampaignData::ENDLESS_ROTLINGS_SAVE_SLOT);
  CampaignData::Load();
}

void EndlessRotlingsData::StartNewEndlessRotlingsCampaign() {
  Batch batch;
  SwitchToEndlessRotlingsMode();
  // Must be read before the keys are deleted below. The day counts from 0, so a run that ended on
  // day 4 gives 5.
  daysSurvivedInLastRun = GetCurrentDay() + 1;
  if (GetBestDaysSurvived() < daysSurvivedInLastRun) SetBestDaysSurvived(daysSurvivedInLastRun);
  // The best result and the total kills are not in this list, so they carry over from run to run.
  for (const std::string* key : {&KEY_UNITS, &KEY_CURRENT_DAY, &KEY_GOLD, &KEY_ZOMBIES_KILLED, &KEY_UNITS_SEEN})
    S().DeleteKey(*key);
  for (Unit::Type t : AlertTypes()) SetDiscovered(t, false);
  CampaignData::ResetSlot(CampaignData::ENDLESS_ROTLINGS_SAVE_SLOT);
  // Set after the slot's reset and before Save, so that these values are the ones stored for the
  // new run.
  CampaignData::level = 12;
  // The run is played on Normal, whatever slot was open before.
  CampaignData::difficulty = 0;
  CampaignData::Save();
}

void EndlessRotlingsData::Finish() {
  // The check avoids a needless save when there is no barricade to clear.
  if (GetHasBarricade()) SetHasBarricade(false);
}

void EndlessRotlingsData::CountKill() {
  // Joins both counters into one save per kill instead of two.
  Batch batch;
  SetZombiesKilled(GetZombiesKilled() + 1);
  SetTotalZombiesKilled(GetTotalZombiesKilled() + 1);
}

bool EndlessRotlingsData::BuyBarricade() {
  // A refusal comes before anything is changed, so no point is lost on a second purchase.
  if (GetHasBarricade() || CampaignData::upgradePoints <= 0) return false;
  // Spans the spent point and the barricade flag, so the save that SetHasBarricade asks for waits
  // until the operation is done.
  Batch batch;
  CampaignData::upgradePoints -= 1;
  CampaignData::Save();
  SetHasBarricade(true);
  return true;
}

}  // namespace veloria
