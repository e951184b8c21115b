/*
 * Fills the table of soldier commands and keeps the one copy that all callers share. Each default
 * casts the unit to the class owning the command, so another kind of soldier ignores an order and
 * reports a cooldown of 0.
 */
#include "game/controls/UnitCommands.h"

#include "game/units/Bladekin.h"
#include "game/units/Hexmar.h"
#include "game/units/Hoplan.h"

namespace veloria {

namespace {

// The commands of the soldier classes that exist; a class's own registration may replace them.
UnitCommands Defaults() {
  UnitCommands c;
  c.jumpAttack = [](Unit& u) {
    if (auto* b = dynamic_cast<Bladekin*>(&u)) b->JumpAttack();
  };
  c.throwSpear = [](Unit& u) {
    if (auto* h = dynamic_cast<Hoplan*>(&u)) h->ThrowSpear();
  };
  c.castSummon = [](Unit& u) {
    if (auto* h = dynamic_cast<Hexmar*>(&u)) h->CastSummon();
  };
  c.stunCooldown = [](Unit& u) {
    auto* h = dynamic_cast<Hexmar*>(&u);
    return h ? h->StunCooldown() : 0.0f;
  };
  c.summonCooldown = [](Unit& u) {
    auto* h = dynamic_cast<Hexmar*>(&u);
    return h ? h->SummonCooldown() : 0.0f;
  };
  return c;
}

}  // namespace

UnitCommands& UnitCommands::Get() {
  // Filled on the first call and handed out by reference, so a registration's change reaches later
  // callers.
  static UnitCommands commands = Defaults();
  return commands;
}

void UnitCommands::Reset() { Get() = Defaults(); }

}  // namespace veloria
