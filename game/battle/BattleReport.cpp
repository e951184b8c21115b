/*
 * Plays a whole battle frame by frame in a world of its own and sums it up in a report, which
 * ToJson writes as JSON. RunAutoplayBattle first saves the program-wide hooks, callbacks and
 * settings and puts its own in their place. It then builds the scene, evens out the sides, and
 * steps the world until a winner is set or the time runs out. Kills, casts and gold arrive through
 * the callbacks, while Tally counts units by looking at the armies after each frame. All of this
 * leans on global state, so two runs must not overlap.
 */
#include "game/battle/BattleReport.h"

#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/DecimalFactor.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "game/ai/TeamAi.h"
#include "game/ai/TeamAiHooks.h"
#include "game/battle/BattleScenes.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/battle/LevelData.h"
#include "game/battle/StartOfGameScroll.h"
#include "game/battle/Team.h"
#include "game/battle/art/BattleArt.h"
#include "game/battle/hooks/BattleHud.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/items/ItemAutoplay.h"
#include "game/items/Spell.h"
#include "game/units/AssetCache.h"
#include "game/units/CastleArchers.h"
#include "game/units/Miner.h"
#include "game/units/MinerClasses.h"
#include "game/progress/CampaignData.h"
#include "game/services/GameStartup.h"
#include "game/units/UnitContent.h"
#include "game/units/UnitServices.h"

namespace veloria {

namespace {

struct SilentSink : SoundHooks::Sink {
  void PlayRandomSound(const std::string&, engine::Vec3, float, bool, int, SoundHooks::MIXER_GROUP) override {}
};

// Watches both armies every frame: every unit seen joins its side's count once (by object),
// and a seen unit that dies counts as lost.
class Tally {
 public:
  // One Tally serves both armies, so alive_ holds units of both sides. A unit stays in it after
  // leaving team->units, so its death is still noticed here.
  void Watch(const Team* team, BattleReport::Side& own) {
    if (!team) return;
    for (const Unit* u : team->units) {
      if (!u || u->type == Unit::STATUE) continue;
      if (alive_.insert(u).second) own.built++;
    }
    for (auto it = alive_.begin(); it != alive_.end();) {
      const Unit* u = *it;
      // The team check leaves the other army's dead for that army's own call; without it they
      // would be counted as this side's losses.
      if (u->team == team && u->IsDead()) {
        own.lost++;
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns and
        // steps forward by itself only in the other branch.
        it = alive_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  std::set<const Unit*> alive_;
};

// Writes the comma first, so it must follow another member of the same object. One entry gives
// ,"orders":{"ATTACK":3} and an empty map gives empty braces. Keys are written without escaping,
// so they must be plain names.
void WriteCounts(std::ostringstream& out, const char* name, const std::map<std::string, int>& counts) {
  out << ",\"" << name << "\":{";
  bool first = true;
  for (const auto& [key, n] : counts) {
    out << (first ? "" : ",") << "\"" << key << "\":" << n;
    first = false;
  }
  out << "}";
}

void WriteSide(std::ostringstream& out, const BattleReport::Side& s) {
  out << "{\"built\":" << s.built << ",\"lost\":" << s.lost << ",\"goldMined\":" << s.goldMined;
  WriteCounts(out, "killsByType", s.killsByType);
  WriteCounts(out, "spellsCast", s.spellsCast);
  WriteCounts(out, "boughtByType", s.boughtByType);
  WriteCounts(out, "orders", s.orders);
  out << "}";
}

}  // namespace

std::string BattleReport::ToJson() const {
  std::ostringstream out;
  out << "{\"level\":\"" << level << "\",\"seed\":" << seed << ",\"winner\":\"" << winner << "\",\"gameSeconds\":" << seconds
      << ",\"friendly\":";
  WriteSide(out, friendly);
  out << ",\"enemy\":";
  WriteSide(out, enemy);
  out << "}";
  return out.str();
}

BattleReport RunAutoplayBattle(const AutoplayOptions& options) {
  BattleReport report;
  report.level = options.level;
  report.seed = options.seed;

  // The program's services, put back at the end.
  BattleHooks* previousHooks = &BattleHooks::Get();
  SoundHooks::Sink* previousSink = SoundHooks::sink();
  const std::string previousLevel = Game::levelToLoad;
  SkirmishHooks hooks;
  SilentSink silent;
  // Both objects are locals of this function, so the previous ones have to be back in place before
  // it returns.
  BattleHooks::Set(&hooks);
  SoundHooks::SetSink(&silent);
  // Nobody listens to a battle played out here: its music is not rendered.
  engine::ClipLibrary& clips = engine::ClipLibrary::Global();
  const bool musicWasHeld = clips.musicRenderingHeld();
  clips.HoldMusicRendering(true);
  // Seeded before the world exists, so that random draws during start-up also follow from the
  // seed.
  engine::Random::Engine().Seed(options.seed);

  // Set only while the battle's scene exists. The callbacks below test it and count nothing before
  // the scene is built or while the world is torn down.
  const Game* gameSeen = nullptr;
  auto previousDropOff = Miner::onGoldDroppedOff;
  auto& services = UnitServices::Get();
  auto previousKilled = services.killed;
  // Passes the event on to the earlier callback first, then credits the kill. An enemy that dies
  // without an inflictor adds 1 to the friendly side's "NONE"; a BLADEKIN's blow adds to
  // "BLADEKIN" on its own side.
  services.killed = [&](Unit& victim, Unit* inflictor) {
    if (previousKilled) previousKilled(victim, inflictor);
    if (!gameSeen) return;
    const Team* friendlyTeam = gameSeen->friendlyTeam.get();
    // The killer's side; a sourceless blow counts for the victim's enemy.
    const Team* side = inflictor && inflictor->team ? inflictor->team
                                                    : (victim.team == friendlyTeam ? gameSeen->enemyTeam.get() : friendlyTeam);
    if (victim.team && victim.team == side) return;  // no side counts its own
    (side == friendlyTeam ? report.friendly : report.enemy)
        .killsByType[inflictor ? Unit::TypeName(inflictor->type) : "NONE"]++;
  };
  // The battle's difficulty (the stored progress is read first, so that it cannot override it).
  CampaignData::GetData();
  const int previousDifficulty = CampaignData::difficulty;
  CampaignData::difficulty = options.difficulty;
  auto previousCast = Spell::onCast;
  Spell::onCast = [&](const Spell& spell) {
    if (previousCast) previousCast(spell);
    // Casts made after the winner is set are left out.
    if (!gameSeen || !spell.team || gameSeen->winningTeam) return;
    (spell.team == gameSeen->friendlyTeam.get() ? report.friendly : report.enemy)
        .spellsCast[ShopData::ItemName(spell.item)]++;
  };
  Miner::onGoldDroppedOff = [&](const Miner& miner, int gold) {
    if (!gameSeen || !miner.team) return;
    (miner.team == gameSeen->friendlyTeam.get() ? report.friendly : report.enemy).goldMined += gold;
  };

  {
    // The world is declared after the registries it uses, so it is destroyed before them. The
    // block ends all three before the cache is cleared and the services are put back.
    engine::SceneRegistry scenes;
    engine::TemplateRegistry templates;
    engine::World world;
    world.UseRegistries(scenes, templates);
    if (options.onWorldCreated) options.onWorldCreated(world);
    art::RegisterArtTemplates(templates);
    RegisterLevelTemplates(templates);
    RegisterGameClasses();
    RegisterSkirmishTemplates(templates);
    LoadUnitContent(templates);

    Game::levelToLoad = options.level;
    BuildBattleScene(world);
    if (options.onBattleBuilt) options.onBattleBuilt(world);
    Game* game = world.FindComponent<Game>();
    gameSeen = game;
    world.Frame(1.0 / 60);  // start-up: level, armies, mines, the enemy's commander
    // Read only after the first frame, which sets the level up. If the game, the level or a team
    // is missing, the fight is skipped and the report keeps its winner "none" and 0 seconds.
    Level* level = Level::instance;
    if (game && level && game->friendlyTeam && game->enemyTeam) {
      if (options.mirrorEnemySide) {
        TeamVariables& f = level->friendlyTeam;
        const TeamVariables& e = level->enemyTeam;
        f.buildTargets = e.buildTargets;
        f.startingUnits = e.startingUnits;
        f.aiAttackMilitaryPopulationTarget = e.aiAttackMilitaryPopulationTarget;
        // The gold goes straight to the live team; the level's own friendly settings keep their
        // value.
        game->friendlyTeam->gold = e.startingGold;
      }
      // The enemy's reinforcements, mirrored for the player's side on the same clock.
      std::vector<SpawnGroup> mirroredGroups = options.mirrorEnemySide ? level->enemyTeam.spawnGroups : std::vector<SpawnGroup>{};
      SpawnGroup mirroredDesperation = level->desperationSpawnGroup;
      auto reinforce = [&](SpawnGroup& group) {
        for (Unit::Type type : group.units) game->friendlyTeam->BuildUnit(type, true);
        // Without this mark the group would be built again on every later frame, since its
        // condition stays true.
        group.hasSpawned = true;
      };
      if (options.statueHealth > 0)
        for (Unit* statue : {game->friendlyStatue, game->enemyStatue})
          if (statue) statue->maxHealth = statue->health = static_cast<float>(options.statueHealth);
      if (options.friendlyCommander) {
        if (options.makeFriendlyCommander) {
          level->friendlyAi = options.makeFriendlyCommander(*game->friendlyTeam);
        } else {
          auto commander = std::make_unique<TeamAi>(*game->friendlyTeam);
          commander->playsEveryLevelType = true;  // a player plays a defence or attack level too
          level->friendlyAi = std::move(commander);
        }
      }
      // Nobody presses the scroll's button here, so it is hidden and the fight is started
      // directly.
      if (game->hud && game->hud->startOfGameScroll) game->hud->startOfGameScroll->object().SetActive(false);
      game->DelayedStartGame();
      // Times in the loop are measured from here, which keeps the start-up frame out of the
      // report.
      const double start = world.clock().time();
      Tally tally;
      ItemAutoplay items(options.items, options.friendlyCommander && options.friendlyCastsByRule);
      double nextObservation = 0;
      double decidedAt = -1;  // game seconds of the fight when the winner was set
      while (world.clock().time() - start < options.maxSeconds) {
        if (game->winningTeam) {
          // Noted once, at the first check after the winner is set. With secondsAfterDecision = 2
          // and a decision at 300, the loop ends at the first check from 302 on; with 0 it ends at
          // once. maxSeconds still limits the whole run.
          if (decidedAt < 0) decidedAt = world.clock().time() - start;
          if (world.clock().time() - start - decidedAt >= options.secondsAfterDecision) break;
        }
        items.Update(*game);
        if (options.friendlyCommander && !game->winningTeam) level->PlayAsThePlayer();
        world.Frame(1.0 / 60);
        // decidedAt is set at the top of the next pass, so the frame that decides the battle is
        // still tallied.
        if (decidedAt < 0) {  // the report counts the fight, not its aftermath
          tally.Watch(game->friendlyTeam.get(), report.friendly);
          tally.Watch(game->enemyTeam.get(), report.enemy);
        }
        // The loop is bounded by game time, which stands still at scale 0, so a held clock would
        // keep it from ending.
        if (engine::Clock::Scale() == 0) engine::Clock::SetScale(1);  // nothing may hold the clock
        const double t = world.clock().time() - start;
        if (options.onFrame) options.onFrame(world, t);
        if (options.mirrorEnemySide && !game->winningTeam) {
          for (SpawnGroup& group : mirroredGroups)
            if (!group.hasSpawned && level->spawnGroupTimer > group.time) reinforce(group);
          // The desperation group comes once, when the player's statue falls below the same share
          // of its health that the level sets.
          Unit* statue = game->friendlyStatue;
          if (statue && !mirroredDesperation.hasSpawned &&
              engine::IsBelowFraction(statue->health, level->castleHealthPercentageToSpawnDesperationSpawnGroup,
                                      statue->maxHealth))
            reinforce(mirroredDesperation);
        }
        if (options.observer && t >= nextObservation) {
          options.observer(*game, t);
          // Counted up from 0 in whole seconds rather than from t, so frame lengths do not make
          // the observations drift.
          nextObservation += 1;
        }
      }
      report.seconds = decidedAt >= 0 ? decidedAt : world.clock().time() - start;
      // With no winning team neither test matches and the winner stays "none".
      if (game->winningTeam == game->friendlyTeam.get()) report.winner = "friendly";
      if (game->winningTeam == game->enemyTeam.get()) report.winner = "enemy";
    }
    // Must come before the block ends: the callbacks would otherwise reach into a game that is
    // being destroyed.
    gameSeen = nullptr;
    CastleArchers::ForgetAll();
  }
  AssetCache::Clear();
  // The callbacks set above hold references to this function's locals, so none of them may outlive
  // it.
  Miner::onGoldDroppedOff = previousDropOff;
  Spell::onCast = previousCast;
  UnitServices::Get().killed = previousKilled;
  CampaignData::difficulty = previousDifficulty;
  Game::levelToLoad = previousLevel;
  BattleHooks::Set(previousHooks);
  SoundHooks::SetSink(previousSink);
  clips.HoldMusicRendering(musicWasHeld);
  return report;
}

}  // namespace veloria
