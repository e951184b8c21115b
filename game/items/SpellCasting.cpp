/*
 * Creates spell objects in the current world and puts them to work for an army. All casts end in
 * Cast, which instantiates the template and registers the spell. FromInventory puts the player's
 * checks, sounds and inventory in front of it, while ForComputer puts the spell's own rule there.
 */
#include "game/items/SpellCasting.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/items/Spell.h"
#include "game/units/AssetCache.h"

namespace veloria {

namespace {

const engine::Template* TemplateOf(ShopData::Item item) { return AssetCache::GetSpellPrefab(ShopData::ItemName(item)); }

void Play(const char* sound, SoundHooks::MIXER_GROUP group, int priority) {
  SoundHooks::PlayRandomSound(sound, SoundHooks::cameraPosition, 1, false, priority, group);
}

}  // namespace

bool SpellCasting::HasTemplate(ShopData::Item item) { return TemplateOf(item) != nullptr; }

Spell* SpellCasting::Cast(ShopData::Item item, Team& team) {
  const engine::Template* t = TemplateOf(item);
  engine::World* world = engine::World::CurrentOrNull();
  if (!t || !world) return nullptr;
  engine::SceneObject& o = world->Instantiate(*t);
  Spell* spell = o.GetComponent<Spell>();
  // A template without a Spell component is useless here, so its new object is destroyed rather
  // than left in the world.
  if (!spell) {
    world->Destroy(o);
    return nullptr;
  }
  // Init enters the spell in the army's table before Cast returns, without waiting for the spell's
  // OnStart.
  spell->Init(team);
  return spell;
}

SpellCasting::PlayerCast SpellCasting::FromInventory(ShopData::Item item, Spell** cast) {
  using Group = SoundHooks::MIXER_GROUP;
  Game* game = Game::instance;
  if (!game || !game->friendlyTeam || game->winningTeam) return PlayerCast::REFUSED;
  if (!Spell::MayCast(item)) {
    Play("Error", Group::DEFAULT, 128);
    return PlayerCast::NOT_ALLOWED;
  }
  if (!HasTemplate(item)) {
    Play("Error", Group::DEFAULT, 128);
    return PlayerCast::NO_TEMPLATE;
  }
  if (!ShopData::ConsumeItem(item)) {
    // The refusal itself gives no reason, so the remaining count tells a store refusal from an
    // empty inventory.
    if (ShopData::GetNumberOfItemInInventory(item) > 0) return PlayerCast::NOT_CONSUMED;
    Play("Error", Group::UI, 1);
    return PlayerCast::NONE_OWNED;
  }
  Spell* spell = Cast(item, *game->friendlyTeam);
  if (cast) *cast = spell;
  Play("SpellActivate", Group::UI, 1);
  return PlayerCast::CAST;
}

Spell* SpellCasting::ForComputer(ShopData::Item item, Team& team) {
  if (team.IsSpellActive(ShopData::ItemName(item))) return nullptr;
  const engine::Template* t = TemplateOf(item);
  engine::World* world = engine::World::CurrentOrNull();
  if (!t || !world) return nullptr;
  // The rule is asked of the template's prototype, so a refusal never instantiates a spell. Cast
  // makes the real one.
  const Spell* rule = world->Prototype(*t).GetComponent<Spell>();
  if (!rule || !rule->AiShouldCast(team)) return nullptr;
  return Cast(item, team);
}

}  // namespace veloria
