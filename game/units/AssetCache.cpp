/*
 * Builds the battle's pools from the current world's template folders and hands out instances or
 * templates by key. Init empties the old maps first and remembers the world; GetUnit and GetEffect
 * return null once another world is current, because the pooled objects belong to the old one.
 * Spells are held by the component, not in static maps, so finding one needs an AssetCache in the
 * scene.
 */
#include "game/units/AssetCache.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/items/Spell.h"
#include "game/progress/ShopData.h"

namespace veloria {

void AssetCache::Clear() {
  units.clear();
  effects.clear();
  unitPrefabs.clear();
  effectPrefabs.clear();
  world_ = nullptr;
}

void AssetCache::Init() {
  Clear();
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return;
  world_ = world;
  for (const engine::Template* t : world->templates().ListFolder("Units")) {
    const Unit* data = world->Prototype(*t).GetComponent<Unit>();
    if (!data) continue;
    unitPrefabs[data->type] = t;  // the last loaded wins
    // The first template of a prefabType makes its pool; later ones sharing that key leave the
    // pool alone. GetUnitPrefab cannot return null here, since the line above has just entered
    // this type.
    if (!units.count(data->prefabType))
      units[data->prefabType] =
          std::make_unique<engine::ObjectPool>(*world, *GetUnitPrefab(data->type), INITIAL_POOL_SIZE);
  }
  for (const engine::Template* t : world->templates().ListFolder("Effects")) {
    effectPrefabs[t->name] = t;
    effects[t->name] = std::make_unique<engine::ObjectPool>(*world, *t, INITIAL_POOL_SIZE);
  }
  // The item templates, with the item each casts; the cache's own object may not have started yet.
  AssetCache* cache = instance ? instance : world->FindComponent<AssetCache>(true);
  // Without the component only the spells are skipped; the unit and effect pools are already
  // complete.
  if (!cache) return;
  cache->spells.clear();
  for (const engine::Template* t : world->templates().ListFolder("Spells"))
    if (const Spell* spell = world->Prototype(*t).GetComponent<Spell>())
      cache->spells.emplace_back(ShopData::ItemName(spell->item), t);
}

// Looks up by prefabType, the pools' key, whereas GetUnitPrefab looks up by the unit's own type.
Unit* AssetCache::GetUnit(Unit::Type unitType) {
  auto it = units.find(unitType);
  if (it == units.end() || engine::World::CurrentOrNull() != world_) return nullptr;
  return it->second->Get().GetComponent<Unit>();
}

const engine::Template* AssetCache::GetUnitPrefab(Unit::Type unitType) {
  auto it = unitPrefabs.find(unitType);
  return it == unitPrefabs.end() ? nullptr : it->second;
}

// Asks the world's templates directly, so it works without Init: "Archer" looks for
// "Units/Archer".
const engine::Template* AssetCache::GetUnitPrefabForArmory(const std::string& unit) {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->templates().Find("Units/" + unit) : nullptr;
}

const engine::Template* AssetCache::GetEffectPrefab(const std::string& effectName) {
  auto it = effectPrefabs.find(effectName);
  return it == effectPrefabs.end() ? nullptr : it->second;
}

engine::SceneObject* AssetCache::GetEffect(const std::string& effect) {
  auto it = effects.find(effect);
  if (it == effects.end() || engine::World::CurrentOrNull() != world_) return nullptr;
  return &it->second->Get();
}

const engine::Template* AssetCache::GetSpellPrefab(const std::string& item) {
  engine::World* world = engine::World::CurrentOrNull();
  AssetCache* cache = instance ? instance : (world ? world->FindComponent<AssetCache>(true) : nullptr);
  if (!cache) return nullptr;
  // A linear search in load order; if two templates cast the same item, the first is returned.
  for (const auto& [name, t] : cache->spells)
    if (name == item) return t;
  return nullptr;
}

}  // namespace veloria
