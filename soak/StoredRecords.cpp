#include "soak/StoredRecords.h"

#include <climits>
#include <cmath>

#include "engine/store/Store.h"
#include "game/modes/nights/EndlessRotlingsData.h"
#include "game/progress/AchievementsData.h"
#include "game/progress/CampaignData.h"
#include "game/progress/DisplaySettings.h"
#include "game/progress/ShopData.h"
#include "game/progress/SoundSettingsData.h"
#include "game/progress/TournamentData.h"

namespace veloria::hardening {
namespace {

std::vector<std::string> CampaignKeys() {
  std::vector<std::string> keys;
  for (int slot = 0; slot <= CampaignData::ENDLESS_ROTLINGS_SAVE_SLOT; ++slot) keys.push_back("campaign" + std::to_string(slot));
  return keys;
}

// Forgets the player's progress but keeps the table read from content (the campaign's
// difficulty modifiers, the tournament's avatars and levels): that is no part of the record, and
// reading it again for every check would be most of the cost.
template <class Record>
void ResetKeepingTable() {
  const bool hadTable = Record::isLoaded;
  auto table = Record::data;
  Record::ResetStaticState();
  if (!hadTable) return;
  Record::data = std::move(table);
  Record::isLoaded = true;  // gates only the table: Load still reads the stored text
}

// Every slot that exists is read and written back, the way choosing it in the menu does.
void SettleCampaign() {
  engine::Store& store = engine::Store::Instance();
  const int selected = CampaignData::saveSlotIndex;
  for (int slot = 0; slot <= CampaignData::ENDLESS_ROTLINGS_SAVE_SLOT; ++slot) {
    if (!store.HasKey("campaign" + std::to_string(slot))) continue;
    CampaignData::saveSlotIndex = slot;
    CampaignData::Load();
    CampaignData::Save();
  }
  CampaignData::saveSlotIndex = selected;
}

void SettleShop() {
  ShopData::Load();
  ShopData::Save();
}

void SettleAchievements() {
  AchievementsData::Load();
  AchievementsData::Save();
}

void SettleSound() {
  SoundSettingsData::Load();
  SoundSettingsData::Save();
}

void ResetDisplay() {
  DisplaySettings::fullscreen = false;
  DisplaySettings::size = DisplaySettings::SIZES[0];
}

void SettleDisplay() {
  DisplaySettings::Load();
  // The menu's switch writes the whole setting; with no window nothing is applied.
  DisplaySettings::SetFullscreen(DisplaySettings::fullscreen);
}

void SettleTournament() {
  TournamentData::Load();
  TournamentData::Save();
}

void ResetNothing() {}

// A night run's state is read and written through its properties, as the night screens do.
void SettleNights() {
  using D = EndlessRotlingsData;
  engine::Store& store = engine::Store::Instance();
  if (store.HasKey(D::KEY_CURRENT_DAY)) D::SetCurrentDay(D::GetCurrentDay());
  if (store.HasKey(D::KEY_UNITS)) D::SetUnits(D::GetUnits());
  if (store.HasKey(D::KEY_GOLD)) D::SetGold(D::GetGold());
  if (store.HasKey(D::KEY_STATUE_HEALTH_LOST)) D::SetStatueHealthLost(D::GetStatueHealthLost());
  if (store.HasKey(D::KEY_HAS_BARRICADE)) D::SetHasBarricade(D::GetHasBarricade());
  if (store.HasKey(D::KEY_UNITS_SEEN)) D::SetUnitsSeen(D::GetUnitsSeen());
  if (store.HasKey(D::KEY_ZOMBIES_KILLED)) D::SetZombiesKilled(D::GetZombiesKilled());
  if (store.HasKey(D::KEY_TOTAL_ZOMBIES_KILLED)) D::SetTotalZombiesKilled(D::GetTotalZombiesKilled());
  if (store.HasKey(D::KEY_BEST_DAYS_SURVIVED)) D::SetBestDaysSurvived(D::GetBestDaysSurvived());
}

}  // namespace

const std::vector<StoredRecord>& StoredRecords() {
  using D = EndlessRotlingsData;
  static const std::vector<StoredRecord> records = {
      {"campaign", CampaignKeys(), ResetKeepingTable<CampaignData>, SettleCampaign},
      {"items", {ShopData::STORE_KEY, ShopData::REDEEM_STORE_KEY}, ShopData::ResetStaticState, SettleShop},
      {"achievements", {AchievementsData::STORE_KEY}, AchievementsData::ResetStaticState, SettleAchievements},
      {"sound", {SoundSettingsData::MUSIC_KEY, SoundSettingsData::EFFECTS_KEY}, SoundSettingsData::ResetStaticState, SettleSound},
      {"display", {DisplaySettings::FULLSCREEN_KEY, DisplaySettings::WIDTH_KEY, DisplaySettings::HEIGHT_KEY}, ResetDisplay,
       SettleDisplay},
      {"nights",
       {D::KEY_CURRENT_DAY, D::KEY_UNITS, D::KEY_UNITS + "_damaged", D::KEY_GOLD, D::KEY_STATUE_HEALTH_LOST,
        D::KEY_HAS_BARRICADE, D::KEY_UNITS_SEEN, D::KEY_UNITS_SEEN + "_damaged", D::KEY_ZOMBIES_KILLED,
        D::KEY_TOTAL_ZOMBIES_KILLED, D::KEY_BEST_DAYS_SURVIVED},
       ResetNothing, SettleNights},
      {"tournament", {TournamentData::KEY}, ResetKeepingTable<TournamentData>, SettleTournament},
  };
  return records;
}

const StoredRecord* FindStoredRecord(const std::string& name) {
  for (const StoredRecord& r : StoredRecords())
    if (r.name == name) return &r;
  return nullptr;
}

std::map<std::string, std::string> StoredValues(const engine::Store& store, const std::vector<std::string>& keys) {
  std::map<std::string, std::string> values;
  for (const std::string& key : keys) {
    if (!store.HasKey(key)) continue;
    // The store answers every getter for every key; a typed default tells which one holds.
    const int i = store.GetInt(key, INT_MIN);
    const float f = store.GetFloat(key, NAN);
    std::string v = "s:" + store.GetString(key, "\x01");
    if (i != INT_MIN) v += "|i:" + std::to_string(i);
    if (!std::isnan(f)) v += "|f:" + std::to_string(f);
    values[key] = v;
  }
  return values;
}

std::string CheckRoundTrip(const StoredRecord& record) {
  record.reset();
  record.settle();
  const auto first = StoredValues(engine::Store::Instance(), record.keys);
  record.reset();
  record.settle();
  const auto second = StoredValues(engine::Store::Instance(), record.keys);
  if (first == second) return "";
  for (const std::string& key : record.keys) {
    auto a = first.find(key), b = second.find(key);
    const std::string before = a == first.end() ? "(none)" : a->second, after = b == second.end() ? "(none)" : b->second;
    if (before != after) return record.name + ": \"" + key + "\" changed on a second load and save: " + before + " -> " + after;
  }
  return record.name + ": the stored values changed on a second load and save";
}

}  // namespace veloria::hardening
