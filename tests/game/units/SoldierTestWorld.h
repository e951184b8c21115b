// A small battlefield for the spear soldier, wizard, minion, healer and giant tests: the real
// classes on test figures whose casts last 1 s and strike at 0.5 s, the real effects of
// content/effects, a Game (its start-up not run) with two teams and walls, a level record,
// a campaign store in memory and a recorder of the sounds the rules ask for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentFile.h"
#include "engine/store/MemoryStore.h"
#include "game/battle/Level.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/BattleHud.h"
#include "game/progress/CampaignData.h"
#include "game/units/MinerClasses.h"
#include "game/units/SoldierClasses.h"
#include "tests/game/units/UnitTestWorld.h"

namespace veloria::testing {

// Every special cast on the test figure: 1 s long, its strike at 0.5 s.
inline const char* kSpecialFigure = R"({
  "inherits": "_Test", "abstract": true,
  "figure": { "animations": {
    "Spear-Throw": { "duration": 1, "events": [ { "time": 0.5, "name": "Hit" } ] },
    "Cast-Stun": { "duration": 1, "events": [ { "time": 0.5, "name": "Hit" } ] },
    "Cast-Summon": { "duration": 1, "events": [ { "time": 0.5, "name": "Hit" } ] },
    "Cast-Heal": { "duration": 1, "events": [ { "time": 0.5, "name": "Hit" } ] },
    "Giant-Attack": { "duration": 1, "events": [ { "time": 0.5, "name": "Hit" } ] },
    "Giant-Attack2": { "duration": 1, "events": [ { "time": 0.5, "name": "Hit" } ] },
    "Giant-Stomp": { "duration": 1, "events": [ { "time": 0.5, "name": "Hit" } ] }
  } }
})";

inline std::vector<std::pair<std::string, std::string>> SpecialUnitFiles() {
  return {
      {"_Special", kSpecialFigure},
      {"Soldier", R"({"inherits": "_Test", "unit": {"type": "BLADEKIN", "prefabType": "BLADEKIN"}})"},
      {"Archer", R"({"inherits": "_Test", "unit": {"type": "ARCHER", "prefabType": "ARCHER", "formationGroup": "ARCHERS"}})"},
      {"Hoplan", R"({"inherits": "_Special", "class": "Hoplan",
          "unit": {"type": "HOPLAN", "prefabType": "HOPLAN", "maxHealth": 200, "health": 200, "attackDamage": 30,
                   "hoplanBlockChance": 0.25, "sword": "sword", "spearThrowAnimation": "Spear-Throw",
                   "slot_weapon": "spear0", "slot_arrow1": "shield0",
                   "spearUpgrades": ["spear0", "spear1", "spear2", "spear3"],
                   "helmetUpgrades": ["helm0", "helm1", "helm2", "helm3"],
                   "shieldUpgrades": ["shield0", "shield1", "shield2", "shield3"]}})"},
      {"HoplanGold", R"({"inherits": "Hoplan", "unit": {"type": "HOPLAN_GOLD", "prefabType": "HOPLAN_GOLD"}})"},
      {"Hexmar", R"({"inherits": "_Special", "class": "Hexmar",
          "unit": {"type": "HEXMAR", "prefabType": "HEXMAR", "formationGroup": "CASTERS", "attackRange": 3,
                   "attackRangeSecondLine": 3, "attackAnimations": [], "stunAnimation": "Cast-Stun",
                   "summonAnimation": "Cast-Summon", "hatUpgrades": ["hat0", "hat1", "hat2", "hat3"],
                   "staffUpgrades": ["staff0", "staff1", "staff2", "staff3"]}})"},
      {"Minion", R"({"inherits": "_Test", "class": "Minion",
          "unit": {"type": "MINION", "prefabType": "MINION", "maxHealth": 40, "health": 40}})"},
      {"Salvel", R"({"inherits": "_Special", "class": "Salvel",
          "unit": {"type": "SALVEL", "prefabType": "SALVEL", "formationGroup": "CASTERS", "attackRange": 2.5,
                   "attackAnimations": ["Cast-Heal"], "healingAnimation": "Cast-Heal", "strikeSound": "HealChime"}})"},
      {"Giant", R"({"inherits": "_Special", "class": "Giant",
          "unit": {"type": "GIANT", "prefabType": "GIANT", "formationGroup": "GIANTS", "population": 3,
                   "attackDamage": 100, "attackRange": 2.5, "maxHealth": 1000, "health": 1000,
                   "attackAnimations": ["Giant-Attack", "Giant-Attack2"], "attackAnimationsSecondLine": ["Giant-Stomp"]}})"},
      {"GiantBoss", R"({"inherits": "Giant", "class": "GiantBoss",
          "unit": {"type": "GIANT_BOSS", "prefabType": "GIANT_BOSS"}})"},
      {"Statue", R"({"inherits": "_Test", "class": "Statue",
          "unit": {"type": "STATUE", "prefabType": "STATUE", "population": 0, "formationGroup": "MINERS",
                   "maxHealth": 5000, "health": 5000}})"},
      {"Barricade", R"({"inherits": "_Test", "class": "Barricade",
          "unit": {"type": "BARRICADE", "prefabType": "BARRICADE", "population": 0, "maxHealth": 500, "health": 500}})"},
  };
}

// The battle HUD's presence is all the giant's health bar asks for.
struct TestHud : BattleHud {};

// A battle item's spell as the rules see it: present in the team's spell list while active.
template <class Values>
struct TestSpell : engine::Component, Values {};

// The player's tournament avatar, as the tournament store would answer.
struct AvatarHooks : BattleHooks {
  Unit::Type avatar = Unit::MINER;
  bool GetAvatarType(Unit::Type& out) override {
    out = avatar;
    return true;
  }
};

class SpecialWorld : public UnitWorld {
 protected:
  uint64_t Seed() const override { return 5; }
  bool WithLevel() const override { return true; }
  void RegisterClasses() override {
    RegisterSkirmishTemplates(templates);
    RegisterSpecialUnitClasses();
  }
  void AddUnitFiles(std::vector<engine::ContentFile>& files) override {
    for (const auto& [name, text] : SpecialUnitFiles())
      files.push_back(engine::ContentFile::Parse(text, "units/" + name + ".json"));
  }
  void LoadEffects() override { EffectTemplates::LoadFolder(templates); }

  // A unit of the type at x on the lane, as its own class.
  template <class U = Unit>
  U* Spawn(Team* team, Unit::Type type, float x, float y = LANE) {
    auto* typed = dynamic_cast<U*>(UnitWorld::Spawn(team, type, {x, y, 0}));
    EXPECT_NE(typed, nullptr);
    return typed;
  }
  void UseTournamentAvatar(Unit::Type avatar) {
    avatarHooks.avatar = avatar;
    BattleHooks::Set(&avatarHooks);
    CampaignData::SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
  }

  AvatarHooks avatarHooks;
};

}  // namespace veloria::testing
