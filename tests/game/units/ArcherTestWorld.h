// A battlefield for the archer and arrow tests: the unit world's walls and teams with the real
// archer class on a test figure whose bow animations have the rig's lengths (the shot 1.1 s,
// striking at 0.6 s), the arrow effects of content/effects, plain soldiers, a statue and a
// barricade as targets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ContentFile.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/ai/ArcherAi.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/progress/CampaignData.h"
#include "game/progress/TournamentData.h"
#include "game/units/Archer.h"
#include "game/units/ArcherClasses.h"
#include "game/units/Arrow.h"
#include "game/units/AssetCache.h"
#include "game/units/EffectTemplates.h"
#include "tests/game/units/UnitTestWorld.h"

namespace veloria::testing {

inline const char* kTestArcher = R"({
  "inherits": "_Test",
  "class": "Archer",
  "figure": {
    "animations": {
      "Fletchan-Attack": { "duration": 1.1, "events": [ { "time": 0.6, "name": "Hit" } ] },
      "Fletchan-Hold": { "duration": 1.6 }, "Fletchan-Run": { "duration": 0.5 },
      "Fletchan-Walk": { "duration": 0.9 }, "Fletchan-Walk2": { "duration": 0.9 }
    }
  },
  "unit": {
    "type": "ARCHER", "prefabType": "ARCHER", "formationGroup": "ARCHERS", "cost": 300, "buildTime": 5,
    "attackDamage": 20, "headShotBonusDamage": 30, "castleArcherAttackDamage": 20,
    "runAnimations": ["Fletchan-Run"], "attackAnimations": ["Fletchan-Attack"], "blockAnimations": [],
    "maxHealth": 90, "health": 90, "walkPower": 22,
    "quiverUpgrades": ["q0", "q1", "q2"], "castleArcherQuiverUpgrades": ["cq0", "cq1"],
    "castleArcherHelmentUpgrades": ["ch0", "ch1"]
  }
})";

// Calls the castle archers' step every physics step (the team's step does it in a battle).
struct CastleArchersDriver : engine::Component {
  CastleArchers* archers = nullptr;
  void OnPhysicsStep() override {
    if (archers) archers->Update();
  }
};

class ArcherWorld : public UnitWorld {
 protected:
  uint64_t Seed() const override { return 5; }
  void RegisterClasses() override { RegisterArcherClasses(); }
  void AddUnitFiles(std::vector<engine::ContentFile>& files) override {
    files.push_back(engine::ContentFile::Parse(kTestArcher, "units/Archer.json"));
    AddPlainUnit(files, "Soldier", "BLADEKIN");
    AddPlainUnit(files, "Statue", "STATUE");
    AddPlainUnit(files, "Barricade", "BARRICADE");
  }
  void LoadEffects() override {
    LoadEffectFiles({"Blood", "HealTick", "HealthTick", "BlockTick", "UnitSelect", "UnitSelectLarge", "Arrow",
                     "ArrowFlame", "ArrowImpact", "VolleyArrow"});
  }

  Archer* SpawnArcher(Team* team, engine::Vec3 at) { return static_cast<Archer*>(Spawn(team, Unit::ARCHER, at)); }

  // An arrow from the pool, launched from `from` along `direction` at full draw.
  Arrow* Shoot(Unit* shooter, Team* team, engine::Vec3 from, float launchY, engine::Vec2 direction, float damage = 20) {
    engine::SceneObject* o = AssetCache::GetEffect("Arrow");
    EXPECT_NE(o, nullptr);
    Arrow* a = o ? o->GetComponent<Arrow>() : nullptr;
    if (!a) return nullptr;
    a->damage = damage;
    a->team = team;
    a->launchY = launchY;
    o->SetPosition(from);
    a->Init(direction, 1, shooter);
    return a;
  }
  void NoGravity() { engine::PhysicsWorld::Of(world).gravity = {0, 0}; }
  int ActiveArrows() { return ActiveCount("Arrow"); }
};

}  // namespace veloria::testing
