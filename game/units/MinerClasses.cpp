/*
 * Ties the class names that content files use to the code that builds them. A start-up initialiser
 * registers the soldier, archer and economy units and two effects; set-up code may run the same
 * registration again, so every step in it has to bear being repeated. An effect's builder adds its
 * components to the object it is given, then fills their fields from the content reader.
 */
#include "game/units/MinerClasses.h"

#include "game/units/SoldierClasses.h"

#include "engine/core/ContentFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderer.h"
#include "game/units/ArcherClasses.h"
#include "game/units/Barricade.h"
#include "game/units/Bladekin.h"
#include "game/units/EffectTemplates.h"
#include "game/units/MainStatue.h"
#include "game/units/MineBurst.h"
#include "game/units/MineTemplate.h"
#include "game/units/Miner.h"
#include "game/units/Statue.h"
#include "game/units/StatueDeath.h"

namespace veloria {

namespace {

// An absent field keeps `c` whole; a present one replaces it whole, so [1, 0.5, 0] gets alpha 1
// even when `c` was translucent.
engine::Color ReadColor(engine::ContentReader& r, const std::string& field, engine::Color c) {
  if (!r.Has(field)) return c;
  auto items = r.Array(field);
  if (items.size() != 3 && items.size() != 4) r.Fail(field, "must be [r, g, b] or [r, g, b, a]");
  return {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat(), items.size() == 4 ? items[3].AsFloat() : 1.0f};
}

void RegisterEffectClasses() {
  EffectTemplates::RegisterClass("Burst", [](engine::SceneObject& o, engine::ContentReader& r) {
    auto& art = o.AddComponent<engine::ShapeRenderer>();
    art.SetSortingLayer("Stage");
    art.sortingOrder = 5;
    auto& burst = o.AddComponent<MineBurst>();
    burst.renderer = &art;
    // Each field serves as its own fallback, so content that leaves a value out keeps MineBurst's
    // default.
    burst.count = r.Int("count", burst.count);
    burst.speed = r.Float("speed", burst.speed);
    burst.gravity = r.Float("gravity", burst.gravity);
    burst.size = r.Float("size", burst.size);
    burst.lifetime = r.Float("lifetime", burst.lifetime);
    burst.color = ReadColor(r, "color", burst.color);
    // Tested after reading, so the limits cover the defaults too: a count of 1 passes, a lifetime
    // of 0 does not.
    if (burst.count < 1) r.Fail("count", "must be at least 1");
    if (burst.lifetime <= 0) r.Fail("lifetime", "must be positive");
  });
  EffectTemplates::RegisterClass("StatueDeath", [](engine::SceneObject& o, engine::ContentReader& r) {
    engine::SceneObject& holder = o.world().CreateObject("statueParent", &o);
    auto& death = o.AddComponent<StatueDeath>();
    death.statueParent = &holder;
    death.fallTime = r.Float("fallTime", death.fallTime);
    death.fallAngle = r.Float("fallAngle", death.fallAngle);
    death.sinkDepth = r.Float("sinkDepth", death.sinkDepth);
  });
}

}  // namespace

void RegisterSkirmishClasses() {
  // The castle archers are archers: their class comes with ours; and every world that loads
  // the unit folder needs the other soldier classes too.
  RegisterArcherClasses();
  RegisterSpecialUnitClasses();
  Miner::RegisterClass();
  Statue::RegisterClass();
  MainStatue::RegisterClass();
  Barricade::RegisterClass();
  Bladekin::RegisterClass();
  RegisterEffectClasses();
}

// Content files name these classes: every program that links them has them registered before
// its first load, whether or not its set-up calls RegisterSkirmishClasses itself.
[[maybe_unused]] const bool registeredAtStartUp = [] {
  // Runs during static initialisation, whose order across source files is not fixed, so nothing
  // reached from here may rely on another file's globals being constructed.
  RegisterSkirmishClasses();
  return true;
}();

// Only the mine's template goes into `registry`; the class registration takes no registry and is
// the same whichever one is passed.
void RegisterSkirmishTemplates(engine::TemplateRegistry& registry) {
  RegisterSkirmishClasses();
  RegisterMineTemplate(registry);
}

}  // namespace veloria
