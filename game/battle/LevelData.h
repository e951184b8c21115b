// Level records from content/levels/*.json: each file is the level template "Levels/<name>".
// A file names the level class that referees it ("levelClass"); the classes are registered in
// one place (game/levels/LevelClassRegistry.cpp) before any file is read, and a file naming a
// class the game lacks is refused.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentFile.h"
#include "game/battle/Level.h"

namespace engine {
class SceneObject;
class TemplateRegistry;
}  // namespace engine

namespace veloria {

// The designer values of one level, as read from its file.
struct LevelDefinition {
  std::string name;        // "Level3"
  std::string levelClass;  // "Level", "Tutorial", "GiantBossLevel", ...
  std::string title, description, toWin, tip, winMessage;
  LEVEL_TYPE levelType = LEVEL_TYPE::STANDARD;
  GOLD_DISTRIBUTION_TYPE goldDistrubtionType = GOLD_DISTRIBUTION_TYPE::STANDARD;
  TeamVariables friendlyTeam, enemyTeam;
  std::string backgroundMusic;
  std::string backgroundPrefab, middlegroundPrefab, foregroundPrefab;
  bool isDebugLevel = false;
  bool hasInstantBuild = false;
  bool hasBarricades = false;
  float castleHealthPercentageToSpawnDesperationSpawnGroup = 0.3f;
  SpawnGroup desperationSpawnGroup;
  std::string clubManSprite;

  void ApplyTo(Level& level) const;
};

class LevelClasses {
 public:
  using Factory = std::function<Level&(engine::SceneObject&)>;
  static void Register(const std::string& className, Factory add);
  static bool Has(const std::string& className);
  // "Level" and every registered class, for error messages.
  static std::vector<std::string> Names();
  // Adds the class's component.
  static Level& Add(const std::string& className, engine::SceneObject& object);
};

// Reads one level file; throws engine::ContentError naming the file and field.
LevelDefinition ReadLevelDefinition(engine::ContentReader& reader, const std::string& name);
LevelDefinition LoadLevelFile(const std::filesystem::path& file);
// The readers of the records a level shares with the opponents' files (content/personalities/):
// a spawn group object, and the lists of unit names, unit overrides and build targets.
SpawnGroup ReadSpawnGroup(engine::ContentReader& reader);
std::vector<Unit::Type> ReadUnitTypes(engine::ContentReader& reader, const char* field);
std::vector<UnitOverrides> ReadUnitOverridesList(engine::ContentReader& reader, const char* field);
std::vector<AiBuildTarget> ReadBuildTargets(engine::ContentReader& reader, const char* field);
// Registers "Levels/<name>" for every file of the folder (content/levels by default).
void RegisterLevelTemplates(engine::TemplateRegistry& registry);
void RegisterLevelTemplates(engine::TemplateRegistry& registry, const std::filesystem::path& folder);

}  // namespace veloria
