// One battle played by itself: both armies under computer commanders, no window, no sound, a
// fixed seed. The report tells who won, how long it took and what each side built, lost,
// mined and killed — for balance checks, tests and the battle runner of the program.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace veloria {

struct BattleReport {
  struct Side {
    int built = 0;       // units that joined the side (starting units, purchases, reinforcements)
    int lost = 0;        // units of the side that fell (its statue not counted)
    int goldMined = 0;   // gold its miners handed over at the wall
    // What the side's units felled, by the KILLER's type name ("BLADEKIN": 12 = its swords felled 12);
    // blows without a striker (poison) count under "NONE". The statue's fall is counted too.
    std::map<std::string, int> killsByType;
    // Battle items cast by the side, by item name ("BLADEKIN_RAGE": 2).
    std::map<std::string, int> spellsCast;
    // Units the side's commander paid for, by type name; filled only where the commander
    // keeps count (the player's bot), empty otherwise.
    std::map<std::string, int> boughtByType;
    // What that commander ordered through the HUD ("ATTACK": 3, "TAKE_SOLDIER": 2, item names).
    std::map<std::string, int> orders;
  };
  std::string winner = "none";  // "friendly", "enemy" or "none" (time ran out)
  double seconds = 0;           // game seconds from the start of the fight to the decision ("gameSeconds" in JSON)
  Side friendly, enemy;
  std::string level;
  uint64_t seed = 0;

  std::string ToJson() const;
};

struct AutoplayOptions {
  std::string level = "Level3";
  uint64_t seed = 1;
  double maxSeconds = 1800;      // game seconds before the battle is called a draw
  bool friendlyCommander = true; // a computer commander for the player's side too
  // The player's side takes the enemy's settings — starting gold and units, build targets,
  // attack size and its reinforcements (timed and desperate, on the same clock) — so that two
  // commanders meet on an even footing (a level is made for a player who outplays the computer,
  // and gives the computer more).
  bool mirrorEnemySide = true;
  // When above 0, both statues get this health instead of the level's (a tuning aid).
  int statueHealth = 0;
  // Each side starts with this many of every battle item and casts them by the runner's item
  // rule (the player's side only under its own commander).
  int items = 0;
  int difficulty = 0;            // the campaign difficulty of the battle (0 normal, 1 hard, 2 insane)
  // Called once per game second of the fight (a log of the battle's course); may be empty.
  std::function<void(const class Game& game, double seconds)> observer;
  // Called right after the battle's world is made, before its scene is built (renderers, UI).
  std::function<void(engine::World& world)> onWorldCreated;
  // Called once the battle scene is built, before its first frame (the player's HUD).
  std::function<void(engine::World& world)> onBattleBuilt;
  // The runner's item rule casts for the player's side too (when it has a commander); off
  // where the player's commander casts from the item bar itself.
  bool friendlyCastsByRule = true;
  // Called after every frame of the fight, with the game seconds since it started.
  std::function<void(engine::World& world, double seconds)> onFrame;
  // Game seconds to go on playing after the winner is set (the losing statue's fall in the
  // runner's pictures); the report still counts the fight up to the decision.
  double secondsAfterDecision = 0;
  // A commander of the caller's own for the player's side, in place of the skirmish's (the
  // night-survival runner); used when friendlyCommander is set.
  std::function<std::unique_ptr<class TeamCommander>(class Team& team)> makeFriendlyCommander;
};

// Plays the battle in a world of its own and returns its report. Uses the current store (the
// campaign slot's upgrades apply to the player's side); sounds go nowhere. The program's
// services (BattleHooks, the sound sink) are restored afterwards.
BattleReport RunAutoplayBattle(const AutoplayOptions& options);

}  // namespace veloria
