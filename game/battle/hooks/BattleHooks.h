// The calls the battle makes into modules that are built on top of it: the computer
// commander, the opponent's personality, the tournament and night-survival stores, gems,
// achievements, unlock notices, the tutorial arrow, mines and barricades, the pause key.
// The defaults call the modules that exist (mines, barricades, castle archers, the commander,
// the back key) and do nothing for the rest; tests install a recording fake.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/units/Unit.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class Game;
class Team;

// The computer commander of one army (TeamAi): run every frame by the level.
class TeamCommander {
 public:
  virtual ~TeamCommander() = default;
  virtual void Update() = 0;
};

// A computer opponent's personality, as far as the battle reads it.
class BattlePersonality {
 public:
  virtual ~BattlePersonality() = default;
  int type = 0;
  std::string typeName;  // the personality type's name, e.g. "Sneaky"
  std::string statue;    // template path of its statue; empty = the level's
  std::vector<std::string> aiWon, aiWonCh, aiLost, aiLostCh;
  virtual void Say(const std::string& text) {}
  // The opponent's hand control is good enough for its soldier to fight by the pro rules.
  virtual bool SteersLikeAPro() const { return false; }
};

class BattleHooks {
 public:
  virtual ~BattleHooks() = default;

  // Engine and asset set-up at battle start.
  virtual void ReleaseUnusedAssets() {}
  virtual void InitAssetCache();
  // Whether the unit pools hold a pool for the type (a type without one cannot be built).
  virtual bool HasUnitPool(Unit::Type type);
  // The castle archers of a team (made by its constructor, run every physics step).
  virtual void CreateCastleArchers(Team& team);
  virtual void UpdateCastleArchers(Team& team);
  // The computer commander (TeamAi) of a team; none until the commander module exists.
  virtual std::unique_ptr<TeamCommander> CreateTeamAi(Team& team);
  // Mines and barricades placed at start-up.
  virtual void InitMines(Game& game);
  virtual void InitBarricades(Game& game);
  // UserInterface.instance.UnitSelected; the default is the friendly team's selection.
  virtual Unit* UnitUnderDirectControl();
  // The Escape (device back) key went down this frame.
  virtual bool EscapeKeyDown();
  // Tournament store.
  virtual void ProgressToNextRound() {}
  virtual void FinishTournament() {}
  // The player's tournament avatar as a unit type (the Fletchan avatar is the ARCHER); false
  // when none is chosen. The default asks TournamentData, the one keeper of the choice.
  virtual bool GetAvatarType(Unit::Type& out);
  // Night-survival store and level.
  virtual int ZombiesKilled() { return 0; }
  virtual int ZombiesKilledBefore() { return 0; }
  virtual void FinishEndlessRotlings() {}
  virtual void StartNewEndlessRotlingsCampaign() {}
  // Gems (ShopData.GenerateGems) and achievements.
  virtual int GenerateGems(int levelFinishTime, int difficulty) { return 0; }
  // By the achievement's enum name ("SWORD_JUMP"); the default unlocks it in AchievementsData.
  virtual void UnlockAchievement(const std::string& achievement);
  // Unlock notices on the campaign win screen (UnitUnlocked.AddUnitToUnlock), by name:
  // "ARCHER", "CASTLE_ARCHER", "BLADEKIN", "HOPLAN", "HEXMAR", "GIANT".
  virtual void AddUnitToUnlock(const std::string& unit) {}
  // An active instance from the effect pool of that name (AssetCache.GetEffect); none when
  // there is no such effect.
  virtual engine::SceneObject* GetEffect(const std::string& effectName);
  // The tutorial arrow.
  virtual void PointTutorialArrowAt(engine::Vec3 position, float distance, float timeToLive) {}
  virtual void HideTutorialArrow() {}
  // Every audio source of the scene stops (Quit).
  virtual void StopAllAudio() {}

  static BattleHooks& Get() {
    static BattleHooks defaults;
    return hooks_ ? *hooks_ : defaults;
  }
  static void Set(BattleHooks* hooks) { hooks_ = hooks; }

 private:
  static inline BattleHooks* hooks_ = nullptr;
};

}  // namespace veloria
