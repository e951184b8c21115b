/*
 * Starts a summoning spell: plays its call, if it has one, then builds the listed soldiers one by
 * one for an army still in battle.
 */
#include "game/items/SummonSpells.h"

#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"

namespace veloria {

void SummonSpell::Begin() {
  Team* own = LiveTeam();
  if (!own) return;
  const std::string sound = Sound();
  if (!sound.empty())
    SoundHooks::PlayRandomSound(sound, SoundHooks::cameraPosition, 1, false, 1, SoundHooks::MIXER_GROUP::UI);
  for (const auto& [type, count] : Soldiers())
    for (int i = 0; i < count; ++i) own->BuildUnit(type, true);
}

}  // namespace veloria
