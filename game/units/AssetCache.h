// Every unit and effect of a battle comes from here: one pool of ready-made, inactive
// instances per unit kind (keyed by the templates' prefabType) and per effect name, built
// once per battle from the "Units" and "Effects" template folders.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Templates.h"
#include "game/units/Unit.h"

namespace veloria {

class AssetCache : public engine::Component, public engine::SingleInstance<AssetCache> {
 public:
  static constexpr int INITIAL_POOL_SIZE = 10;

  static inline std::map<Unit::Type, const engine::Template*> unitPrefabs;
  static inline std::map<Unit::Type, std::unique_ptr<engine::ObjectPool>> units;
  static inline std::map<std::string, const engine::Template*> effectPrefabs;
  static inline std::map<std::string, std::unique_ptr<engine::ObjectPool>> effects;

  const engine::Template* gold = nullptr;  // the mine template
  // The battle-item templates with the item each casts.
  std::vector<std::pair<std::string, const engine::Template*>> spells;

  void OnStart() override { ClaimInstance(this); }

  // Builds the maps and pools in the current world (once per battle).
  static void Init();
  // Forgets every pool (the scene that held the instances is gone).
  static void Clear();
  static Unit* GetUnit(Unit::Type unitType);
  static const engine::Template* GetUnitPrefab(Unit::Type unitType);
  static const engine::Template* GetUnitPrefabForArmory(const std::string& unit);
  static const engine::Template* GetEffectPrefab(const std::string& effectName);
  static engine::SceneObject* GetEffect(const std::string& effect);
  static const engine::Template* GetSpellPrefab(const std::string& item);
  static bool HasUnitPool(Unit::Type unitType) { return units.count(unitType) > 0; }

 private:
  static inline engine::World* world_ = nullptr;
};

}  // namespace veloria
