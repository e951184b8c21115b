/*
 * Plays a whole run without a player and gathers a report of it. For each night, RunAutoplayNights
 * spends the points, sets up a battle with a NightCommander on the friendly side, runs it and
 * reads the result back from the store. The store is what links one night to the next, so the
 * order of reads and resets around a battle matters.
 */
#include "game/modes/nights/NightRunner.h"

#include <sstream>

#include "engine/core/World.h"
#include "game/battle/BattleReport.h"
#include "game/modes/nights/EndlessRotlings.h"
#include "game/modes/nights/EndlessRotlingsData.h"
#include "game/modes/nights/NightCommander.h"
#include "game/modes/nights/NightMode.h"
#include "game/progress/CampaignData.h"

namespace veloria {

namespace {

// Where the commander puts its points between nights, after the barricade.
const std::string* const UPGRADE_ORDER[] = {&CampaignData::U_CASTLE_ARCHER, &CampaignData::U_FLETCHAN_ARROW,
                                            &CampaignData::U_STATUE_HEALTH, &CampaignData::U_HOPLAN_SHIELD,
                                            &CampaignData::U_BLADEKIN_SWORD, &CampaignData::U_MINER_BAG,
                                            &CampaignData::U_HOPLAN_SPEAR, &CampaignData::U_MINER_PICKAXE};

// The barricade has first claim on the points, then each upgrade is filled to its maximum before
// the next gets any. With 3 points and no barricade bought, 1 goes to the barricade and 2 to
// U_CASTLE_ARCHER if it has two levels left.
void SpendPoints() {
  EndlessRotlingsData::BuyBarricade();
  for (const std::string* key : UPGRADE_ORDER) {
    while (CampaignData::upgradePoints > 0 &&
           CampaignData::GetUpgradeLevel(*key) < CampaignData::GetUpgradeMaxLevel(*key))
      CampaignData::Upgrade(*key, nullptr);
  }
}

// Writes a JSON object in key order, such as {"A":2,"B":1}, or {} for an empty map. Keys go out
// unescaped, so they must hold no quotes or backslashes.
void WriteCounts(std::ostringstream& out, const std::map<std::string, int>& counts) {
  out << "{";
  bool first = true;
  for (const auto& [k, n] : counts) {
    out << (first ? "" : ",") << "\"" << k << "\":" << n;
    first = false;
  }
  out << "}";
}

}  // namespace

std::string NightsReport::ToJson() const {
  std::ostringstream out;
  out << "{\"seed\":" << seed << ",\"nightsSurvived\":" << nightsSurvived << ",\"nights\":[";
  for (size_t i = 0; i < nights.size(); ++i) {
    const Night& n = nights[i];
    out << (i ? "," : "") << "{\"night\":" << n.night << ",\"outcome\":\"" << n.outcome << "\",\"gameSeconds\":" << n.seconds
        << ",\"barricade\":" << (n.barricade ? "true" : "false") << ",\"wave\":";
    WriteCounts(out, n.wave);
    out << ",\"kills\":" << n.kills << ",\"survivors\":";
    WriteCounts(out, n.survivors);
    out << "}";
  }
  out << "]}";
  return out.str();
}

// Battle seeds are the run's seed times 1000 plus the night: seed 3 plays night 2 with 3002. Runs
// of up to 1000 nights with different seeds therefore share none.
NightsReport RunAutoplayNights(const NightsOptions& options) {
  NightsReport report;
  report.seed = options.seed;
  EndlessRotlingsData::StartNewEndlessRotlingsCampaign();
  CampaignData::difficulty = options.difficulty;
  for (int night = 1; night <= options.nights; ++night) {
    SpendPoints();
    NightsReport::Night n;
    n.night = night;
    // Read after the points are spent but before the battle, since the barricade is used up once
    // the night is over.
    n.barricade = EndlessRotlingsData::_hasBarricade;
    const int killedBefore = EndlessRotlingsData::_zombiesKilled;

    AutoplayOptions battle;
    battle.level = "Endless Rotlings/EndlessRotlings";
    // Each night its own seed, so that a run is one function of the first.
    battle.seed = options.seed * 1000 + static_cast<uint64_t>(night);
    battle.maxSeconds = 900;
    battle.friendlyCommander = true;
    battle.mirrorEnemySide = false;
    battle.difficulty = options.difficulty;
    battle.secondsAfterDecision = options.secondsAfterDecision;
    battle.makeFriendlyCommander = [](Team& team) { return std::make_unique<NightCommander>(team); };
    battle.onWorldCreated = [&](engine::World& world) {
      RegisterNightTemplates(world.templates());
      if (options.onWorldCreated) options.onWorldCreated(world);
    };
    battle.onFrame = [&](engine::World& world, double t) {
      // The wave is counted once, on the first frame that finds lastWave filled. Without the empty
      // check the same undead would be added again each frame.
      if (n.wave.empty())
        if (EndlessRotlings* level = EndlessRotlings::Current())
          for (Unit::Type type : level->lastWave) n.wave[Unit::TypeName(type)]++;
      if (options.onFrame) options.onFrame(world, t);
    };
    const BattleReport result = RunAutoplayBattle(battle);
    n.seconds = result.seconds;
    // The store counts kills over the whole run: 40 before and 65 after means 25 tonight. This
    // must be read before the run is ended and restarted below.
    n.kills = EndlessRotlingsData::_zombiesKilled - killedBefore;
    if (result.winner == "friendly") {
      n.outcome = "survived";
      report.nightsSurvived += 1;
      for (Unit::Type type : EndlessRotlingsData::GetUnits().units) n.survivors[Unit::TypeName(type)]++;
      report.nights.push_back(n);
      continue;
    }
    // A battle with no winner also ends the run, but is reported as "none" and not as a loss.
    n.outcome = result.winner == "enemy" ? "lost" : "none";
    report.nights.push_back(n);
    // As the game does after a lost night: the run ends and its length is recorded.
    EndlessRotlingsData::Finish();
    EndlessRotlingsData::StartNewEndlessRotlingsCampaign();
    break;
  }
  return report;
}

}  // namespace veloria
