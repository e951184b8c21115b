// The game's effect content: every effect the battle asks for by name is a template of
// content/effects, and each builds into a scene object (its fields are read then).
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "game/units/MinerClasses.h"
#include "game/units/UnitContent.h"

namespace veloria {
namespace {

TEST(EffectContentTest, EveryEffectTheBattleNamesIsThereAndBuilds) {
  engine::TemplateRegistry templates;
  engine::SceneRegistry scenes;
  RegisterSkirmishTemplates(templates);
  LoadUnitContent(templates);
  engine::World world;
  world.UseRegistries(scenes, templates);
  for (const char* name : {"Arrow", "ArrowFlame", "ArrowImpact", "BlockTick", "Blood", "ConversionChannel", "DirtRise",
                           "ExplosionGroundScorch", "Gold Drop Off", "GoldIncome", "GroundSlam", "Guts", "HealTick",
                           "HealthTick", "LazerBeam", "Lightning", "HexmarStun", "Mine Spark", "SalvelDeath", "SalvelHeal",
                           "SpawnMinion", "Spear", "StatueDeath", "UnitSelect", "UnitSelectLarge", "VolleyArrow"}) {
    const std::string path = std::string("Effects/") + name;
    ASSERT_NE(templates.Find(path), nullptr) << path;
    EXPECT_NO_THROW(world.Instantiate(path)) << path;
  }
}

}  // namespace
}  // namespace veloria
