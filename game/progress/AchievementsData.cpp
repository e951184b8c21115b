/*
 * Keeps the player's unlocked achievements as one JSON record in the store, beside a constant
 * table of titles and descriptions in English and Chinese. IsUnlocked and Unlock both go through
 * Load, which reads the store once and then works in memory until ResetStaticState asks for a new
 * reading. Unlock adds an entry, saves the whole record and queues a popup when the player is not
 * signed in to the social service. The enum's names are the keys of both the record and the table,
 * so renaming one cuts players off from what they have already unlocked.
 */
#include "game/progress/AchievementsData.h"

#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/host/SocialService.h"
#include "engine/store/Store.h"
#include "game/screens/AchievementPopup.h"

namespace veloria {

using Type = AchievementsData::AchievementType;
using engine::json::Json;

namespace {

// The single source for turning types into text and back. Its order is also the order of AllTypes.
// A new type needs a line here and one in InitAchievementDescriptions.
const engine::json::EnumNames<Type>& Names() {
  static const engine::json::EnumNames<Type> names(
      "AchievementType",
      {{Type::FINISH_NORMAL, "FINISH_NORMAL"},
       {Type::FINISH_HARD, "FINISH_HARD"},
       {Type::FINISH_INSANE, "FINISH_INSANE"},
       {Type::FIRST_KILL_AS_BLADEKIN, "FIRST_KILL_AS_BLADEKIN"},
       {Type::FIRST_KILL_AS_ARCHER, "FIRST_KILL_AS_ARCHER"},
       {Type::FIRST_KILL_AS_HOPLAN, "FIRST_KILL_AS_HOPLAN"},
       {Type::FIRST_KILL_AS_HEXMAR, "FIRST_KILL_AS_HEXMAR"},
       {Type::FIRST_KILL_AS_GIANT, "FIRST_KILL_AS_GIANT"},
       {Type::DAMAGE_FROM_BEHIND, "DAMAGE_FROM_BEHIND"},
       {Type::THROW_A_SPEAR, "THROW_A_SPEAR"},
       {Type::SWORD_JUMP, "SWORD_JUMP"},
       {Type::DROP_OFF_GOLD, "DROP_OFF_GOLD"},
       {Type::MAX_POPULATION, "MAX_POPULATION"},
       {Type::EIGHT_MINERS, "EIGHT_MINERS"},
       {Type::PHALANX, "PHALANX"},
       {Type::ARCHER_CLAN, "ARCHER_CLAN"},
       {Type::FULL_MINER, "FULL_MINER"},
       {Type::FULL_FLETCHAN, "FULL_FLETCHAN"},
       {Type::FULL_BLADEKIN, "FULL_BLADEKIN"},
       {Type::FULL_HOPLAN, "FULL_HOPLAN"},
       {Type::FULL_HEXMAR, "FULL_HEXMAR"},
       {Type::FULL_STATUE, "FULL_STATUE"},
       {Type::FULL_GIANT, "FULL_GIANT"},
       {Type::DONT_NEED_NO_UPGRADES, "DONT_NEED_NO_UPGRADES"},
       {Type::WIN_NORMAL_CROWN, "WIN_NORMAL_CROWN"},
       {Type::WIN_HARD_CROWN, "WIN_HARD_CROWN"},
       {Type::WIN_INSANE_CROWN, "WIN_INSANE_CROWN"},
       {Type::UNLOCK_ALL_AVATARS, "UNLOCK_ALL_AVATARS"},
       {Type::UNLOCK_FLETCHAN_AVATAR, "UNLOCK_FLETCHAN_AVATAR"},
       {Type::UNLOCK_HOPLAN_AVATAR, "UNLOCK_HOPLAN_AVATAR"},
       {Type::UNLOCK_HEXMAR_AVATAR, "UNLOCK_HEXMAR_AVATAR"},
       {Type::UNLOCK_GIANT_AVATAR, "UNLOCK_GIANT_AVATAR"},
       {Type::ENDLESS_ROTLING_1_DAY, "ENDLESS_ROTLING_1_DAY"},
       {Type::ENDLESS_ROTLING_5_DAY, "ENDLESS_ROTLING_5_DAY"},
       {Type::ENDLESS_ROTLING_10_DAY, "ENDLESS_ROTLING_10_DAY"},
       {Type::ENDLESS_ROTLING_20_DAY, "ENDLESS_ROTLING_20_DAY"},
       {Type::ENDLESS_ROTLING_KILL_100, "ENDLESS_ROTLING_KILL_100"},
       {Type::ENDLESS_ROTLING_KILL_1000, "ENDLESS_ROTLING_KILL_1000"},
       {Type::ENDLESS_ROTLING_KILL_GROLM_WITH_USER, "ENDLESS_ROTLING_KILL_GROLM_WITH_USER"},
       {Type::ENDLESS_ROTLING_BARRICADE, "ENDLESS_ROTLING_BARRICADE"},
       {Type::ENDLESS_ROTLING_THANDROS_LIVES, "ENDLESS_ROTLING_THANDROS_LIVES"}});
  return names;
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The stamp takes 16 characters and a terminator, so the buffer has room to spare. Its fields
  // run from year to second, so the kept copies of a key sort by time.
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// The damaged text goes under a key of its own before the next save replaces it, so the
// player's record can still be recovered by hand.
void KeepAside(engine::Store& store, const std::string& key, const std::string& text) {
  std::string aside = key + ".damaged-" + UtcStamp();
  // The stamp is only exact to the second, so a second damaged record within it would meet a name
  // already in use. Counting up from "-2" until a free key is found keeps an earlier copy from
  // being overwritten.
  for (int n = 2; store.HasKey(aside); ++n) aside = key + ".damaged-" + UtcStamp() + "-" + std::to_string(n);
  store.SetString(aside, text);
  store.Save();
  engine::Log::Warning("Stored \"" + key + "\" is damaged; starting without achievements, the old text is kept under \"" +
                       aside + "\"");
}

}  // namespace

void AchievementsData::InitAchievementDescriptions() {
  // Clearing the table invalidates pointers handed out by Find. Load and Find therefore call this
  // method only while the table is still empty.
  achievements_.clear();
  auto add = [](Type type, const char* name, const char* nameCh, const char* description,
                const char* descriptionCh) {
    // Keyed by the enum's name, the same text the stored record uses, so Find can be given a name
    // straight from the store. Adding a type twice would replace the first entry.
    achievements_[Names().Name(type)] = Achievement{type, name, nameCh, description, descriptionCh, ""};
  };
  add(Type::FINISH_NORMAL, "Finish on Normal", "完成普通难度", "Finish the game on normal difficulty", "以普通难度通关游戏");
  add(Type::FINISH_HARD, "Finish on Hard", "完成困难难度", "Finish the game on hard difficulty", "以困难难度通关游戏");
  add(Type::FINISH_INSANE, "Finish on Insane", "完成疯狂难度", "Finish the game on insane difficulty", "以疯狂难度通关游戏");
  add(Type::FIRST_KILL_AS_BLADEKIN, "First Kill As Bladekin", "剑士完成首胜", "Kill an enemy unit while controlling a Bladekin", "控制剑士击败一次敌方单位");
  // The title says Fletchan, but the stored key stays FIRST_KILL_AS_ARCHER. Titles can change
  // freely; keys cannot.
  add(Type::FIRST_KILL_AS_ARCHER, "First Kill As Fletchan", "弓手完成首胜", "Kill an enemy unit while controlling a Fletchan", "控制弓手击败一次敌方单位");
  add(Type::FIRST_KILL_AS_HOPLAN, "First Kill As Hoplan", "长矛手完成首胜", "Kill an enemy unit while controlling a Hoplan", "控制长矛手击败一次敌方单位");
  add(Type::FIRST_KILL_AS_HEXMAR, "First Kill As Hexmar", "魔法师完成首胜", "Kill an enemy unit while controlling a Hexmar", "控制魔法师击败一次敌方单位");
  add(Type::FIRST_KILL_AS_GIANT, "First Kill As Giant", "巨人完成首胜", "Kill an enemy unit while controlling a Giant", "控制巨人击败一次敌方单位");
  add(Type::DAMAGE_FROM_BEHIND, "Damage From Behind", "来自背后伤害", "Damage a unit from behind", "从后面攻击一个单位");
  add(Type::THROW_A_SPEAR, "Throw A Spear", "投掷标枪", "Throw a spear while controlling the Hoplan", "控制长矛手投掷长矛");
  add(Type::SWORD_JUMP, "Sword Jump", "剑士跳跃", "Perform a Bladekin jump attack", "控制剑士进行跳跃攻击");
  add(Type::DROP_OFF_GOLD, "Drop Off Gold", "放下黄金", "Drop off full bag of gold as the Miner", "控制矿工放下一袋黄金");
  add(Type::MAX_POPULATION, "Max Population", "最大人口", "Build units to reach the max population limit within the game", "创建士兵以达到游戏中的最大人口限制");
  add(Type::EIGHT_MINERS, "Full Economy", "全面经济", "Build 8 miners to have a full working economy", "创建8位矿工,实现全面经济");
  add(Type::PHALANX, "Phalanx", "方阵", "Have 8 Hoplans stand together in a formation", "让8个长矛手站成一个队形");
  add(Type::ARCHER_CLAN, "Archer Clan", "弓箭氏族", "Build 12 archers", "创建12位弓手");
  add(Type::FULL_MINER, "Max Miner", "最强矿工", "Unlock all Miner upgrades", "升级解锁矿工全部装备");
  add(Type::FULL_FLETCHAN, "Max Fletchan", "最强弓手", "Unlock all Fletchan upgrades", "升级解锁弓手全部装备");
  add(Type::FULL_BLADEKIN, "Max Bladekin", "最强剑士", "Unlock all Bladekin upgrades", "升级解锁剑士全部装备");
  add(Type::FULL_HOPLAN, "Max Hoplan", "最强长矛手", "Unlock all Hoplan upgrades", "升级解锁长矛手全部装备");
  add(Type::FULL_HEXMAR, "Max Hexmar", "最强魔法师", "Unlock all Hexmar upgrades", "升级解锁魔法师全部装备");
  add(Type::FULL_STATUE, "Max Statue", "最强雕像", "Unlock all Statue upgrades", "升级解锁雕像全部装备");
  add(Type::FULL_GIANT, "Max Giant", "最强巨人", "Unlock all Giant upgrades", "升级解锁巨人全部装备");
  add(Type::DONT_NEED_NO_UPGRADES, "Don't Need No Upgrades", "无需升级", "Finish campaign without spending a single upgrade point", "在不花费任何升级点的情况下完成关卡");
  add(Type::WIN_NORMAL_CROWN, "Win Normal Crown", "赢得普通皇冠", "Win Crown Of Veloria on Normal Difficulty", "普通难度赢得联赛皇冠");
  add(Type::WIN_HARD_CROWN, "Win Hard Crown", "赢得困难皇冠", "Win Crown Of Veloria on Hard Difficulty", "困难难度赢得联赛皇冠");
  add(Type::WIN_INSANE_CROWN, "Win Insane Crown", "赢得疯狂皇冠", "Win Crown Of Veloria on Insane Difficulty", "疯狂难度赢得联赛皇冠");
  add(Type::UNLOCK_FLETCHAN_AVATAR, "Unlock Fletchan Avatar", "解锁弓手角色", "Unlock Fletchan avatar within the Crown Of Veloria.", "解锁联赛皇冠的弓手角色");
  add(Type::UNLOCK_HOPLAN_AVATAR, "Unlock Hoplan Avatar", "解锁长矛手角色", "Unlock Hoplan avatar within the Crown Of Veloria.", "解锁联赛皇冠的长矛手角色");
  add(Type::UNLOCK_HEXMAR_AVATAR, "Unlock Hexmar Avatar", "解锁魔法师角色", "Unlock Hexmar avatar within the Crown Of Veloria.", "解锁联赛皇冠的魔法师角色");
  add(Type::UNLOCK_GIANT_AVATAR, "Unlock Giant Avatar", "解锁巨人角色", "Unlock Giant avatar within the Crown Of Veloria.", "解锁联赛皇冠的巨人角色");
  add(Type::UNLOCK_ALL_AVATARS, "Unlock All Avatars", "解锁全部角色", "Unlock All Avatars", "解锁联赛皇冠的全部角色");
  add(Type::ENDLESS_ROTLING_1_DAY, "Survived 1 Night", "幸存一晚", "Survived 1 Night", "幸存一晚");
  add(Type::ENDLESS_ROTLING_5_DAY, "Survived 5 Nights", "幸存五晚", "Survived 5 Nights", "幸存五晚");
  add(Type::ENDLESS_ROTLING_10_DAY, "Survived 10 Nights", "幸存十晚", "Survived 10 Nights", "幸存十晚");
  add(Type::ENDLESS_ROTLING_20_DAY, "Survived 20 Nights", "幸存二十晚", "Survived 20 Nights", "幸存二十晚");
  add(Type::ENDLESS_ROTLING_KILL_100, "100 Zombies Killed", "击败100个僵尸", "100 Zombies Killed", "击败100个僵尸");
  add(Type::ENDLESS_ROTLING_KILL_1000, "1000 Zombies Killed", "击败1000个僵尸", "1000 Zombies Killed", "击败1000个僵尸");
  add(Type::ENDLESS_ROTLING_BARRICADE, "Barricade", "路障", "Construct a barricade in Endless Rotlings mode.", "无尽模式下建造路障");
  add(Type::ENDLESS_ROTLING_KILL_GROLM_WITH_USER, "Killing the Grolm", "击败Grolm", "While controlling a unit kill the Rotling-Grolm.", "控制单位击败Grolm");
  add(Type::ENDLESS_ROTLING_THANDROS_LIVES, "Thandros Lives!", "Thandros幸存", "Thandros the Hoplan survives 10 nights.", "长毛手Thandros幸存10天");
}

void AchievementsData::Load() {
  if (isLoaded) return;
  // Set before anything can return early, so an absent or damaged record also counts as loaded and
  // is not read, or put aside, again on each query.
  isLoaded = true;
  // The descriptions are constant: built once, not again when the stored record is re-read.
  if (achievements_.empty()) InitAchievementDescriptions();
  // Every early return below leaves this empty but well-formed record behind, so the other methods
  // can rely on the inner object being there.
  stored_ = Json::object({{"achievementsUnlocked", Json::object()}});
  engine::Store& store = engine::Store::Instance();
  if (!store.HasKey(STORE_KEY)) return;
  const std::string text = store.GetString(STORE_KEY, "");
  std::optional<Json> parsed = engine::json::ParseObject(text, STORE_KEY);
  // A record without the inner object is accepted and completed below. One where it has another
  // kind, such as a list, is treated as damaged as a whole.
  const bool fits = parsed && (!parsed->contains("achievementsUnlocked") || (*parsed)["achievementsUnlocked"].is_object());
  if (!fits) {
    KeepAside(store, STORE_KEY, text);
    return;
  }
  // The whole parsed object is taken over, so other top-level fields in it survive the next Save.
  stored_ = std::move(*parsed);
  Json& unlocked = stored_["achievementsUnlocked"];
  // Indexing a missing key inserts null, which becomes an empty object here so that the loop and
  // later lookups have something to work on.
  if (unlocked.is_null()) unlocked = Json::object();
  for (auto& [name, value] : unlocked.items()) {
    // A name we do not know (a newer build's) is kept as it is; a non-boolean of ours counts as
    // stored but not unlocked, so it still blocks a second notice.
    if (!value.is_boolean() && Find(name)) {
      engine::Log::Warning("Stored \"achievements\": \"" + name + "\" is not true or false; read as false");
      // This corrects the record in memory only; the store gets it with the next Save.
      value = false;
    }
  }
}

// Writes the complete record, not just a change, so it must follow a Load. Called before one, it
// would replace the player's stored unlocks with whatever is in memory.
void AchievementsData::Save() {
  engine::Store& store = engine::Store::Instance();
  store.SetString(STORE_KEY, stored_.dump());
  store.Save();
}

bool AchievementsData::IsUnlocked(AchievementType achievement) {
  Load();
  const Json& unlocked = stored_["achievementsUnlocked"];
  auto it = unlocked.find(Name(achievement));
  // An absent name, a stored false and a value that is not a boolean all count as locked. The kind
  // is checked before the value is read as a bool.
  return it != unlocked.end() && it->is_boolean() && it->get<bool>();
}

void AchievementsData::Unlock(AchievementType achievement) {
  Load();
  const engine::SocialService& social = engine::SocialService::Instance();
  const bool signedIn = social.IsActive() && social.IsSignedIn();
  const std::string& name = Name(achievement);
  Json& unlocked = stored_["achievementsUnlocked"];
  // The test is for the key, not its value, so an entry stored as false also ends here. Repeated
  // calls for the same achievement neither save nor notify again.
  if (unlocked.contains(name)) return;
  unlocked[name] = true;
  // Saved before the popup is queued, so the unlock is kept even if the popup is never shown.
  Save();
  if (!signedIn) AchievementPopup::AddShowAchievement(name);
}

const std::string& AchievementsData::Name(AchievementType type) { return Names().Name(type); }

std::optional<AchievementsData::AchievementType> AchievementsData::FromName(std::string_view name) {
  return Names().FromName(name);
}

// The list is built from the names table on first use, so a type added there shows up without a
// change here. The static lives until the program ends, which makes the returned reference good to
// keep.
const std::vector<AchievementsData::AchievementType>& AchievementsData::AllTypes() {
  static const std::vector<Type> all = [] {
    std::vector<Type> types;
    for (const auto& [type, name] : Names().entries()) types.push_back(type);
    return types;
  }();
  return all;
}

const AchievementsData::Achievement* AchievementsData::Find(std::string_view name) {
  // Building the table on demand lets descriptions be looked up before the stored record has been
  // loaded. An unknown name gives nullptr, which Load uses to tell our names from foreign ones.
  if (achievements_.empty()) InitAchievementDescriptions();
  auto it = achievements_.find(std::string(name));
  return it == achievements_.end() ? nullptr : &it->second;
}

// Dereferences without a check, so it relies on each type having its line in
// InitAchievementDescriptions. Use Find for names that may be unknown.
const AchievementsData::Achievement& AchievementsData::Get(AchievementType type) { return *Find(Name(type)); }

// Pictures are shared by groups, chosen by the text before the first underscore: "FULL_MINER"
// gives "achievements_new/FULL", while "SWORD_JUMP" has the prefix "SWORD", matches no group and
// gives "achievements_new/Other".
std::string AchievementsData::PicturePath(std::string_view name) {
  const size_t cut = name.find('_');
  // A name with no underscore, or with one at the very start, gets an empty prefix and ends at
  // Other. Without the npos case, a bare "FULL" would pass as a member of its group.
  const std::string_view prefix = cut == std::string_view::npos || cut == 0 ? std::string_view{} : name.substr(0, cut);
  for (std::string_view group : {"FIRST", "FINISH", "FULL", "ENDLESS", "UNLOCK", "WIN"})
    if (prefix == group) return "achievements_new/" + std::string(group);
  return "achievements_new/Other";
}

// Makes the next Load read the store again. Changes not yet saved are dropped and the store itself
// is not touched. The description table stays, since it does not depend on the player.
void AchievementsData::ResetStaticState() {
  isLoaded = false;
  stored_ = Json::object({{"achievementsUnlocked", Json::object()}});
}

}  // namespace veloria
