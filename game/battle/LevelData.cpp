/*
 * Turns level files into definitions, and definitions into templates that build live levels.
 * RegisterLevelTemplates reads each file of the folder up front, so a mistake shows at
 * registration and not when the battle is opened. When a template is used, LevelClasses::Add picks
 * the component class by name and ApplyTo copies the definition into it. The Read functions work
 * alike: take each field, check it against its range, and call Finish last.
 */
#include "game/battle/LevelData.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/text/Localization.h"
#include "game/levels/LevelClassRegistry.h"

#include <algorithm>
#include <iterator>

namespace veloria {

namespace {

// The ranges of a level's designer values (content/levels/*.json):
//   statueHealth                    required, 1 .. 10,000,000
//   startingGold                    0 .. 1,000,000
//   aiAttackMilitaryPopulationTarget 0 .. 200
//   startingUnits, spawn group units at most 200 names each (the physics holds a few hundred
//                                   bodies, not tens of thousands)
//   buildTargets[].numberOfUnit     0 .. 200
//   customUnits multipliers         0 .. 100 (healthMultiplier above 0)
//   spawn group time                0 .. 86,400 s
//   castleHealthPercentageToSpawnDesperationSpawnGroup  0 .. 1
//   levelClass                      a registered level class (game/levels/LevelClassRegistry.cpp)
constexpr int MAX_UNITS_IN_A_LIST = 200;

// A static inside a function is built on first use, so classes can be registered from any place
// without depending on the order in which files are initialised.
std::map<std::string, LevelClasses::Factory>& Factories() {
  static std::map<std::string, LevelClasses::Factory> factories;
  return factories;
}

Unit::Type ReadType(engine::ContentReader& r) {
  Unit::Type t;
  std::string name = r.AsString();
  // `t` has no value when the name is unknown, so this relies on FailHere not returning.
  if (!Unit::TypeFromName(name, t)) r.FailHere("is not a unit type: \"" + name + "\"");
  return t;
}

}  // namespace

std::vector<Unit::Type> ReadUnitTypes(engine::ContentReader& r, const char* field) {
  std::vector<Unit::Type> out;
  auto items = r.Array(field);
  // The length is checked before any name is read, so an oversized list is refused as a whole.
  if (items.size() > MAX_UNITS_IN_A_LIST)
    r.Fail(field, "names " + std::to_string(items.size()) + " units; at most " + std::to_string(MAX_UNITS_IN_A_LIST));
  for (auto& e : items) out.push_back(ReadType(e));
  return out;
}

SpawnGroup ReadSpawnGroup(engine::ContentReader& r) {
  SpawnGroup g;
  g.time = r.Float("time", 0);
  if (g.time < 0) r.Fail("time", "must not be negative");
  // The sign was already tested with a plainer message, so what this adds is the upper limit of
  // one day.
  r.CheckRange("time", 0, 86400);
  g.units = ReadUnitTypes(r, "units");
  r.Finish();
  return g;
}

std::vector<UnitOverrides> ReadUnitOverridesList(engine::ContentReader& r, const char* field) {
  std::vector<UnitOverrides> out;
  for (auto& c : r.Array(field)) {
    UnitOverrides o;
    Unit::Type type;
    std::string name = c.RequireString("unit");
    if (!Unit::TypeFromName(name, type)) c.Fail("unit", "is not a unit type: \"" + name + "\"");
    o.unit = type;
    o.slot_helm = c.String("slot_helm", "");
    o.slot_weapon = c.String("slot_weapon", "");
    o.slot_quiver = c.String("slot_quiver", "");
    o.slot_bag = c.String("slot_bag", "");
    o.slot_arrow = c.String("slot_arrow", "");
    // A multiplier left out is 1 and changes nothing.
    o.damageMultiplier = c.FloatIn("damageMultiplier", 1, 0, 100);
    o.healthMultiplier = c.FloatIn("healthMultiplier", 1, 0, 100);
    // FloatIn accepts 0 as the lower end of its range. That is fine for damage, but health must
    // stay above 0, hence the extra test.
    if (o.healthMultiplier <= 0) c.Fail("healthMultiplier", "must be positive");
    o.minerBagSizeMultiplier = c.FloatIn("minerBagSizeMultiplier", 1, 0, 100);
    o.minerMiningRateMultiplier = c.FloatIn("minerMiningRateMultiplier", 1, 0, 100);
    c.Finish();
    out.push_back(o);
  }
  return out;
}

std::vector<AiBuildTarget> ReadBuildTargets(engine::ContentReader& r, const char* field) {
  std::vector<AiBuildTarget> out;
  for (auto& b : r.Array(field)) {
    AiBuildTarget target;
    std::string name = b.RequireString("unitType");
    // The same type may be listed twice; Level::GetTeamAiBuildTargetForUnit then uses the first
    // entry.
    if (!Unit::TypeFromName(name, target.unitType)) b.Fail("unitType", "is not a unit type: \"" + name + "\"");
    // Required, because a 0 here is a real answer that replaces the commander's default, so a
    // forgotten number must not pass as 0.
    target.numberOfUnit = b.RequireInt("numberOfUnit");
    b.CheckRange("numberOfUnit", 0, MAX_UNITS_IN_A_LIST);
    b.Finish();
    out.push_back(target);
  }
  return out;
}

namespace {

// The reader is taken by value so that callers can hand over the temporary returned by r.Object.
TeamVariables ReadTeam(engine::ContentReader r) {
  TeamVariables t;
  t.statue = r.RequireString("statue");
  t.statueHealth = r.RequireInt("statueHealth");
  if (t.statueHealth <= 0) r.Fail("statueHealth", "must be positive");
  r.CheckRange("statueHealth", 1, 1e7);
  // The fallback is the value TeamVariables itself starts with, so that default is kept in one
  // place.
  t.startingGold = r.Int("startingGold", t.startingGold);
  if (t.startingGold < 0) r.Fail("startingGold", "must not be negative");
  r.CheckRange("startingGold", 0, 1e6);
  t.aiAttackMilitaryPopulationTarget =
      r.IntIn("aiAttackMilitaryPopulationTarget", t.aiAttackMilitaryPopulationTarget, 0, MAX_UNITS_IN_A_LIST);
  t.unitTypes = ReadUnitTypes(r, "unitTypes");
  t.startingUnits = ReadUnitTypes(r, "startingUnits");
  t.customUnits = ReadUnitOverridesList(r, "customUnits");
  t.buildTargets = ReadBuildTargets(r, "buildTargets");
  // File order is kept, and it is the order in which Level builds groups that fall due together.
  for (auto& g : r.Array("spawnGroups")) t.spawnGroups.push_back(ReadSpawnGroup(g));
  r.Finish();
  return t;
}

}  // namespace

// Registering a name again replaces its earlier factory, so repeated registration does no harm to
// the table.
void LevelClasses::Register(const std::string& className, Factory add) { Factories()[className] = std::move(add); }

bool LevelClasses::Has(const std::string& className) {
  // Each lookup registers the classes first, so it works whoever asks first. RegisterLevelClasses
  // is therefore called many times and has to tolerate it.
  RegisterLevelClasses();
  return className == "Level" || Factories().count(className) > 0;
}

std::vector<std::string> LevelClasses::Names() {
  RegisterLevelClasses();
  // The plain Level has no factory of its own and is put in front by hand; the rest follow in the
  // map's alphabetical order.
  std::vector<std::string> names{"Level"};
  for (const auto& [name, factory] : Factories()) names.push_back(name);
  return names;
}

Level& LevelClasses::Add(const std::string& className, engine::SceneObject& object) {
  RegisterLevelClasses();
  auto it = Factories().find(className);
  // The factory adds its own component to the object and returns it, so nothing more is added
  // here.
  if (it != Factories().end()) return it->second(object);
  // Records are checked when they are read; only code can ask for a class that does not exist.
  if (className != "Level") engine::Log::Error("No level class \"" + className + "\"; the plain Level referees");
  return object.AddComponent<Level>();
}

LevelDefinition ReadLevelDefinition(engine::ContentReader& r, const std::string& name) {
  LevelDefinition d;
  d.name = name;
  d.levelClass = r.String("levelClass", "Level");
  // Checked before the other fields, and the message lists the known names, so a misspelt class is
  // easy to correct.
  if (!LevelClasses::Has(d.levelClass)) {
    std::string known;
    for (const std::string& c : LevelClasses::Names()) known += (known.empty() ? "" : ", ") + c;
    r.Fail("levelClass", "is \"" + d.levelClass + "\", which is none of the game's level classes: " + known);
  }
  d.title = r.RequireString("title");
  d.description = r.String("description", "");
  d.toWin = r.String("toWin", "");
  d.tip = r.String("tip", "");
  d.winMessage = r.String("winMessage", "");
  std::string levelType = r.String("levelType", "STANDARD");
  if (!FromString(levelType, d.levelType)) r.Fail("levelType", "is not a level type: \"" + levelType + "\"");
  std::string gold = r.String("goldDistrubtionType", "STANDARD");
  if (!FromString(gold, d.goldDistrubtionType))
    r.Fail("goldDistrubtionType", "is not a gold distribution type: \"" + gold + "\"");
  d.friendlyTeam = ReadTeam(r.Object("friendlyTeam"));
  d.enemyTeam = ReadTeam(r.Object("enemyTeam"));
  d.backgroundMusic = r.String("backgroundMusic", "");
  d.backgroundPrefab = r.String("backgroundPrefab", "");
  d.middlegroundPrefab = r.String("middlegroundPrefab", "");
  d.foregroundPrefab = r.String("foregroundPrefab", "");
  d.isDebugLevel = r.Bool("isDebugLevel", false);
  d.hasInstantBuild = r.Bool("hasInstantBuild", false);
  d.hasBarricades = r.Bool("hasBarricades", false);
  d.castleHealthPercentageToSpawnDesperationSpawnGroup =
      r.FloatIn("castleHealthPercentageToSpawnDesperationSpawnGroup", 0.3f, 0, 1);
  // Without this object the definition keeps a default SpawnGroup.
  if (auto g = r.OptionalObject("desperationSpawnGroup")) d.desperationSpawnGroup = ReadSpawnGroup(*g);
  d.clubManSprite = r.String("clubManSprite", "");
  // The texts are terms of content/localization; once the table is loaded, a name it lacks is
  // a mistake (the player would read the raw name).
  if (engine::Localization::TermCount() > 0)
    for (const char* field : {"title", "description", "toWin", "tip", "winMessage"}) {
      // Read a second time by field name, so that one loop can check all five texts and name the
      // field at fault. Empty texts are allowed.
      const std::string term = r.String(field, "");
      if (!term.empty() && !engine::Localization::Has(term))
        r.Fail(field, "names the term \"" + term + "\", which no file of content/localization defines");
    }
  // Comes after the text check, since that loop still reads from r.
  r.Finish();
  return d;
}

LevelDefinition LoadLevelFile(const std::filesystem::path& file) {
  engine::ContentFile content = engine::ContentFile::Load(file);
  engine::ContentReader reader = content.Reader();
  // The level's name is the file name without its extension: a file bridge.json gives "bridge" and
  // is registered as "Levels/bridge".
  return ReadLevelDefinition(reader, file.stem().string());
}

// Copies everything and leaves the definition unchanged, so one definition can serve many battles,
// each starting with spawn groups not yet released. A new level field has to be added both here
// and in ReadLevelDefinition, or it will not reach the level.
void LevelDefinition::ApplyTo(Level& level) const {
  level.title = title;
  level.description = description;
  level.toWin = toWin;
  level.tip = tip;
  level.winMessage = winMessage;
  level.levelType = levelType;
  level.goldDistrubtionType = goldDistrubtionType;
  level.friendlyTeam = friendlyTeam;
  level.enemyTeam = enemyTeam;
  level.backgroundMusic = backgroundMusic;
  level.backgroundPrefab = backgroundPrefab;
  level.middlegroundPrefab = middlegroundPrefab;
  level.foregroundPrefab = foregroundPrefab;
  level.isDebugLevel = isDebugLevel;
  level.hasInstantBuild = hasInstantBuild;
  level.hasBarricades = hasBarricades;
  level.castleHealthPercentageToSpawnDesperationSpawnGroup = castleHealthPercentageToSpawnDesperationSpawnGroup;
  level.desperationSpawnGroup = desperationSpawnGroup;
  level.clubManSprite = clubManSprite;
}

void RegisterLevelTemplates(engine::TemplateRegistry& registry) {
  RegisterLevelTemplates(registry, engine::ContentRoot() / "levels");
}

void RegisterLevelTemplates(engine::TemplateRegistry& registry, const std::filesystem::path& folder) {
  RegisterLevelClasses();
  RegisterLevelArt(registry);
  for (const auto& file : engine::ContentFile::ListJsonFiles(folder)) {
    // Shared ownership, because the registered function outlives this loop and needs the
    // definition whenever the template is used.
    auto definition = std::make_shared<LevelDefinition>(LoadLevelFile(file));
    registry.Register("Levels/" + definition->name, [definition](engine::SceneObject& root) {
      Level& level = LevelClasses::Add(definition->levelClass, root);
      // Runs after the class's factory, so the file's values replace whatever the factory set in
      // the same fields.
      definition->ApplyTo(level);
    });
  }
}

}  // namespace veloria
