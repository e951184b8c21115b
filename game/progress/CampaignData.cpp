/*
 * Holds the active slot's progress in static members and moves it to and from one JSON text per
 * slot in the key-value store. Load parses the slot's text through a one-entry cache and copies
 * the result over the statics; Save turns the statics back into text and flushes the store. The
 * upgrade lookups and purchases call Load first, so a change to the statics that has not been
 * saved is replaced by the stored value. The menu queries about a given slot read the store
 * directly and leave the statics alone. Modifier sets come from a separate content file, read
 * again whenever isLoaded is false.
 */
#include "game/progress/CampaignData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/battle/hooks/Services.h"
#include "game/battle/hooks/SoundHooks.h"

namespace veloria {

namespace {

using Json = nlohmann::ordered_json;

// Not const, because SetResourcePath replaces it; ResetStaticState leaves it as it is.
std::string resourcePath = std::string(VELORIA_CONTENT_DIR) + "/campaign/CampaignData.json";

// Stored numbers are read as floating point and truncated; out-of-range values saturate
// instead of overflowing the conversion.
int TruncToInt(double v) {
  // NaN is the one value unequal to itself; it becomes 0, since converting it to int is undefined.
  // Otherwise 2.9 gives 2, -2.9 gives -2 and 1e12 gives INT_MAX, which the caller then clamps to
  // its own range.
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(std::trunc(v));
}

int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Slot 0 gives "campaign0". DoesACampaignSaveExist spells these keys out, so a change of prefix
// has to be made there too, and would leave existing saves under their old names.
std::string SlotKey(int slot) { return "campaign" + std::to_string(slot); }

// What one stored slot text says, parsed once: every accessor calls Load(), and a large or
// damaged text must not be parsed (or warned about) at every upgrade lookup of a battle.
struct ParsedSlot {
  // An empty optional means the field was absent or of the wrong type. ApplyStoredText then leaves
  // the matching static alone, except for upgrades, which it clears.
  std::optional<int> level, difficulty, upgradePoints, finishedCampaignLevelSelected;
  std::optional<double> time, totalTime;
  std::optional<bool> hasShownAttackTip, hasShownDefendTip, isCampaignFinished, isTrackingTotalPlayTime;
  std::optional<std::vector<std::pair<std::string, int>>> upgrades;
  // Written by a newer build: kept through our saves. Shared, since every lookup applies it.
  std::shared_ptr<const Json> unknownFields = std::make_shared<const Json>(Json::object());
};

// Holds one slot only, so switching slots replaces it. The text is kept beside the revision so
// that a store write which left this slot's text unchanged costs a string comparison and not a new
// parse.
struct SlotCache {
  std::string key, text;
  uint64_t revision = 0;
  bool valid = false;
  ParsedSlot parsed;
};
SlotCache slotCache;

// The fields a newer build wrote, for the key they were read from.
std::string unknownFieldsKey;
// Shares the object held in slotCache.parsed, so it is replaced whole and never edited.
// unknownFieldsKey has to be set with it, because ToJson merges these fields only into the slot
// they were read from.
std::shared_ptr<const Json> unknownFields;


// The parsed slot text, or null when the key is missing or its text is not a JSON object.
Json ParseSlot(const std::string& key) {
  // The null Json returned on failure fails the callers' is_object test, which gives them their
  // "no such save" answer. Parsing is asked not to throw, so broken text arrives as a discarded
  // value.
  engine::Store& store = engine::Store::Instance();
  if (!store.HasKey(key)) return Json();
  Json parsed = Json::parse(store.GetString(key), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return Json();
  return parsed;
}

// One modifier set of content/campaign/CampaignData.json. Ranges: health 0.1 .. 100,
// damage 0 .. 100, unitCost 0 .. 100, extraMiners 0 .. 20; every set is required and unknown
// fields are refused, like every other content file.
DifficultyModifiers ReadModifiers(engine::ContentReader& root, const char* field) {
  engine::ContentReader r = root.Object(field);
  DifficultyModifiers m;
  m.health = r.FloatIn("health", m.health, 0.1f, 100);
  m.damage = r.FloatIn("damage", m.damage, 0, 100);
  m.unitCost = r.FloatIn("unitCost", m.unitCost, 0, 100);
  m.extraMiners = r.IntIn("extraMiners", m.extraMiners, 0, 20);
  r.Finish();
  return m;
}

// Neutral values go in first, so both failure paths can simply leave. The file's values are
// assigned only once ReadResource has returned, so an error halfway through never leaves a mixture
// of sets.
void LoadResource() {
  CampaignData::data = CampaignData::Resource{};
  if (!std::filesystem::exists(resourcePath)) {
    engine::Log::Error(resourcePath + ": the \"CampaignData\" resource is missing; using neutral modifiers");
    return;
  }
  try {
    CampaignData::data = CampaignData::ReadResource(resourcePath);
  } catch (const engine::ContentError& e) {
    // The program checked the file at start-up; one changed under a running game falls back.
    engine::Log::Error(std::string(e.what()) + "; using neutral modifiers");
  }
}

void PlayUiSound(const char* sound) {
  SoundHooks::PlayRandomSound(sound, SoundHooks::cameraPosition, 1, false, 1, SoundHooks::MIXER_GROUP::UI);
}

}  // namespace

// Fills a local object and does not touch CampaignData::data, so a start-up check can call it
// without changing the modifiers in use.
CampaignData::Resource CampaignData::ReadResource(const std::string& path) {
  engine::ContentFile file = engine::ContentFile::Load(path);
  engine::ContentReader root = file.Reader();
  Resource d;
  d.normalModifiers = ReadModifiers(root, "normalModifiers");
  d.hardModifiers = ReadModifiers(root, "hardModifiers");
  d.insaneModifiers = ReadModifiers(root, "insaneModifiers");
  d.normalTournamentModifiers = ReadModifiers(root, "normalTournamentModifiers");
  d.hardTournamentModifiers = ReadModifiers(root, "hardTournamentModifiers");
  d.insaneTournamentModifiers = ReadModifiers(root, "insaneTournamentModifiers");
  root.Finish();
  return d;
}

const std::string& CampaignData::ResourcePath() { return resourcePath; }

// Only marks the state as not loaded: the file is opened by the next Load or GetData, and until
// then data keeps the old modifiers.
void CampaignData::SetResourcePath(std::string path) {
  resourcePath = std::move(path);
  isLoaded = false;
}

// Forgets memory only; the store is untouched, so the next Load brings the saved slot back. The
// values repeat the initialisers in the header and must change together with them. Emptying the
// upgrade tables is what makes InitUpgrades build them again.
void CampaignData::ResetStaticState() {
  level = 1;
  difficulty = 0;
  upgradePoints = 0;
  time = 0;
  hasShownAttackTip = hasShownDefendTip = isCampaignFinished = false;
  finishedCampaignLevelSelected = 13;
  isTrackingTotalPlayTime = false;
  totalTime = 0;
  upgrades.clear();
  saveSlotIndex = 0;
  isLoaded = false;
  data = Resource{};
  upgradeTitles.clear();
  upgradeDescriptions.clear();
  upgradeMaxLevels.clear();
  slotCache = SlotCache{};
  unknownFieldsKey.clear();
  unknownFields.reset();
}

// The first call loads the slot as well as the modifiers, and so writes a default save if the slot
// has none. Later calls do not reload the slot, unlike the upgrade lookups.
const CampaignData::Resource& CampaignData::GetData() {
  if (!isLoaded) Load();
  return data;
}

void CampaignData::InitUpgrades() {
  struct Entry { const std::string* key; const char* title; const char* description; };
  static const Entry catalogue[] = {
      {&U_MINER_BAG, "Miner Bag", "Miner Bag Description"},
      {&U_MINER_PICKAXE, "Miner Pick Axe", "Miner Pickaxe Description"},
      {&U_STATUE_INCOME, "Statue Crown", "Statue Income Description"},
      {&U_STATUE_HEALTH, "Statue Size", "Statue Health Description"},
      {&U_CASTLE_ARCHER, "Castle Archer", "Castle Archer Description"},
      {&U_BLADEKIN_SWORD, "Bladekin Sword", "Bladekin Sword Description"},
      {&U_BLADEKIN_SPEED, "Bladekin Helmet", "Bladekin Speed Description"},
      {&U_FLETCHAN_ARROW, "Fletchan Quiver", "Fletchan Arrow Description"},
      {&U_HOPLAN_HELMET, "Hoplan Helmet", "Hoplan Helmet Description"},
      {&U_HOPLAN_SPEAR, "Hoplan Spear", "Hoplan Spear Description"},
      {&U_HOPLAN_SHIELD, "Hoplan Shield", "Hoplan Shield Description"},
      {&U_HEXMAR_SUMMON, "Hexmar Hat", "Hexmar Summon Description"},
      {&U_HEXMAR_STUN, "Hexmar Staff", "Hexmar Stun Description"},
      {&U_GIANT_HEALTH, "Giant Growth", "Giant Health Description"},
      {&U_ENDLESS_BARRICADE, "Endless Barricade Title", "Endless Barricade Description"},
  };
  // The catalogue never changes: rebuilt only after ResetStaticState emptied it, because every
  // upgrade lookup in a battle loads the slot and must not allocate.
  if (upgradeTitles.size() == std::size(catalogue) && upgradeDescriptions.size() == std::size(catalogue) &&
      upgradeMaxLevels.size() == 1)
    return;
  // Load must run this before it reads the slot, since upgradeMaxLevels sets the clamp for stored
  // levels: without the table a bladekin_sword of 4 would be cut to the default of 3.
  upgradeTitles.clear();
  upgradeDescriptions.clear();
  upgradeMaxLevels.clear();
  for (const auto& e : catalogue) {
    // Each row needs its own key. Two rows sharing one would leave the map smaller than the
    // catalogue, and the size test above would then rebuild the tables on every call.
    upgradeTitles[*e.key] = e.title;
    upgradeDescriptions[*e.key] = e.description;
  }
  // The early return above expects exactly one entry here. Adding another cap means raising that
  // number, or every lookup rebuilds the tables.
  upgradeMaxLevels[U_BLADEKIN_SWORD] = 4;
}

// Changes an existing entry in place, so the list and the saved JSON keep the order of first
// purchase. It neither clamps nor saves; Upgrade does both.
void CampaignData::SetUpgradeLevel(const std::string& upgrade, int value) {
  for (auto& [key, stored] : upgrades)
    if (key == upgrade) {
      stored = value;
      return;
    }
  upgrades.emplace_back(upgrade, value);
}

namespace {

// Has to name every field ToJson writes. A field missing here would be taken for an unknown one on
// load, and since ToJson merges unknown fields last, the old stored value would overwrite the
// current one on each save.
const char* const KNOWN_FIELDS[] = {"level", "difficulty", "upgradePoints", "time", "hasShownAttackTip",
                                    "hasShownDefendTip", "isCampaignFinished", "finishedCampaignLevelSelected",
                                    "isTrackingTotalPlayTime", "totalTime", "upgrades"};

// The fields of a stored slot object that this build does not know.
std::shared_ptr<const Json> UnknownFieldsOf(const Json& object) {
  // Text that did not parse gives an empty object, never a null pointer.
  Json unknown = Json::object();
  if (object.is_object())
    for (auto it = object.begin(); it != object.end(); ++it)
      if (std::find(std::begin(KNOWN_FIELDS), std::end(KNOWN_FIELDS), it.key()) == std::end(KNOWN_FIELDS))
        unknown[it.key()] = it.value();
  return std::make_shared<const Json>(std::move(unknown));
}

// Reads each field on its own, so one bad field does not cost the others. A wrong type counts as
// damage: the field is skipped, the first such problem is remembered, and the whole text is set
// aside once at the end. A number out of range is not damage; it is clamped with its own warning,
// so level 15 becomes 12 and upgradePoints 150 becomes 99. An absent field is silently accepted.
// No static progress value is changed here.
ParsedSlot ParseStoredText(const std::string& key, const std::string& text,
                           const std::map<std::string, int>& maxLevels) {
  ParsedSlot out;
  bool damaged = false;
  std::string problem;
  auto note = [&](const std::string& what) {
    damaged = true;
    if (problem.empty()) problem = what;
  };
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    note("is not a JSON object");
  } else {
    auto readInt = [&](const char* field, std::optional<int>& dest, int lo, int hi) {
      auto it = parsed.find(field);
      if (it == parsed.end()) return;
      if (!it->is_number()) return note(std::string("field \"") + field + "\" is not a number");
      int v = TruncToInt(it->get<double>());
      int clamped = ClampInt(v, lo, hi);
      if (clamped != v)
        engine::Log::Warning("CampaignData: \"" + key + "\" field \"" + field + "\" = " + std::to_string(v) +
                             " is out of range; clamped to " + std::to_string(clamped));
      dest = clamped;
    };
    auto readDouble = [&](const char* field, std::optional<double>& dest) {
      auto it = parsed.find(field);
      if (it == parsed.end()) return;
      if (!it->is_number()) return note(std::string("field \"") + field + "\" is not a number");
      dest = it->get<double>();
    };
    auto readBool = [&](const char* field, std::optional<bool>& dest) {
      auto it = parsed.find(field);
      if (it == parsed.end()) return;
      if (!it->is_boolean()) return note(std::string("field \"") + field + "\" is not a boolean");
      dest = it->get<bool>();
    };
    readInt("level", out.level, 1, CampaignData::MAX_LEVEL);
    readInt("difficulty", out.difficulty, 0, CampaignData::MAX_DIFFICULTY);
    readInt("upgradePoints", out.upgradePoints, 0, CampaignData::MAX_UPGRADE_POINTS);
    readDouble("time", out.time);
    readBool("hasShownAttackTip", out.hasShownAttackTip);
    readBool("hasShownDefendTip", out.hasShownDefendTip);
    readBool("isCampaignFinished", out.isCampaignFinished);
    // The full int range means no clamping beyond TruncToInt's. The starting value is 13, above
    // MAX_LEVEL, so the level range would alter it.
    readInt("finishedCampaignLevelSelected", out.finishedCampaignLevelSelected, INT_MIN, INT_MAX);
    readBool("isTrackingTotalPlayTime", out.isTrackingTotalPlayTime);
    readDouble("totalTime", out.totalTime);
    auto ups = parsed.find("upgrades");
    if (ups != parsed.end() && !ups->is_object()) {
      note("field \"upgrades\" is not an object");
    } else if (ups != parsed.end()) {
      out.upgrades.emplace();
      // An entry that is not a number is left out and the rest are kept. Keys outside the
      // catalogue are kept too, capped at the default, so they survive the next save. For example,
      // 7 becomes 4 for bladekin_sword and 3 for any other key.
      for (auto it = ups->begin(); it != ups->end(); ++it) {
        if (!it.value().is_number()) {
          note("upgrade \"" + it.key() + "\" is not a number");
          continue;
        }
        auto maxIt = maxLevels.find(it.key());
        const int max = maxIt == maxLevels.end() ? CampaignData::DEFAULT_MAX_UPGRADE_LEVEL : maxIt->second;
        int v = TruncToInt(it.value().get<double>());
        int clamped = ClampInt(v, 0, max);
        if (clamped != v)
          engine::Log::Warning("CampaignData: \"" + key + "\" upgrade \"" + it.key() + "\" = " + std::to_string(v) +
                               " is out of range; clamped to " + std::to_string(clamped));
        out.upgrades->emplace_back(it.key(), clamped);
      }
    }
    out.unknownFields = UnknownFieldsOf(parsed);
  }
  if (damaged) {
    // The text is replaced by the next save: a copy goes aside first, in the same transaction.
    const std::string aside = engine::Store::Instance().KeepAside(key);
    engine::Log::Warning("CampaignData: the stored text of \"" + key + "\" " + problem +
                         "; the readable fields are used, and the whole text is kept as \"" + aside + "\"");
  }
  return out;
}

}  // namespace

// Parses only when the cache cannot answer: the key differs, or the store has changed and so has
// the text. Reusing the parse also keeps the same warnings from being logged, and the same damaged
// text from being set aside, at each lookup.
void CampaignData::ApplyStoredText(const std::string& key, const std::string& text) {
  engine::Store& store = engine::Store::Instance();
  SlotCache& c = slotCache;
  if (!(c.valid && c.key == key && (c.revision == store.revision() || c.text == text))) {
    c.parsed = ParseStoredText(key, text, upgradeMaxLevels);
    c.key = key;
    c.text = text;
    c.valid = true;
  }
  // Taken after the parse, because ParseStoredText may itself write to the store through
  // KeepAside. An earlier revision could already be out of date and make the next Load fetch the
  // text again.
  c.revision = store.revision();
  const ParsedSlot& p = c.parsed;
  if (p.level) level = *p.level;
  if (p.difficulty) difficulty = *p.difficulty;
  if (p.upgradePoints) upgradePoints = *p.upgradePoints;
  if (p.time) time = *p.time;
  if (p.hasShownAttackTip) hasShownAttackTip = *p.hasShownAttackTip;
  if (p.hasShownDefendTip) hasShownDefendTip = *p.hasShownDefendTip;
  if (p.isCampaignFinished) isCampaignFinished = *p.isCampaignFinished;
  if (p.finishedCampaignLevelSelected) finishedCampaignLevelSelected = *p.finishedCampaignLevelSelected;
  if (p.isTrackingTotalPlayTime) isTrackingTotalPlayTime = *p.isTrackingTotalPlayTime;
  if (p.totalTime) totalTime = *p.totalTime;
  // Assigned over the previous list (not a cleared one), so its strings keep their storage.
  if (p.upgrades)
    upgrades = *p.upgrades;
  else
    upgrades.clear();
  unknownFieldsKey = key;
  unknownFields = p.unknownFields;
}

// Replaces the statics with what the store holds, so save any change before calling something that
// loads. Level, time, points and the three flags go back to defaults first. Difficulty,
// finishedCampaignLevelSelected, isTrackingTotalPlayTime and totalTime are not reset: where the
// text lacks them, or the slot is new, they keep their present values.
void CampaignData::Load() {
  if (!isLoaded) LoadResource();
  InitUpgrades();
  level = 1;
  time = 0;
  upgradePoints = 0;
  hasShownAttackTip = hasShownDefendTip = isCampaignFinished = false;
  engine::Store& store = engine::Store::Instance();
  std::string key = GetSaveSlotFromIndex();
  // The cached parse is trusted while the store has not changed since; the text itself is
  // fetched (a copy) only after some write.
  if (slotCache.valid && slotCache.key == key && slotCache.revision == store.revision()) {
    ApplyStoredText(key, slotCache.text);
  } else if (store.HasKey(key)) {
    ApplyStoredText(key, store.GetString(key));
  } else {
    engine::Log::Info("CampaignData: no \"" + key + "\" in the store; starting it with default progress");
    upgrades.clear();
    // Marks the slot as having no unknown fields, so later saves neither parse the text to look
    // for them nor carry over those of the slot loaded before.
    unknownFieldsKey = key;
    unknownFields.reset();
    Save();
  }
  isLoaded = true;
}

// Not a pure conversion: it may replace the remembered unknown fields when the active slot is not
// the one they came from. The ordered JSON type writes fields in the order they are set here, with
// the unknown ones after them.
std::string CampaignData::ToJson() {
  Json j;
  j["level"] = level;
  j["difficulty"] = difficulty;
  j["upgradePoints"] = upgradePoints;
  j["time"] = time;
  j["hasShownAttackTip"] = hasShownAttackTip;
  j["hasShownDefendTip"] = hasShownDefendTip;
  j["isCampaignFinished"] = isCampaignFinished;
  j["finishedCampaignLevelSelected"] = finishedCampaignLevelSelected;
  j["isTrackingTotalPlayTime"] = isTrackingTotalPlayTime;
  j["totalTime"] = totalTime;
  Json ups = Json::object();
  for (const auto& [key, value] : upgrades) ups[key] = value;
  j["upgrades"] = ups;
  const std::string key = GetSaveSlotFromIndex();
  engine::Store& store = engine::Store::Instance();
  if (unknownFieldsKey != key && store.HasKey(key)) {
    // Saved before this slot was ever loaded: the newer build's fields still come along.
    unknownFields = UnknownFieldsOf(Json::parse(store.GetString(key), nullptr, false));
    unknownFieldsKey = key;
  }
  // The key test keeps one slot's unknown fields out of another slot's text.
  if (unknownFieldsKey == key && unknownFields)
    for (auto it = unknownFields->begin(); it != unknownFields->end(); ++it) j[it.key()] = it.value();
  return j.dump();
}

// Writes the statics under whichever slot is active now, without checking that they were loaded
// from it.
void CampaignData::Save() {
  engine::Store& store = engine::Store::Instance();
  store.SetString(GetSaveSlotFromIndex(), ToJson());
  store.Save();
}

std::string CampaignData::GetSaveSlotFromIndex() { return SlotKey(saveSlotIndex); }

// Changes the index only. The statics still hold the previous slot's values until the next Load,
// and isLoaded stays true, so GetData will not trigger one. The comparison has to come before the
// assignment, so that choosing the same slot again keeps the map trail.
void CampaignData::SetSaveSlot(int saveSlot) {
  if (saveSlot != saveSlotIndex) Services::Get().ResetMapTrail();
  saveSlotIndex = saveSlot;
}

// Looks at the three campaign slots, not the tournament or night survival ones. A key counts even
// if its text is damaged, since nothing is parsed here.
bool CampaignData::DoesACampaignSaveExist() {
  engine::Store& store = engine::Store::Instance();
  return store.HasKey("campaign0") || store.HasKey("campaign1") || store.HasKey("campaign2");
}

// GetData comes first because a first Load can change difficulty, which the choice below depends
// on. Any difficulty other than 0 or 1 gets the insane set, and night survival uses the campaign
// sets.
DifficultyModifiers CampaignData::GetDifficultyModifier() {
  const Resource& d = GetData();
  if (IsInTournamentMode()) {
    if (difficulty == 0) return d.normalTournamentModifiers;
    if (difficulty == 1) return d.hardTournamentModifiers;
    return d.insaneTournamentModifiers;
  }
  if (difficulty == 0) return d.normalModifiers;
  if (difficulty == 1) return d.hardModifiers;
  return d.insaneModifiers;
}

// Moves on one level and grants two points, held at 99. Past the last level it stays there: from
// 12, level becomes 13, is put back to 12, the campaign is marked finished and the result is
// false. The two points are granted in that case as well.
bool CampaignData::NextLevel() {
  level += 1;
  upgradePoints = ClampInt(upgradePoints + 2, 0, MAX_UPGRADE_POINTS);
  if (level > static_cast<int>(levels.size())) {
    level = static_cast<int>(levels.size());
    isCampaignFinished = true;
    Save();
    return false;
  }
  // Must come before the gift below: Upgrade calls Load, which would otherwise bring back the old
  // level and points. Arriving at level 4 from 3 with 0 points saves 2, the sword takes one and
  // leaves 1, and the refund makes it 2 again, which needs the second save.
  Save();
  if (level == 4) {
    // The first sword level is a gift: bought with a point that is handed straight back.
    Upgrade(U_BLADEKIN_SWORD, nullptr);
    upgradePoints = ClampInt(upgradePoints + 1, 0, MAX_UPGRADE_POINTS);
    Save();
  }
  return true;
}

bool CampaignData::PreviousLevel() {
  level -= 1;
  return true;
}

// Loads each time so that the answer follows the store; with the cache this is cheap while nothing
// has been written. An upgrade never bought is level 0.
int CampaignData::GetUpgradeLevel(const std::string& upgrade) {
  Load();
  for (const auto& [key, value] : upgrades)
    if (key == upgrade) return value;
  return 0;
}

// Load is needed here because it fills the table on first use. A key without its own cap gets the
// default, even if it is not in the catalogue.
int CampaignData::GetUpgradeMaxLevel(const std::string& upgrade) {
  Load();
  auto it = upgradeMaxLevels.find(upgrade);
  return it == upgradeMaxLevels.end() ? DEFAULT_MAX_UPGRADE_LEVEL : it->second;
}

// Returns the catalogue string as it stands, without passing it through Services::Text. An unknown
// key gives an empty string.
std::string CampaignData::GetUpgradeTitle(const std::string& upgrade) {
  Load();
  auto it = upgradeTitles.find(upgrade);
  return it == upgradeTitles.end() ? std::string() : it->second;
}

std::string CampaignData::GetUpgradeDescription(const std::string& upgrade) {
  Load();
  auto it = upgradeDescriptions.find(upgrade);
  return it == upgradeDescriptions.end() ? std::string() : it->second;
}

// Buys one level for one point and returns the level reached. With no points it returns 0,
// whatever level is already owned. At the cap it returns the cap, takes no point and runs message,
// which may be an empty function.
int CampaignData::Upgrade(const std::string& upgrade, const std::function<void()>& message) {
  if (upgradePoints <= 0) {
    if (message) message();
    PlayUiSound("Error");
    return 0;
  }
  Load();
  int current = 0;
  for (const auto& [key, value] : upgrades)
    if (key == upgrade) current = value;
  auto maxIt = upgradeMaxLevels.find(upgrade);
  int max = maxIt == upgradeMaxLevels.end() ? DEFAULT_MAX_UPGRADE_LEVEL : maxIt->second;
  // With the sword at 3 and a cap of 4, next is 4: the point is spent and the "max" sound plays.
  // At 4, next stays 4, equal to current, so the purchase is refused.
  int next = std::min(max, current + 1);
  if (current < next) {
    SetUpgradeLevel(upgrade, next);
    upgradePoints -= 1;
    PlayUiSound(next == max ? "ArmoryUpgradeMax" : "ArmoryUpgrade");
  } else {
    if (message) message();
    PlayUiSound("Error");
  }
  Save();
  return next;
}

// Takes a point without raising any upgrade. The deduction follows Load, which would otherwise
// overwrite it with the stored count.
bool CampaignData::SpendUpgradePoint() {
  if (upgradePoints <= 0) return false;
  Load();
  upgradePoints -= 1;
  Save();
  return true;
}

// Deletes the slot and at once writes a fresh one, through Load's branch for a missing key. That
// branch is reached only if the deletion moves the store's revision, because Load tries the cached
// parse first. Difficulty and totalTime carry over into the new save.
void CampaignData::Reset() {
  engine::Store& store = engine::Store::Instance();
  store.DeleteKey(GetSaveSlotFromIndex());
  store.Save();
  isLoaded = false;
  level = 1;
  time = 0;
  upgradePoints = 0;
  upgrades.clear();
  Load();
}

// Unlike Reset, does not load afterwards, so the key stays absent and the slot reads as empty in
// the menu queries. The statics are reset whichever slot is named; clearing isLoaded makes the
// next GetData read the active slot again.
void CampaignData::ResetSlot(int slot) {
  engine::Store& store = engine::Store::Instance();
  store.DeleteKey(SlotKey(slot));
  store.Save();
  isLoaded = false;
  level = 1;
  upgradePoints = 0;
  upgrades.clear();
}

void CampaignData::DeleteSaveSlot(int saveSlot) {
  engine::Store& store = engine::Store::Instance();
  // For an empty slot this returns before ResetSlot, so the statics and isLoaded stay as they are.
  if (!store.HasKey(SlotKey(saveSlot))) return;
  store.DeleteKey(SlotKey(saveSlot));
  ResetSlot(saveSlot);
}

// Gives -1 for a slot with no usable level, otherwise a level clamped to 1..12 as Load would. The
// text is parsed on each call, outside the cache, and nothing is logged or set aside.
int CampaignData::GetSaveSlotProgress(int saveSlot) {
  Json slot = ParseSlot(SlotKey(saveSlot));
  if (!slot.is_object() || !slot.contains("level") || !slot["level"].is_number()) return -1;
  return ClampInt(TruncToInt(slot["level"].get<double>()), 1, MAX_LEVEL);
}

// -1 means no usable value, which keeps an empty slot apart from difficulty 0.
int CampaignData::GetSaveSlotDifficulty(int saveSlot) {
  Json slot = ParseSlot(SlotKey(saveSlot));
  if (!slot.is_object() || !slot.contains("difficulty") || !slot["difficulty"].is_number()) return -1;
  return ClampInt(TruncToInt(slot["difficulty"].get<double>()), 0, MAX_DIFFICULTY);
}

// Returns 0 both for a missing save and for one with no time played; use GetSaveSlotProgress to
// tell them apart.
double CampaignData::GetSaveSlotTime(int saveSlot) {
  Json slot = ParseSlot(SlotKey(saveSlot));
  if (!slot.is_object() || !slot.contains("time") || !slot["time"].is_number()) return 0;
  return slot["time"].get<double>();
}

bool CampaignData::GetSaveSlotIsFinished(int saveSlot) {
  Json slot = ParseSlot(SlotKey(saveSlot));
  if (!slot.is_object() || !slot.contains("isCampaignFinished") || !slot["isCampaignFinished"].is_boolean())
    return false;
  return slot["isCampaignFinished"].get<bool>();
}

// The names go through Services::Text, while DifficultyToStringCh returns fixed Chinese text. Both
// give an empty string outside 0..2, which includes the -1 from GetSaveSlotDifficulty.
std::string CampaignData::DifficultyToString(int d) {
  switch (d) {
    case 0: return Services::Text("Normal");
    case 1: return Services::Text("Hard");
    case 2: return Services::Text("Insane");
    default: return "";
  }
}

std::string CampaignData::DifficultyToStringCh(int d) {
  switch (d) {
    case 0: return "普通";
    case 1: return "困难";
    case 2: return "疯狂";
    default: return "";
  }
}

}  // namespace veloria
