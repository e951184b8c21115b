// The soldier commands the direct-control panels give that belong to one kind of soldier: the
// sword's jump attack, the spear throw, the wizard's summon and cooldowns, the archer's bow.
// The sword, spear and wizard commands call their classes; the archer's bow is plugged in by the
// archer's registration. A missing command does nothing. The miner's dig is called directly.
#pragma once

#include <functional>

namespace veloria {

class Unit;

struct UnitCommands {
  std::function<void(Unit&)> jumpAttack;        // Bladekin.JumpAttack
  std::function<void(Unit&)> throwSpear;        // Hoplan.ThrowSpear
  std::function<void(Unit&)> castSummon;        // Hexmar.CastSummon
  std::function<float(Unit&)> stunCooldown;     // Hexmar.StunCooldown, 0 (ready) .. 1
  std::function<float(Unit&)> summonCooldown;   // Hexmar.SummonCooldown
  // The archer's bow (Archer.DrawBow, DrawBowGradually, targetAim, hasReleased).
  std::function<void(Unit&, float power)> drawBow;
  std::function<void(Unit&, float power)> drawBowGradually;
  std::function<void(Unit&, float degrees)> setTargetAim;
  std::function<bool(Unit&)> hasReleased;

  static UnitCommands& Get();
  // Back to the built-in table (the archer's bow commands then need registering again).
  static void Reset();

  // Shorthands that do nothing when the command is missing.
  static void JumpAttack(Unit& u) { if (Get().jumpAttack) Get().jumpAttack(u); }
  static void ThrowSpear(Unit& u) { if (Get().throwSpear) Get().throwSpear(u); }
  static void CastSummon(Unit& u) { if (Get().castSummon) Get().castSummon(u); }
  static float StunCooldown(Unit& u) { return Get().stunCooldown ? Get().stunCooldown(u) : 0; }
  static float SummonCooldown(Unit& u) { return Get().summonCooldown ? Get().summonCooldown(u) : 0; }
  static void DrawBow(Unit& u, float p) { if (Get().drawBow) Get().drawBow(u, p); }
  static void DrawBowGradually(Unit& u, float p) { if (Get().drawBowGradually) Get().drawBowGradually(u, p); }
  static void SetTargetAim(Unit& u, float d) { if (Get().setTargetAim) Get().setTargetAim(u, d); }
  static bool HasReleased(Unit& u) { return Get().hasReleased && Get().hasReleased(u); }
};

}  // namespace veloria
