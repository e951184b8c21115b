/*
 * Turns the night's content file into a playable level and ties the battle to the run's store.
 * RegisterNightTemplates reads the file through ReadNight and registers two builders, one for the
 * level and one for the sky that BuildSky draws. It also sets the static callbacks through which
 * undead report their deaths and barricades ask whether one was bought. In the other direction,
 * NightHooks lets the battle read the kill counts and end or restart a run.
 */
#include "game/modes/nights/NightMode.h"

#include <filesystem>
#include <memory>

#include "engine/core/ContentFile.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderer.h"
#include "game/battle/LevelData.h"
#include "game/modes/nights/EndlessRotlings.h"
#include "game/modes/nights/EndlessRotlingsData.h"
#include "game/units/BarricadePlacement.h"
#include "game/units/Zombie.h"

namespace veloria {

namespace {

struct NightDefinition {
  LevelDefinition level;
  float nightTime = 180;
  float scalingFactor = 1.5f;
  int scalingPeriod = 4;
  float sunriseCameraPosition = 2;
  std::vector<std::string> music;
  std::vector<WaveUnit> waveUnits;
};

NightDefinition ReadNight(const std::filesystem::path& file) {
  engine::ContentFile content = engine::ContentFile::Load(file);
  engine::ContentReader r = content.Reader();
  NightDefinition d;
  engine::ContentReader level = r.Object("level");
  d.level = ReadLevelDefinition(level, "Endless Rotlings/EndlessRotlings");
  engine::ContentReader n = r.Object("night");
  // The struct's own initial value is passed as the fallback, so a file without nightTime keeps
  // 180. The defaults thus live in NightDefinition alone, and the check below covers them as well.
  d.nightTime = n.Float("nightTime", d.nightTime);
  if (d.nightTime <= 0) n.Fail("nightTime", "must be positive");
  d.scalingFactor = n.Float("scalingFactor", d.scalingFactor);
  if (d.scalingFactor <= 0) n.Fail("scalingFactor", "must be positive");
  d.scalingPeriod = n.Int("scalingPeriod", d.scalingPeriod);
  if (d.scalingPeriod <= 0) n.Fail("scalingPeriod", "must be positive");
  d.sunriseCameraPosition = n.Float("sunriseCameraPosition", d.sunriseCameraPosition);
  for (auto& m : n.Array("music")) d.music.push_back(m.AsString());
  for (auto& e : n.Array("waveUnits")) {
    WaveUnit w;
    const std::string type = e.RequireString("unitType");
    // The type is stored by name in the file and must be one that Unit knows; TypeFromName writes
    // the result straight into w.
    if (!Unit::TypeFromName(type, w.unitType)) e.Fail("unitType", "is not a unit type: \"" + type + "\"");
    w.value = e.RequireInt("value");
    if (w.value <= 0) e.Fail("value", "must be above 0");
    w.levelBeforeCanBeSeen = e.Int("levelBeforeCanBeSeen", 0);
    w.maxNumber = e.Int("maxNumber", 0);
    e.Finish();
    d.waveUnits.push_back(w);
  }
  n.Finish();
  r.Finish();
  return d;
}

// A dawn-coloured sky that the night tints dark, with far mountains; the stars are a child of
// their own so that they can fade while the sky brightens.
void BuildSky(engine::SceneObject& root) {
  engine::World& w = root.world();
  engine::SceneObject& skyObject = w.CreateObject("Sky", &root);
  auto& sky = skyObject.AddComponent<engine::ShapeRenderer>();
  sky.SetSortingLayer("Stage");
  sky.sortingOrder = -300;
  sky.shapes.Gradient({-60, -3.0f}, {60, 12}, {0.32f, 0.42f, 0.68f}, {0.98f, 0.72f, 0.52f});
  // A flat strip in the same blue as one end of the gradient below it, so the sky continues from y
  // 12 up to 60 without a change of colour there.
  sky.shapes.Gradient({-60, 12}, {60, 60}, {0.32f, 0.42f, 0.68f}, {0.32f, 0.42f, 0.68f});
  // A fixed seed gives the same mountains and stars each time the sky is built. Both loops draw
  // from this one sequence, so an extra draw for the mountains would also move the stars.
  engine::Random looks(7);
  for (int i = -6; i <= 6; ++i) {
    const float x = static_cast<float>(i) * 6.5f + 2 * looks.Value();
    // For example, a draw of 0.5 gives h = 2.1 and puts the summit at y 0.1, above a foot at -2.6.
    const float h = 1.2f + 1.8f * looks.Value();
    const engine::Vec2 peak[3] = {{x - 4.2f, -2.6f}, {x, -2.0f + h}, {x + 4.2f, -2.6f}};
    sky.shapes.Polygon(peak, 3, {0.30f, 0.30f, 0.40f});
  }
  engine::SceneObject& starsObject = w.CreateObject("Stars", &root);
  auto& stars = starsObject.AddComponent<engine::ShapeRenderer>();
  stars.SetSortingLayer("Stage");
  // One above the sky's -300, so the stars are drawn over it.
  stars.sortingOrder = -299;
  for (int i = 0; i < 110; ++i) {
    const float x = -40 + 80 * looks.Value();
    const float y = 0.3f + 10 * looks.Value();
    stars.shapes.Circle({x, y}, 0.02f + 0.035f * looks.Value(), {1, 1, 0.9f, 0.5f + 0.5f * looks.Value()});
  }
  root.AddComponent<EndlessRotlingsNightBackground>().stars = &starsObject;
}

}  // namespace

int NightHooks::ZombiesKilled() { return EndlessRotlingsData::_zombiesKilled; }
// Unlike the running count, this one is kept by the level class and not in the store.
int NightHooks::ZombiesKilledBefore() { return EndlessRotlings::zombiesKilledBefore; }
void NightHooks::FinishEndlessRotlings() { EndlessRotlingsData::Finish(); }
void NightHooks::StartNewEndlessRotlingsCampaign() { EndlessRotlingsData::StartNewEndlessRotlingsCampaign(); }

void RegisterNightTemplates(engine::TemplateRegistry& registry) {
  // The file is read once, at registration. The builder below shares ownership of the definition,
  // which keeps it alive after this function returns, and each level built gets its own copy of
  // the values.
  auto night = std::make_shared<NightDefinition>(ReadNight(engine::ContentRoot() / "nights" / "EndlessRotlings.json"));
  registry.Register("Levels/Endless Rotlings/EndlessRotlings", [night](engine::SceneObject& root) {
    Level& level = LevelClasses::Add(night->level.levelClass, root);
    night->level.ApplyTo(level);
    // The class comes from the level data, so it need not be EndlessRotlings; another class gets
    // the common level settings and skips the night's own.
    if (auto* n = dynamic_cast<EndlessRotlings*>(&level)) {
      n->nightTime = night->nightTime;
      n->scalingFactor = night->scalingFactor;
      n->scalingPeriod = night->scalingPeriod;
      n->sunriseCameraPosition = night->sunriseCameraPosition;
      n->endlessLevelMusic = night->music;
      n->waveUnits = night->waveUnits;
    }
  });
  registry.Register("LevelBackgrounds/Rotlings/Background", BuildSky);
  // Only a kill in a night counts towards the run.
  Zombie::zombieKilled = [] {
    if (EndlessRotlings::Current()) EndlessRotlingsData::CountKill();
  };
  // The barricade stays bought until the night that uses it is over (won or lost).
  BarricadePlacement::takeBoughtBarricade = [] { return static_cast<bool>(EndlessRotlingsData::_hasBarricade); };
}

}  // namespace veloria
