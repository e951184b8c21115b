#include "game/battle/LevelData.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"

namespace veloria {

namespace {

std::map<std::string, LevelClasses::Factory>& Factories() {
  static std::map<std::string, LevelClasses::Factory> factories;
  return factories;
}

Unit::Type ReadType(engine::ContentReader& r) {
  Unit::Type t;
  std::string name = r.AsString();
  if (!Unit::TypeFromName(name, t)) r.FailHere("is not a unit type: \"" + name + "\"");
  return t;
}

std::vector<Unit::Type> ReadTypes(engine::ContentReader& r, const char* field) {
  std::vector<Unit::Type> out;
  for (auto& e : r.Array(field)) out.push_back(ReadType(e));
  return out;
}

SpawnGroup ReadSpawnGroup(engine::ContentReader& r) {
  SpawnGroup g;
  g.time = r.Float("time", 0);
  if (g.time < 0) r.Fail("time", "must not be negative");
  g.units = ReadTypes(r, "units");
  r.Finish();
  return g;
}

TeamVariables ReadTeam(engine::ContentReader r) {
  TeamVariables t;
  t.statue = r.RequireString("statue");
  t.statueHealth = r.Int("statueHealth", t.statueHealth);
  if (t.statueHealth <= 0) r.Fail("statueHealth", "must be positive");
  t.startingGold = r.Int("startingGold", t.startingGold);
  if (t.startingGold < 0) r.Fail("startingGold", "must not be negative");
  t.aiAttackMilitaryPopulationTarget = r.Int("aiAttackMilitaryPopulationTarget", t.aiAttackMilitaryPopulationTarget);
  t.unitTypes = ReadTypes(r, "unitTypes");
  t.startingUnits = ReadTypes(r, "startingUnits");
  for (auto& c : r.Array("customUnits")) {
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
    o.damageMultiplier = c.Float("damageMultiplier", 1);
    o.healthMultiplier = c.Float("healthMultiplier", 1);
    if (o.healthMultiplier <= 0) c.Fail("healthMultiplier", "must be positive");
    o.minerBagSizeMultiplier = c.Float("minerBagSizeMultiplier", 1);
    o.minerMiningRateMultiplier = c.Float("minerMiningRateMultiplier", 1);
    c.Finish();
    t.customUnits.push_back(o);
  }
  for (auto& b : r.Array("buildTargets")) {
    AiBuildTarget target;
    std::string name = b.RequireString("unitType");
    if (!Unit::TypeFromName(name, target.unitType)) b.Fail("unitType", "is not a unit type: \"" + name + "\"");
    target.numberOfUnit = b.RequireInt("numberOfUnit");
    b.Finish();
    t.buildTargets.push_back(target);
  }
  for (auto& g : r.Array("spawnGroups")) t.spawnGroups.push_back(ReadSpawnGroup(g));
  r.Finish();
  return t;
}

}  // namespace

void LevelClasses::Register(const std::string& className, Factory add) { Factories()[className] = std::move(add); }

bool LevelClasses::Has(const std::string& className) {
  return className == "Level" || Factories().count(className) > 0;
}

Level& LevelClasses::Add(const std::string& className, engine::SceneObject& object) {
  auto it = Factories().find(className);
  if (it != Factories().end()) return it->second(object);
  if (className != "Level") {
    static std::map<std::string, bool> reported;
    if (!reported[className]) {
      engine::Log::Info("Level class \"" + className + "\" is not built yet; the plain Level referees its battle");
      reported[className] = true;
    }
  }
  return object.AddComponent<Level>();
}

LevelDefinition ReadLevelDefinition(engine::ContentReader& r, const std::string& name) {
  LevelDefinition d;
  d.name = name;
  d.levelClass = r.String("levelClass", "Level");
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
      r.Float("castleHealthPercentageToSpawnDesperationSpawnGroup", 0.3f);
  if (auto g = r.OptionalObject("desperationSpawnGroup")) d.desperationSpawnGroup = ReadSpawnGroup(*g);
  d.clubManSprite = r.String("clubManSprite", "");
  r.Finish();
  return d;
}

LevelDefinition LoadLevelFile(const std::filesystem::path& file) {
  engine::ContentFile content = engine::ContentFile::Load(file);
  engine::ContentReader reader = content.Reader();
  return ReadLevelDefinition(reader, file.stem().string());
}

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
  for (const auto& file : engine::ContentFile::ListJsonFiles(folder)) {
    auto definition = std::make_shared<LevelDefinition>(LoadLevelFile(file));
    registry.Register("Levels/" + definition->name, [definition](engine::SceneObject& root) {
      Level& level = LevelClasses::Add(definition->levelClass, root);
      definition->ApplyTo(level);
    });
  }
}

}  // namespace veloria
