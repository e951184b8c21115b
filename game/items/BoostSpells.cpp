/*
 * Plays the cast sounds of the three boosts and decides when a computer army should use them. Rage
 * and madness share FrontIsEngaged and so wait for an attack that has met a target, while the gold
 * rush needs only miners and an army outside its garrison.
 */
#include "game/items/BoostSpells.h"

#include <cmath>

#include "game/ai/HoplanAi.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"

namespace veloria {

using Group = SoundHooks::MIXER_GROUP;

bool FrontIsEngaged(const Team& team, float reach) {
  const Unit* front = team.mostForwardUnit;
  if (team.stance != Team::ATTACK || !front || !front->ai || !front->ai->target) return false;
  // Only x counts: a front soldier at 12 with a target at 20 is 8 away, within a reach of 10.
  return std::fabs(front->ai->target->x() - front->x()) < reach;
}

void BladekinRage::Begin() {
  Team* own = LiveTeam();
  if (!own) return;
  for (Unit* u : own->units)
    if (u && (u->type == Unit::BLADEKIN || u->type == Unit::BLADEKIN_GENERAL))
      SoundHooks::PlayRandomSound("Rage", u->position(), 0.7f, true, 10, Group::DEFAULT);
}

bool BladekinRage::AiShouldCast(const Team& team) const {
  return team.NumberOfUnitsOfType(Unit::BLADEKIN) > 0 && FrontIsEngaged(team, 10);
}

void HoplanMadness::Begin() {
  // Played before the army is looked up, so it sounds even without one.
  SoundHooks::PlayRandomSound("HoplanMadness", SoundHooks::cameraPosition, 1, true, 1, Group::UI);
  Team* own = LiveTeam();
  if (!own) return;
  // Only the plain spear soldier roars and may throw; the golden and elite ones fight on as before.
  for (Unit* u : own->units) {
    if (!u || u->type != Unit::HOPLAN) continue;
    SoundHooks::PlayRandomSound("Rage", u->position(), 0.5f, true, 10, Group::DEFAULT);
    // The cast gives null for a soldier without this kind of AI, who then roars but gets no throw.
    if (auto* ai = dynamic_cast<HoplanAi*>(u->ai.get())) ai->EnableASingleSpearThrow();
  }
}

bool HoplanMadness::AiShouldCast(const Team& team) const {
  return team.NumberOfUnitsOfType(Unit::HOPLAN) > 0 && FrontIsEngaged(team, 10);
}

void MinerGoldRush::Begin() {
  SoundHooks::PlayRandomSound("MinerGoldRush", SoundHooks::cameraPosition, 0.7f, false, 1, Group::UI);
}

bool MinerGoldRush::AiShouldCast(const Team& team) const {
  return team.stance != Team::GARRISON && team.NumberOfUnitsOfType(Unit::MINER) > 0;
}

}  // namespace veloria
