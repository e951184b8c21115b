/*
 * Keeps one tournament as static state and mirrors it as a single JSON object in the key-value
 * store. Load reads the asset, lays the stored text over the fields and draws a new bracket when
 * the stored one fails its check. From then on tier drives the course: it picks the opponent's
 * list, the round's name and its level, and ProgressToNextRound lowers it. FinishTournament counts
 * the crown and stamps the finish time, from which the wait and its gem price are worked out. The
 * avatar is cached apart, against the store's revision number.
 */
#include "game/progress/TournamentData.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/JsonConventions.h"
#include "engine/store/Store.h"
#include "game/ai/personality/Personality.h"
#include "game/progress/AchievementsData.h"
#include "game/progress/ShopData.h"

namespace veloria {

namespace {

using Json = engine::json::Json;
using Entrant = TournamentData::Entrant;
using Tier = TournamentData::Tier;

// The keys ToJson writes itself. A key it writes but this list lacks would be taken for an unknown
// field on load, and as those are written last, a later save would put the old stored value over
// the current one.
const char* const KNOWN_FIELDS[] = {"tier",       "crownsNormal",      "crownsHard",
                                    "crownsInsane", "avatar",          "difficulty",
                                    "shouldShowWinLoss", "hasStarted", "lastTournamentFinishTime",
                                    "tournamentLadder", "roundLevels"};

std::string resourcePath;
std::function<std::vector<Entrant>()> entrantSource;
std::function<int64_t()> clockSource;
// Fields of the stored object this version does not write; they are written back after ours so
// that a newer version's data survives a save by this one.
Json unknownFields = Json::object();
// The store revision the avatar was last read at (the battle asks for it on every hit).
uint64_t avatarRevision = 0;
// False until the avatar has been read once; a matching revision alone cannot prove that, as
// avatarRevision starts at 0.
bool avatarRead = false;

engine::Store& S() { return engine::Store::Instance(); }

std::string DefaultResourcePath() {
  return (engine::ContentRoot() / "tournament" / "TournamentData.json").string();
}

bool IsKnownField(const std::string& key) {
  for (const char* f : KNOWN_FIELDS)
    if (key == f) return true;
  return false;
}

// A uniform number in [0, 1), as the draw's coin and its insert positions want.
double Uniform(engine::Random& random) { return random.NextU32() / 4294967296.0; }

// Inserts at an index uniform in [0, count]: filling a list this way shuffles it.
template <class T>
void InsertAtRandom(std::vector<T>& list, T value, engine::Random& random) {
  // Uniform stays below 1, so with 3 items the product stays below 4 and the index falls in 0 to
  // 3, where 3 appends.
  const size_t at = static_cast<size_t>(Uniform(random) * static_cast<double>(list.size() + 1));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(at, list.size())), std::move(value));
}

// rfind with start 0 tests position 0 alone, so "FILLER7" matches and a name with FILLER further
// in does not.
bool IsFiller(const std::string& type) { return type.rfind("FILLER", 0) == 0; }

// Removes and answers the first entrant of `tier` in `pool`; none when the pool has none.
std::optional<Entrant> TakeFirst(std::vector<Entrant>& pool, Tier tier) {
  for (auto it = pool.begin(); it != pool.end(); ++it) {
    if (it->tier != tier) continue;
    // Copied out before the erase, which invalidates the iterator. The draw shuffles its pool, so
    // the first of a tier is a random one of that tier.
    Entrant e = *it;
    pool.erase(it);
    return e;
  }
  return std::nullopt;
}

int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// VELORIA_CLOCK_OFFSET (whole seconds added to the wall clock) lets a scripted walk play the
// hours between two tournaments in one run; it is read once.
int64_t ClockOffset() {
  static const int64_t offset = [] {
    const char* text = std::getenv("VELORIA_CLOCK_OFFSET");
    if (!text || !*text) return int64_t{0};
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    // strtoll stops at the first character it cannot use: "3600" ends at the terminator and
    // counts, "3600s" does not and leaves the offset at 0.
    if (*end != '\0') {
      engine::Log::Warning(std::string("VELORIA_CLOCK_OFFSET is not a whole number of seconds: \"") + text + "\"");
      return int64_t{0};
    }
    engine::Log::Info("Tournament clock moved by " + std::to_string(v) + " s");
    return static_cast<int64_t>(v);
  }();
  return offset;
}

void Unlock(AchievementsData::AchievementType type) { AchievementsData::Unlock(type); }

}  // namespace

TournamentData::Resource TournamentData::data;

// ---- The asset ----

TournamentData::Resource TournamentData::ReadResource(const std::string& path) {
  engine::ContentFile file = engine::ContentFile::Load(path);
  engine::ContentReader root = file.Reader();
  Resource res;
  for (auto& r : root.RequireArray("avatars")) {
    AvatarData a;
    a.crownsRequired = r.RequireInt("crownsRequired");
    if (a.crownsRequired < 0) r.Fail("crownsRequired", "must not be negative");
    a.name = r.RequireString("name");
    a.description = r.RequireString("description");
    a.nameCh = r.RequireString("nameCh");
    a.descriptionCh = r.RequireString("descriptionCh");
    r.Finish();
    res.avatars.push_back(std::move(a));
  }
  for (auto& r : root.RequireArray("levels")) {
    LevelData l;
    l.levelTitle = r.RequireString("levelTitle");
    l.levelName = r.RequireString("levelName");
    l.upgradePoints = r.RequireInt("upgradePoints");
    if (l.upgradePoints < 0) r.Fail("upgradePoints", "must not be negative");
    l.levelDescription = r.RequireString("levelDescription");
    l.levelTitleCh = r.RequireString("levelTitleCh");
    l.levelDescriptionCh = r.RequireString("levelDescriptionCh");
    r.Finish();
    res.levels.push_back(std::move(l));
  }
  // The draw gives each round a different entry of this list, so a shorter one is refused when the
  // asset is read.
  if (res.levels.size() < static_cast<size_t>(NUM_ROUNDS))
    root.Fail("levels", "needs at least " + std::to_string(NUM_ROUNDS) + " levels for a draw");
  root.Finish();
  return res;
}

// Clearing isLoaded makes the next Load or draw read the asset again; until then data keeps what
// it held.
void TournamentData::SetResourcePath(std::string path) {
  resourcePath = std::move(path);
  isLoaded = false;
}

void TournamentData::SetEntrantSource(std::function<std::vector<Entrant>()> source) {
  entrantSource = std::move(source);
  isLoaded = false;
}

void TournamentData::SetClock(std::function<int64_t()> clock) { clockSource = std::move(clock); }

// The game's opponents as the draw sees them; the player stands in every bracket without a file.
static std::vector<Entrant> EntrantsFromPersonalities() {
  std::vector<Entrant> out;
  for (const Personality& p : Personalities::All()) {
    Tier tier = Tier::NONE;
    // Fillers and the player keep Tier::NONE, which the draw never asks TakeFirst for; any other
    // personality that is neither TOP nor MID counts as BOTTOM.
    if (!p.IsFiller() && p.GetType() != Personality::Type::PLAYER) {
      tier = p.tier == Personality::Tier::TOP ? Tier::TOP : p.tier == Personality::Tier::MID ? Tier::MID : Tier::BOTTOM;
    }
    out.push_back({p.typeName, tier, p.name, p.nameCh});
  }
  return out;
}

void TournamentData::LoadData() {
  // This assignment replaces the whole Resource, entrants included, so the entrants must be filled
  // in after it. If ReadResource throws, data keeps its old contents.
  data = ReadResource(resourcePath.empty() ? DefaultResourcePath() : resourcePath);
  data.personalities = entrantSource ? entrantSource() : EntrantsFromPersonalities();
}

// Answers a pointer into data.personalities, or null for an unknown type. The pointer lasts only
// until LoadData or ResetStaticState replaces data.
const TournamentData::Entrant* TournamentData::GetEntrant(const std::string& type) {
  for (const Entrant& e : data.personalities)
    if (e.type == type) return &e;
  return nullptr;
}

// ---- Loading and saving ----

void TournamentData::ApplyStoredText(const std::string& text) {
  unknownFields = Json::object();
  // With nothing stored the fields keep their current values, and the bracket that Load has just
  // emptied makes it draw a new one.
  if (text.empty()) return;
  std::optional<Json> parsed = engine::json::ParseObject(text, KEY);
  if (!parsed) {
    // The next save replaces the text: a copy goes aside first, in the same transaction.
    const std::string aside = S().KeepAside(KEY);
    engine::Log::Warning("TournamentData: the stored text does not parse; it is kept as \"" + aside + "\"");
    return;
  }
  const Json& j = *parsed;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!IsKnownField(it.key())) unknownFields[it.key()] = it.value();
  // The value held now is the fallback for an absent field. A tier out of range is let through
  // here, as IsConsistentBracket turns it down and the redraw sets it.
  tier = engine::json::ReadInt(j, "tier", tier);
  crownsNormal = std::max(0, engine::json::ReadInt(j, "crownsNormal", crownsNormal));
  crownsHard = std::max(0, engine::json::ReadInt(j, "crownsHard", crownsHard));
  crownsInsane = std::max(0, engine::json::ReadInt(j, "crownsInsane", crownsInsane));
  difficulty = engine::json::ReadInt(j, "difficulty", difficulty);
  if (difficulty < 0 || difficulty > 2) difficulty = 0;
  avatar = engine::json::ReadString(j, "avatar", avatar);
  hasStarted = engine::json::ReadBool(j, "hasStarted", hasStarted);
  shouldShowWinLoss = engine::json::ReadBool(j, "shouldShowWinLoss", shouldShowWinLoss);
  // The fallback here is 0, not the value held: a finish time in 1970 means that the wait is long
  // over.
  lastTournamentFinishTime = engine::json::ReadDecimalInt64(j, "lastTournamentFinishTime", 0);
  if (j.contains("roundLevels")) {
    const Json& levels = j["roundLevels"];
    if (levels.is_array()) {
      roundLevels.clear();
      // An entry that is no string becomes an empty name instead of being dropped, so the others
      // keep their index; IsConsistentBracket then refuses the list.
      for (const Json& l : levels)
        if (l.is_string()) roundLevels.push_back(l.get<std::string>());
        else roundLevels.push_back("");
    }
  }
  if (j.contains("tournamentLadder") && j["tournamentLadder"].is_array()) {
    for (const Json& row : j["tournamentLadder"]) {
      if (!row.is_array()) {
        // One bad row voids the whole ladder: the empty tree fails IsConsistentBracket and Load
        // draws again.
        tournamentTree.clear();
        return;
      }
      std::vector<std::string> list;
      for (const Json& t : row) list.push_back(t.is_string() ? t.get<std::string>() : "");
      tournamentTree.push_back(std::move(list));
    }
  }
}

// Tests the shape that the rest of the code indexes by: five lists of 1, 2, 4, 8 and 16 known
// entrants with the player once in each, and five level names. A level name the asset lacks still
// passes, since GetLevelToLoad replaces it.
bool TournamentData::IsConsistentBracket() {
  if (tier < -1 || tier > 4) return false;
  if (roundLevels.size() != static_cast<size_t>(NUM_ROUNDS)) return false;
  for (const std::string& l : roundLevels)
    if (l.empty()) return false;
  if (tournamentTree.size() != static_cast<size_t>(NUM_ROUNDS)) return false;
  for (size_t k = 0; k < tournamentTree.size(); ++k) {
    const std::vector<std::string>& list = tournamentTree[k];
    if (list.size() != (size_t{1} << k)) return false;
    if (std::count(list.begin(), list.end(), PLAYER) != 1) return false;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] != PLAYER && !GetEntrant(list[i])) return false;
      // Everyone one level up won a match of this level.
      if (k > 0 && i % 2 == 0) {
        // The pair i, i + 1 feeds entrant i / 2 of the list above: the pair at 6 and 7 of list 3
        // must contain entrant 3 of list 2. The size check makes list[i + 1] exist, as lists from
        // k = 1 on have an even length.
        const std::string& winner = tournamentTree[k - 1][i / 2];
        if (winner != list[i] && winner != list[i + 1]) return false;
      }
    }
  }
  return tournamentTree[0][0] == PLAYER;
}

void TournamentData::Load() {
  if (!isLoaded) LoadData();
  // ApplyStoredText appends rows to the tree, so without this a second Load would end up with ten
  // lists and refuse them. Emptying the round levels makes a stored object without them count as
  // incomplete.
  tournamentTree.clear();
  roundLevels.clear();
  ApplyStoredText(S().GetString(KEY, ""));
  // Set before the draw below, or GenerateTournament would read the asset a second time.
  isLoaded = true;
  avatarRevision = S().revision();
  avatarRead = true;
  if (!IsConsistentBracket()) {
    engine::Log::Info("TournamentData: no usable bracket in the store; drawing a new one");
    // Renews the bracket, the tier and the round levels; crowns, avatar, difficulty and finish
    // time stay as read.
    GenerateTournament();
  }
  MendClockSetBack();
}

std::string TournamentData::ToJson() {
  Json j = Json::object();
  j["tier"] = tier;
  j["crownsNormal"] = crownsNormal;
  j["crownsHard"] = crownsHard;
  j["crownsInsane"] = crownsInsane;
  j["avatar"] = avatar;
  j["difficulty"] = difficulty;
  j["shouldShowWinLoss"] = shouldShowWinLoss;
  j["hasStarted"] = hasStarted;
  j["lastTournamentFinishTime"] = engine::json::DecimalInt64(lastTournamentFinishTime);
  Json ladder = Json::array();
  for (const auto& list : tournamentTree) ladder.push_back(list);
  j["tournamentLadder"] = ladder;
  j["roundLevels"] = roundLevels;
  for (auto it = unknownFields.begin(); it != unknownFields.end(); ++it) j[it.key()] = it.value();
  return j.dump();
}

void TournamentData::Save() {
  S().SetString(KEY, ToJson());
  S().Save();
  // Taken after the write, so that this save does not itself make GetAvatarType parse the text
  // again.
  avatarRevision = S().revision();
}

// ---- The draw ----

bool TournamentData::GenerateTournament() { return GenerateTournament(engine::Random::Engine()); }

bool TournamentData::GenerateTournament(engine::Random& random) {
  if (!isLoaded) LoadData();
  std::vector<Entrant> named, fillers;
  for (const Entrant& e : data.personalities) {
    if (e.type == PLAYER) continue;
    InsertAtRandom(IsFiller(e.type) ? fillers : named, e, random);
  }
  auto countTier = [&](Tier t) { return std::count_if(named.begin(), named.end(), [t](const Entrant& e) { return e.tier == t; }); };
  // The player meets one TOP, two MID and one BOTTOM, and as many again go into the other matches,
  // hence 2, 4 and 2. Those other matches need 1 + 3 + 7 = 11 partners: the four named ones and 7
  // fillers. The test stands before the first change to the bracket, so a failed draw leaves the
  // old one.
  if (countTier(Tier::TOP) < 2 || countTier(Tier::MID) < 4 || countTier(Tier::BOTTOM) < 2 || fillers.size() < 7 ||
      data.levels.size() < static_cast<size_t>(NUM_ROUNDS)) {
    engine::Log::Error("TournamentData: a draw needs 2 TOP, 4 MID and 2 BOTTOM personalities, 7 fillers and 5 levels");
    return false;
  }
  tournamentTree.clear();
  tier = 4;
  std::vector<std::string> shuffled;
  for (const LevelData& l : data.levels) InsertAtRandom(shuffled, l.levelName, random);
  // Indexed by tier, so the first round is played on roundLevels[4].
  roundLevels.assign(shuffled.begin(), shuffled.begin() + NUM_ROUNDS);
  // The four named entrants nearest the top of the bracket lead the filler queue.
  for (Tier t : {Tier::TOP, Tier::MID, Tier::MID, Tier::BOTTOM}) fillers.insert(fillers.begin(), *TakeFirst(named, t));
  // Built from the champion down: each new list sets every entrant of the list before it beside a
  // new partner, so the winners of all matches are fixed by the draw. Each insert above went to
  // the front, so the queue starts BOTTOM, MID, MID, TOP: the first enters in list 2, the other
  // three in list 3 and the 7 fillers in list 4.
  tournamentTree.push_back({PLAYER});
  for (int k = 1; k < NUM_ROUNDS; ++k) {
    std::vector<std::string> list;
    for (const std::string& e : tournamentTree[static_cast<size_t>(k - 1)]) {
      std::string partner;
      if (e == PLAYER) {
        const Tier want = k == 1 ? Tier::TOP : (k == 4 ? Tier::BOTTOM : Tier::MID);
        // The counts checked above ensure a hit: the queue took one TOP, two MID and one BOTTOM,
        // and the four values of k take the same number again.
        partner = TakeFirst(named, want)->type;
      } else {
        partner = fillers.front().type;
        fillers.erase(fillers.begin());
      }
      // The coin only picks the side. Entrant i goes to 2i or 2i + 1, the pairing that
      // IsConsistentBracket and GetOpponent rely on.
      if (Uniform(random) < 0.5) {
        list.push_back(e);
        list.push_back(partner);
      } else {
        list.push_back(partner);
        list.push_back(e);
      }
    }
    tournamentTree.push_back(std::move(list));
  }
  Save();
  return true;
}

// ---- The tournament's course ----

TournamentData::STATE TournamentData::GetTournamentState() {
  // The order is the priority: a result to show hides all else, and the clock matters only when no
  // tournament is running.
  if (shouldShowWinLoss) return WIN_LOSS;
  if (hasStarted) return IN_PROGRESS;
  MendClockSetBack();
  // Ready from 10800 whole seconds after the finish: 10800 > 10799 holds, 10799 > 10799 does not.
  // SecondsToWait reaches 0 at the same second.
  if (UnixTimeNow() - lastTournamentFinishTime > SECONDS_TO_WAIT - 1) return READY_TO_START;
  return WAITING;
}

void TournamentData::StartTournament(int newDifficulty) {
  hasStarted = true;
  difficulty = newDifficulty < 0 || newDifficulty > 2 ? 0 : newDifficulty;
  // A successful draw saves the flag and the difficulty along with the bracket; after a failed one
  // they still have to be written.
  if (!GenerateTournament()) Save();
}

void TournamentData::Reset() { GenerateTournament(); }

void TournamentData::ContinueTournament() {
  hasStarted = true;
  shouldShowWinLoss = false;
  Save();
}

void TournamentData::ProgressToNextRound() {
  // Tier 1 falls to 0 when the final is passed, which HasWonTournament reads as won. The floor is
  // the lowest tier IsConsistentBracket accepts, so further calls do not make the stored bracket
  // unusable.
  tier = std::max(-1, tier - 1);
  Save();
}

void TournamentData::FinishTournament() {
  // The crown, its achievements and the result are one event.
  engine::StoreBatch batch;
  // hasStarted is cleared below, so a second call counts no further crown and does not restart the
  // wait.
  if (hasStarted) {
    if (HasWonTournament()) {
      using A = AchievementsData::AchievementType;
      if (difficulty == 0) {
        ++crownsNormal;
        Unlock(A::WIN_NORMAL_CROWN);
      } else if (difficulty == 1) {
        ++crownsHard;
        Unlock(A::WIN_HARD_CROWN);
      } else {
        ++crownsInsane;
        Unlock(A::WIN_INSANE_CROWN);
      }
      const std::map<std::string, A> avatarAchievements = {{"Fletchan", A::UNLOCK_FLETCHAN_AVATAR},
                                                           {"Hoplan", A::UNLOCK_HOPLAN_AVATAR},
                                                           {"Hexmar", A::UNLOCK_HEXMAR_AVATAR},
                                                           {"Giant", A::UNLOCK_GIANT_AVATAR}};
      // Runs after the crown was counted, so a second crown opens an avatar with crownsRequired 2
      // at once. An avatar outside the map has no achievement of its own but still counts towards
      // the one for all.
      bool allUnlocked = true;
      for (const AvatarData& a : data.avatars) {
        const bool unlocked = TotalCrowns() >= a.crownsRequired;
        if (!unlocked) allUnlocked = false;
        auto it = avatarAchievements.find(a.name);
        if (unlocked && it != avatarAchievements.end()) Unlock(it->second);
      }
      if (allUnlocked) Unlock(A::UNLOCK_ALL_AVATARS);
    }
    // A lost tournament comes here too: the wait and the result flag do not depend on winning.
    lastTournamentFinishTime = UnixTimeNow();
    shouldShowWinLoss = true;
  }
  hasStarted = false;
  Save();
}

const TournamentData::Entrant* TournamentData::GetOpponent(int offset) {
  // With tier 3, offset 0 reads list 3 and offset 1 reads list 4, the round before it. Level 0
  // holds only the champion and no pair, so it answers null, as does a level past the tree.
  const int level = tier + offset;
  if (level < 1 || level >= static_cast<int>(tournamentTree.size())) return nullptr;
  const std::vector<std::string>& list = tournamentTree[static_cast<size_t>(level)];
  for (size_t i = 0; i + 1 < list.size(); i += 2) {
    if (list[i] == PLAYER) return GetEntrant(list[i + 1]);
    if (list[i + 1] == PLAYER) return GetEntrant(list[i]);
  }
  return nullptr;
}

std::string TournamentData::GetTournamentRound() {
  // Indexed by tier; -1 and the initial 5 lie outside the table and give an empty string.
  static const char* const NAMES[] = {"Finished", "Finals", "Semi Finals", "Quater Finals", "First Round"};
  return tier >= 0 && tier <= 4 ? NAMES[tier] : "";
}

std::string TournamentData::GetTournamentRoundCh() {
  static const char* const NAMES[] = {"最终赛", "决赛", "半决赛", "四强决赛", "初赛"};
  return tier >= 0 && tier <= 4 ? NAMES[tier] : "";
}

const TournamentData::LevelData* TournamentData::GetLevelToLoad() {
  if (data.levels.empty()) return nullptr;
  if (tier >= 0 && tier < static_cast<int>(roundLevels.size())) {
    for (const LevelData& l : data.levels)
      if (l.levelName == roundLevels[static_cast<size_t>(tier)]) return &l;
  }
  // Reached when the stored name is not in the asset or when tier has no entry in roundLevels. In
  // the second case nothing is stored, so each call picks afresh.
  const LevelData& chosen = data.levels[static_cast<size_t>(engine::Random::Engine().Index(static_cast<int>(data.levels.size())))];
  if (tier >= 0 && tier < static_cast<int>(roundLevels.size())) {
    engine::Log::Warning("TournamentData: no tournament level \"" + roundLevels[static_cast<size_t>(tier)] +
                         "\"; this round is played on \"" + chosen.levelName + "\"");
    roundLevels[static_cast<size_t>(tier)] = chosen.levelName;
    Save();
  }
  return &chosen;
}

// ---- The wait ----

int64_t TournamentData::UnixTimeNow() { return (clockSource ? clockSource() : SystemNow()) + ClockOffset(); }

// Keeps the finish time from lying ahead of the clock; queries call it, so they may write to the
// store. With the clock put back two hours right after a finish, 7200 + 10800 = 18000 seconds
// would remain; moving the finish to now makes it 10800.
void TournamentData::MendClockSetBack() {
  const int64_t now = UnixTimeNow();
  if (lastTournamentFinishTime <= now) return;
  // A clock moved backwards would otherwise hold the wait for longer than three real hours.
  engine::Log::Info("TournamentData: the last tournament ended in the future; its end is moved to now");
  lastTournamentFinishTime = now;
  Save();
}

int64_t TournamentData::SecondsToWait() {
  MendClockSetBack();
  // Ten minutes after the finish this is -600 + 10800 = 10200 seconds; once the wait is over the
  // clamp gives 0.
  return std::clamp<int64_t>(lastTournamentFinishTime - UnixTimeNow() + SECONDS_TO_WAIT, 0, SECONDS_TO_WAIT);
}

void TournamentData::SkipWaiting() {
  // Backdates the finish by the whole wait, so SecondsToWait answers 0 from now on.
  lastTournamentFinishTime = UnixTimeNow() - SECONDS_TO_WAIT;
  Save();
}

// One gem per full minute left, rounded down: 10200 seconds cost 170, and the last 59 seconds cost
// 0.
int TournamentData::GemCostToSkip() { return static_cast<int>(SecondsToWait() / 60); }

bool TournamentData::SkipWaitingWithGems() {
  if (GetTournamentState() != WAITING) return false;
  const int cost = GemCostToSkip();
  if (ShopData::GetGems() < cost) return false;
  // Groups the payment with the skipped wait. The cost was worked out before, as SkipWaiting
  // brings it to 0.
  engine::StoreBatch batch;
  ShopData::GiveGems(-cost, false);
  SkipWaiting();
  return true;
}

// ---- Avatars ----

TournamentData::AvatarType TournamentData::AvatarTypeFromName(const std::string& name) {
  if (name == "Miner") return MINER;
  if (name == "Bladekin") return BLADEKIN;
  if (name == "Fletchan") return FLETCHAN;
  if (name == "Hoplan") return HOPLAN;
  if (name == "Hexmar") return HEXMAR;
  if (name == "Giant") return GIANT;
  return NONE;
}

TournamentData::AvatarType TournamentData::GetAvatarType() {
  // Read again only after some write to the store: the battle asks on every hit.
  if (!avatarRead || avatarRevision != S().revision()) {
    // The default goes in first, so that a missing or unreadable text gives it instead of the
    // avatar held before.
    avatar = DEFAULT_AVATAR;
    if (auto j = engine::json::ParseObject(S().GetString(KEY, ""), KEY)) avatar = engine::json::ReadString(*j, "avatar", avatar);
    avatarRevision = S().revision();
    avatarRead = true;
  }
  return AvatarTypeFromName(avatar);
}

std::string TournamentData::GetAvatarTypeCh() {
  // Indexed by AvatarType, so the order must follow the enum; entry 0 serves NONE.
  static const char* const NAMES[] = {"", "矿工", "剑士", "弓手", "长矛手", "魔法师", "巨人"};
  return NAMES[AvatarTypeFromName(avatar)];
}

const TournamentData::AvatarData* TournamentData::GetAvatarData(const std::string& name) {
  for (const AvatarData& a : data.avatars)
    if (a.name == name) return &a;
  return nullptr;
}

bool TournamentData::IsAvatarUnlocked(const std::string& name) {
  const AvatarData* a = GetAvatarData(name);
  return a && TotalCrowns() >= a->crownsRequired;
}

void TournamentData::SetAvatar(const std::string& name) {
  if (!IsAvatarUnlocked(name)) {
    engine::Log::Info("Avatar set failed: \"" + name + "\" is " + (GetAvatarData(name) ? "still locked" : "no avatar"));
    return;
  }
  avatar = name;
  Save();
}

void TournamentData::ResetStaticState() {
  crownsNormal = crownsHard = crownsInsane = 0;
  avatar = DEFAULT_AVATAR;
  // Lies outside the range IsConsistentBracket accepts, as at program start. The asset path,
  // entrant source and clock that were set stay in place.
  tier = 5;
  isLoaded = false;
  hasStarted = false;
  lastTournamentFinishTime = 0;
  shouldShowWinLoss = false;
  difficulty = 0;
  tournamentTree.clear();
  roundLevels.clear();
  data = {};
  unknownFields = Json::object();
  // Forces the next GetAvatarType to read the store, whatever avatarRevision still holds.
  avatarRead = false;
}

}  // namespace veloria
