// Reading the opponents from content/personalities/: one file per personality type, checked
// field by field so a designer's typo stops the game with the file and field named.
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "engine/anim/Palette.h"
#include "engine/core/ContentFile.h"
#include "game/ai/personality/Personality.h"
#include "game/battle/LevelData.h"

namespace veloria {

namespace {

using Type = Personality::Type;

// Indexed by the enum's number, so the order here has to follow Personality::Type exactly: value
// 13 gives "PRO" and value 14 gives "FILLER1". TypeFromName walks the same table and casts the
// index back. A row left out shifts each later name and leaves a null pointer at the end.
constexpr const char* TYPE_NAMES[Personality::TYPE_COUNT] = {
    "FILLER",  "PLAYER",   "GRANDMA",  "CHEERLEADER", "FOOTBALLER", "CLIMBER",  "BIKER",    "GOTH",
    "BRO",     "SKATER",   "NERD",     "GAMER",       "ZANIAC",     "PRO",      "FILLER1",  "FILLER2",
    "FILLER3", "FILLER4",  "FILLER5",  "FILLER6",     "FILLER7",    "FILLER8",  "FILLER9",  "FILLER10",
    "FILLER11", "FILLER12", "FILLER13", "FILLER14",   "FILLER15",   "FILLER16", "FILLER17", "FILLER18"};

// Serves both directions: Read turns a file's word into a value through it, and TierName turns the
// value back into the word.
const std::array<std::pair<Personality::Tier, const char*>, 3> TIERS = {
    {{Personality::Tier::BOTTOM, "BOTTOM"}, {Personality::Tier::MID, "MID"}, {Personality::Tier::TOP, "TOP"}}};
const std::array<std::pair<Personality::UserControlSkill, const char*>, 3> SKILLS = {
    {{Personality::UserControlSkill::LIMITED, "LIMITED"},
     {Personality::UserControlSkill::USES_IT_BUT_NOT_WELL, "USES_IT_BUT_NOT_WELL"},
     {Personality::UserControlSkill::PRO, "PRO"}}};

using Hair = PortraitLook::Hair;
using Accessory = PortraitLook::Accessory;
using Mouth = PortraitLook::Mouth;
// The words a portrait file may use. A new style in the enum can't be chosen from a file until it
// has a row here and the array's size is raised to match.
const std::array<std::pair<Hair, const char*>, 8> HAIRS = {{{Hair::BALD, "BALD"},
                                                           {Hair::SHORT, "SHORT"},
                                                           {Hair::LONG, "LONG"},
                                                           {Hair::BUN, "BUN"},
                                                           {Hair::MOHAWK, "MOHAWK"},
                                                           {Hair::CURLY, "CURLY"},
                                                           {Hair::PONYTAIL, "PONYTAIL"},
                                                           {Hair::SPIKY, "SPIKY"}}};
const std::array<std::pair<Accessory, const char*>, 8> ACCESSORIES = {{{Accessory::NONE, "NONE"},
                                                                      {Accessory::GLASSES, "GLASSES"},
                                                                      {Accessory::HEADBAND, "HEADBAND"},
                                                                      {Accessory::BEARD, "BEARD"},
                                                                      {Accessory::HELMET, "HELMET"},
                                                                      {Accessory::HEADPHONES, "HEADPHONES"},
                                                                      {Accessory::CAP, "CAP"},
                                                                      {Accessory::EARRINGS, "EARRINGS"}}};
const std::array<std::pair<Mouth, const char*>, 5> MOUTHS = {{{Mouth::SMILE, "SMILE"},
                                                             {Mouth::GRIN, "GRIN"},
                                                             {Mouth::FLAT, "FLAT"},
                                                             {Mouth::SMIRK, "SMIRK"},
                                                             {Mouth::OPEN, "OPEN"}}};

// The ranges of an opponent's values:
//   rating                            0 .. 10 (the ladder sorts by it within a tier)
//   statueHealth, startingGold        0 .. 1,000,000 (bonuses on top of the level's)
//   aiAttackMilitaryPopulationTarget  0 .. 200
//   timeToWaitBetweenCasts            1 .. 3,600 s (a zero wait would cast every frame)
//   sayings                           at most 40 lines of at most 200 characters per list, and a
//                                     Chinese list as long as its English one (a line is picked
//                                     by index from both)
constexpr size_t MAX_LINES = 40;
constexpr size_t MAX_LINE_LENGTH = 200;

// A missing field keeps the fallback, but a field that is present has to parse; a bad colour is
// reported and never replaced by the fallback.
engine::Color ReadColor(engine::ContentReader& r, const char* field, engine::Color fallback) {
  if (!r.Has(field)) return fallback;
  const std::string text = r.RequireString(field);
  engine::Color c;
  if (!engine::ParseHexColor(text, c)) r.Fail(field, "is \"" + text + "\", not a colour #RRGGBB");
  return c;
}

std::vector<std::string> ReadLines(engine::ContentReader& r, const std::string& field) {
  std::vector<std::string> out;
  auto items = r.Array(field);
  // Exactly 40 lines still pass; the 41st fails the whole list.
  if (items.size() > MAX_LINES) r.Fail(field, "has " + std::to_string(items.size()) + " lines; at most 40");
  for (auto& item : items) {
    std::string line = item.AsString();
    if (line.empty()) item.FailHere("is an empty line");
    if (line.size() > MAX_LINE_LENGTH) item.FailHere("is longer than 200 characters");
    out.push_back(std::move(line));
  }
  return out;
}

// A saying in both languages: "startOfBattle" and "startOfBattleCh".
void ReadSaying(engine::ContentReader& r, const std::string& field, std::vector<std::string>& english,
                std::vector<std::string>& chinese) {
  english = ReadLines(r, field);
  chinese = ReadLines(r, field + "Ch");
  // Two empty lists match as well (0 and 0), which is how an opponent stays silent on an occasion:
  // Personality::Say returns at once when it has no lines.
  if (chinese.size() != english.size())
    r.Fail(field + "Ch", "has " + std::to_string(chinese.size()) + " lines but " + field + " has " +
                             std::to_string(english.size()) + "; each line needs its translation");
}

// Starts from PortraitLook's defaults and passes each one as the fallback, so a file needs to name
// only the features that differ.
PortraitLook ReadPortrait(engine::ContentReader r) {
  PortraitLook p;
  p.skin = ReadColor(r, "skin", p.skin);
  p.hairColor = ReadColor(r, "hairColor", p.hairColor);
  p.eyes = ReadColor(r, "eyes", p.eyes);
  p.shirt = ReadColor(r, "shirt", p.shirt);
  p.background = ReadColor(r, "background", p.background);
  p.accessoryColor = ReadColor(r, "accessoryColor", p.accessoryColor);
  p.hair = r.Choice("hair", HAIRS, p.hair);
  p.accessory = r.Choice("accessory", ACCESSORIES, p.accessory);
  p.mouth = r.Choice("mouth", MOUTHS, p.mouth);
  r.Finish();
  return p;
}

// The flag is separate from the list so that a folder that gave no opponents still counts as
// loaded and isn't read again on each call.
struct Cache {
  bool loaded = false;
  std::vector<Personality> all;
};

// A static inside the function is built on the first call, so it is ready even if other static
// objects ask for the opponents while the program starts.
Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

// The number is checked because a Type can be cast from any int: -1 or 32 gives "FILLER" instead
// of reading outside the table.
const char* Personality::TypeName(Type t) {
  const int i = static_cast<int>(t);
  return i >= 0 && i < TYPE_COUNT ? TYPE_NAMES[i] : "FILLER";
}

// The match is exact, including case, so "grandma" finds nothing. The caller has to handle the
// empty result.
std::optional<Personality::Type> Personality::TypeFromName(const std::string& name) {
  for (int i = 0; i < TYPE_COUNT; ++i)
    if (name == TYPE_NAMES[i]) return static_cast<Type>(i);
  return std::nullopt;
}

// The fallback is reached only by a value outside the table, and equals the default of the `tier`
// field.
const char* Personality::TierName(Tier t) {
  for (const auto& [value, n] : TIERS)
    if (value == t) return n;
  return "MID";
}

const char* Personality::SkillName(UserControlSkill s) {
  for (const auto& [value, n] : SKILLS)
    if (value == s) return n;
  return "USES_IT_BUT_NOT_WELL";
}

// Change the type through here, not by writing `type` alone: IsFiller and the portrait lookup go
// by `typeName`, while sorting and GetType go by the number.
void Personality::SetType(Type t) {
  type = static_cast<int>(t);
  typeName = TypeName(t);
}

// Fills a default Personality field by field. The type is settled first, because the statue's path
// is built from it.
Personality Personalities::Read(engine::ContentReader& r, const std::string& fileStem) {
  Personality p;
  const std::string typeText = r.RequireString("type");
  const auto t = Personality::TypeFromName(typeText);
  // The lines below dereference `t`, so they depend on Fail not returning.
  if (!t) r.Fail("type", "is \"" + typeText + "\", which is not a personality type");
  // PLAYER has a row in TYPE_NAMES, so the lookup above accepts it and it needs its own refusal.
  if (*t == Type::PLAYER) r.Fail("type", "is PLAYER, the human entrant, who has no opponent file");
  if (typeText != fileStem) r.Fail("type", "is \"" + typeText + "\" but the file is named \"" + fileStem + "\"");
  p.SetType(*t);
  p.userControlSkill = r.Choice("userControlSkill", SKILLS, p.userControlSkill);
  p.tier = r.RequireChoice("tier", TIERS);
  // The numbers after the field's name are the value used when it is absent, then the lowest and
  // the highest allowed.
  p.rating = r.FloatIn("rating", 0, 0, 10);
  p.name = r.RequireString("name");
  p.nameCh = r.RequireString("nameCh");
  p.description = r.RequireString("description");
  p.descriptionCh = r.RequireString("descriptionCh");
  {
    engine::ContentReader statue = r.Object("statue");
    p.statueMain = ReadColor(statue, "main", p.statueMain);
    p.statueDark = ReadColor(statue, "dark", p.statueDark);
    p.statueLight = ReadColor(statue, "light", p.statueLight);
    statue.Finish();
    // Follows from the type and isn't read from the file: GRANDMA gets "Statues/GRANDMA".
    p.statue = std::string("Statues/") + Personality::TypeName(*t);
  }
  p.statueHealth = r.IntIn("statueHealth", 0, 0, 1000000);
  p.startingGold = r.IntIn("startingGold", 0, 0, 1000000);
  // Unlike the two bonuses above, which Init adds to the level's values, this one replaces the
  // level's target, so even the default of 10 overrides it.
  p.aiAttackMilitaryPopulationTarget = r.IntIn("aiAttackMilitaryPopulationTarget", 10, 0, 200);
  // Init appends the starting units and spawn groups to the level's own, but the custom units and
  // build targets replace the level's lists, even when they are empty here.
  p.startingUnits = ReadUnitTypes(r, "startingUnits");
  p.customUnits = ReadUnitOverridesList(r, "customUnits");
  p.buildTargets = ReadBuildTargets(r, "buildTargets");
  for (auto& g : r.Array("spawnGroups")) p.spawnGroups.push_back(ReadSpawnGroup(g));
  if (auto g = r.OptionalObject("desperationSpawnGroup")) p.desperationSpawnGroup = ReadSpawnGroup(*g);
  ReadSaying(r, "startOfBattle", p.startOfBattle, p.startOfBattleCh);
  ReadSaying(r, "whenUsingGlobalSpells", p.whenUsingGlobalSpells, p.whenUsingGlobalSpellsCh);
  ReadSaying(r, "aiHasAdvantage", p.aiHasAdvantage, p.aiHasAdvantageCh);
  ReadSaying(r, "aiHasJustLostAFairBitOfStatueHealth", p.aiHasJustLostAFairBitOfStatueHealth,
             p.aiHasJustLostAFairBitOfStatueHealthCh);
  ReadSaying(r, "aiWon", p.aiWon, p.aiWonCh);
  ReadSaying(r, "aiLost", p.aiLost, p.aiLostCh);
  // `lastCastTime` is not read: Init sets it to the battle's start, so an item with a wait of 60
  // is first considered once more than 60 s have passed.
  for (auto& a : r.Array("specialAbilities")) {
    Personality::SpecialAbilityConfig config;
    const std::string spell = a.RequireString("spell");
    const auto item = ShopData::ItemFromName(spell);
    if (!item) a.Fail("spell", "is \"" + spell + "\", which is not an item");
    config.spell = *item;
    config.timeToWaitBetweenCasts = a.FloatIn("timeToWaitBetweenCasts", 60, 1, 3600);
    a.Finish();
    p.specialAbilities.push_back(config);
  }
  p.portrait = ReadPortrait(r.Object("portrait"));
  // Refuses fields that nothing has read, so a new field has to be read above this line.
  r.Finish();
  return p;
}

Personality Personalities::LoadFile(const std::filesystem::path& file) {
  engine::ContentFile content = engine::ContentFile::Load(file);
  engine::ContentReader reader = content.Reader();
  return Read(reader, file.stem().string());
}

std::vector<Personality> Personalities::LoadFolder(const std::filesystem::path& folder) {
  std::vector<Personality> out;
  std::map<int, std::string> seen;
  for (const auto& file : engine::ContentFile::ListJsonFiles(folder)) {
    Personality p = LoadFile(file);
    // emplace leaves an existing entry alone, so on a clash `it` still holds the earlier file's
    // name for the message.
    auto [it, fresh] = seen.emplace(p.type, file.filename().string());
    if (!fresh)
      throw engine::ContentError(engine::ContentDisplayName(file) + ": /type is " + p.typeName + ", already given by " +
                                 it->second);
    out.push_back(std::move(p));
  }
  // Callers rely on type order whatever order the files were listed in. Types are unique by now,
  // so no ties can arise.
  std::sort(out.begin(), out.end(), [](const Personality& a, const Personality& b) { return a.type < b.type; });
  return out;
}

const std::vector<Personality>& Personalities::All() {
  Cache& cache = TheCache();
  if (!cache.loaded) {
    // If loading throws, `loaded` stays false and the next call tries again.
    cache.all = LoadFolder(engine::ContentRoot() / "personalities");
    cache.loaded = true;
  }
  return cache.all;
}

// The pointer leads into the cache, so it must not be kept across Reload.
const Personality* Personalities::Find(Personality::Type t) {
  for (const Personality& p : All())
    if (p.GetType() == t) return &p;
  return nullptr;
}

// Keeps the type order because All is already sorted. These pointers also end with Reload.
std::vector<const Personality*> Personalities::OfTier(Personality::Tier tier) {
  std::vector<const Personality*> out;
  for (const Personality& p : All())
    if (p.tier == tier && !p.IsFiller()) out.push_back(&p);
  return out;
}

// Destroys the loaded opponents, so pointers from Find and OfTier dangle afterwards. The list
// returned by All stays empty until All is called again.
void Personalities::Reload() {
  TheCache() = Cache{};
}

}  // namespace veloria
