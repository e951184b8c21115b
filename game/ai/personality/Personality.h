// A computer opponent's character: who it is (type, rank, names, portrait), how its army starts,
// how well it steers one of its soldiers by hand, which items it casts on timers and what it says
// in the HUD's speech bubble. The tournament draws and shows them; a tournament battle runs one.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/LevelRecords.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/progress/ShopData.h"

namespace engine {
class ContentReader;
}

namespace veloria {

class Level;
class Team;
class Unit;

// How an opponent's face is drawn (its card on the ladder, its speech bubble): our own vector
// bust, so every opponent needs only a few words of look instead of a picture file.
struct PortraitLook {
  enum class Hair { BALD, SHORT, LONG, BUN, MOHAWK, CURLY, PONYTAIL, SPIKY };
  enum class Accessory { NONE, GLASSES, HEADBAND, BEARD, HELMET, HEADPHONES, CAP, EARRINGS };
  enum class Mouth { SMILE, GRIN, FLAT, SMIRK, OPEN };

  engine::Color skin{0.93f, 0.78f, 0.64f};
  engine::Color hairColor{0.3f, 0.2f, 0.12f};
  engine::Color eyes{0.2f, 0.25f, 0.35f};
  engine::Color shirt{0.4f, 0.45f, 0.6f};
  engine::Color background{0.85f, 0.85f, 0.8f};
  engine::Color accessoryColor{0.2f, 0.2f, 0.2f};
  Hair hair = Hair::SHORT;
  Accessory accessory = Accessory::NONE;
  Mouth mouth = Mouth::SMILE;
};

class Personality : public BattlePersonality {
 public:
  // The tournament keys its ladder and its stored bracket by these values and their names.
  enum class Type {
    FILLER = 0, PLAYER = 1, GRANDMA = 2, CHEERLEADER = 3, FOOTBALLER = 4, CLIMBER = 5, BIKER = 6,
    GOTH = 7, BRO = 8, SKATER = 9, NERD = 10, GAMER = 11, ZANIAC = 12, PRO = 13, FILLER1 = 14,
    FILLER2 = 15, FILLER3 = 16, FILLER4 = 17, FILLER5 = 18, FILLER6 = 19, FILLER7 = 20, FILLER8 = 21,
    FILLER9 = 22, FILLER10 = 23, FILLER11 = 24, FILLER12 = 25, FILLER13 = 26, FILLER14 = 27,
    FILLER15 = 28, FILLER16 = 29, FILLER17 = 30, FILLER18 = 31,
  };
  static constexpr int TYPE_COUNT = 32;
  enum class Tier { BOTTOM = 0, MID = 1, TOP = 2 };
  enum class UserControlSkill { LIMITED = 0, USES_IT_BUT_NOT_WELL = 1, PRO = 2 };

  // One item the opponent casts again and again, each time its wait has passed.
  struct SpecialAbilityConfig {
    ShopData::Item spell = ShopData::Item::MINER_GOLD_RUSH;
    float timeToWaitBetweenCasts = 60;
    float lastCastTime = 0;
  };

  static const char* TypeName(Type type);  // "GRANDMA"
  static std::optional<Type> TypeFromName(const std::string& name);
  static const char* TierName(Tier tier);
  static const char* SkillName(UserControlSkill skill);

  // `type`, `typeName`, `statue` and the `aiWon`/`aiLost` lines live in BattlePersonality, which
  // is what the battle itself reads; these keep the enum and the name in step.
  Type GetType() const { return static_cast<Type>(type); }
  void SetType(Type t);
  // The extra entrants of the ladder (FILLER, FILLER1 …), who never face the player.
  bool IsFiller() const { return typeName.rfind("FILLER", 0) == 0; }

  // ---- Designer values (content/personalities/<TYPE>.json) ----
  UserControlSkill userControlSkill = UserControlSkill::USES_IT_BUT_NOT_WELL;
  Tier tier = Tier::MID;
  float rating = 0;
  std::string name, description;
  std::string nameCh, descriptionCh;
  int statueHealth = 0;
  int startingGold = 0;
  int aiAttackMilitaryPopulationTarget = 10;
  std::vector<Unit::Type> startingUnits;
  std::vector<UnitOverrides> customUnits;
  std::vector<AiBuildTarget> buildTargets;
  std::vector<SpawnGroup> spawnGroups;
  SpawnGroup desperationSpawnGroup;
  std::vector<std::string> startOfBattle, startOfBattleCh;
  bool hasSaidStartOfBattle = false;
  std::vector<std::string> whenUsingGlobalSpells, whenUsingGlobalSpellsCh;
  std::vector<std::string> aiHasAdvantage, aiHasAdvantageCh;
  bool hasSaidAiWinning = false;
  std::vector<std::string> aiHasJustLostAFairBitOfStatueHealth, aiHasJustLostAFairBitOfStatueHealthCh;
  bool hasSaidAiLosing = false;
  bool hasSaidWon = false;
  // ---- Hand-control rhythm ----
  float timeBetweenUnitSelections = 20;
  float timeOfNextUserControlAction = 5;
  bool wasInPassiveMode = true;
  std::vector<Unit*> listOfEligableUnits;
  std::vector<SpecialAbilityConfig> specialAbilities;
  // The portrait (drawn small on the ladder's cards, large on the boards and in the bubble) and
  // the colours of the statue its army stands behind ("Statues/<TYPE>").
  PortraitLook portrait;
  engine::Color statueMain{0.6f, 0.6f, 0.65f}, statueDark{0.3f, 0.3f, 0.35f}, statueLight{0.8f, 0.8f, 0.85f};

  // ---- The battle ----
  // Merges the opponent into the level's computer army and sets the control rhythm from the
  // skill. Called once, before the army's statue and gold are made from the level's values.
  void Init(Level& level);
  // The frame step: hand control, the once-only lines, the timed items.
  void Update();
  // A random line of the list (its Chinese twin when the game speaks Chinese) in the bubble.
  void Say(const std::vector<std::string>& english, const std::vector<std::string>& chinese);
  void Say(const std::string& text) override;
  bool SteersLikeAPro() const override { return userControlSkill == UserControlSkill::PRO; }
  void UpdateUserControl();
  void PickAMinerToControl();
  void PickAnAttackingUnitToControl();
  void RefreshAiTimer();
  // Keeps `wasInPassiveMode` (passive exactly when the battle has barricades) and pulls the
  // next action closer on a change. Always answers false: callers read `wasInPassiveMode`.
  bool IsInPassiveMode();
  // What the battle runner reports of the opponent.
  int handControlActions = 0;
  int spellsCast = 0;
  std::vector<std::string> said;

  // The display name and description in the game's language.
  const std::string& DisplayName(bool chinese) const { return chinese && !nameCh.empty() ? nameCh : name; }
  const std::string& DisplayDescription(bool chinese) const {
    return chinese && !descriptionCh.empty() ? descriptionCh : description;
  }

 private:
  float firstUserControlAction_ = 5;
};

// Every opponent of the game, read once from content/personalities/*.json (one file per type,
// named after it). Errors name the file and the field; unknown fields are refused.
class Personalities {
 public:
  // All personalities, in the order of their types.
  static const std::vector<Personality>& All();
  // The one of that type; none when the content has no such opponent.
  static const Personality* Find(Personality::Type type);
  // The named (not filler) opponents of one tier, in type order.
  static std::vector<const Personality*> OfTier(Personality::Tier tier);

  static Personality Read(engine::ContentReader& reader, const std::string& fileStem);
  static Personality LoadFile(const std::filesystem::path& file);
  // Every file of the folder; two files of the same type are an error.
  static std::vector<Personality> LoadFolder(const std::filesystem::path& folder);
  // Tests: read the folder again on the next All().
  static void Reload();
};

}  // namespace veloria
