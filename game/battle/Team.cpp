/*
 * Runs one army's economy, unit list and formation. QueueUnit takes gold and population at once;
 * UpdateBuildQueues counts down the front entry, and BuildUnit turns it into a unit that joins
 * both the unit list and its formation group. Stance and positions give a goal x, from which
 * MoveInFormation gives each unit's Ai a slot and a waypoint. Update drives this in a fixed order:
 * formations, average position, queue, castle archers, unit AI, then a new formation if one is
 * due. Offsets along x are multiplied by direction, so the same code serves both sides.
 */
#include "game/battle/Team.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DecimalFactor.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/ai/Ai.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/BattleHud.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/progress/CampaignData.h"

namespace veloria {

namespace {
float Now() { return static_cast<float>(engine::Clock::Now()); }
constexpr float T = Game::BATTLEFIELD_TOP;
constexpr float B = Game::BATTLEFIELD_BOTTOM;

bool HasAvatar(Unit::Type type) {
  Unit::Type avatar;
  // avatar has no initial value, so it may be compared only after GetAvatarType has returned true.
  return CampaignData::IsInTournamentMode() && BattleHooks::Get().GetAvatarType(avatar) && avatar == type;
}
}  // namespace

Team::Team(engine::SceneObject* castle_, engine::SceneObject* wall_, int direction_, Unit* statue_,
           TeamVariables* teamVariables_) {
  stance = DEFEND;
  rowLeaders.fill(nullptr);
  nextFormationUpdateDelay = 1;
  direction = direction_;
  castle = castle_;
  wall = wall_;
  statue = statue_;
  gold = Game::STARTING_GOLD;
  if (statue) {
    statue->Init(this);
    units.push_back(statue);
  }
  teamVariables = teamVariables_;
  unitsLost = 0;
  // Every type starts with an explicit zero, so lookups in the map find an entry even for types
  // never queued.
  for (int t = 0; t < Unit::TYPE_COUNT; ++t) numberOfUnitsInBuildQueues[static_cast<Unit::Type>(t)] = 0;
  for (int g = 0; g < Formation::GROUP_COUNT; ++g) formations[static_cast<Formation::Group>(g)] = Formation();
  BattleHooks::Get().CreateCastleArchers(*this);
  if (wall) {
    dropOffGoldCanvas = wall->FindPath("DropOffGoldCanvas");
    if (dropOffGoldCanvas) dropOffGoldCanvas->SetActive(false);
  }
  SetWallRenderOrders();
  averageMilitaryPositionX = wall ? wall->position().x : 0;
  aiScratch_.reserve(64);
}

void Team::SetWallRenderOrders() {
  if (!wall) return;
  // An explicit stack reaches the wall and all its descendants without recursion.
  std::vector<engine::SceneObject*> stack{wall};
  while (!stack.empty()) {
    engine::SceneObject* o = stack.back();
    stack.pop_back();
    Game::SetRenderLayer(*o, o);
    for (auto* c : o->children()) stack.push_back(c);
  }
}

// ---- Buying and building ----

void Team::QueueUnit(Unit::Type unitType) {
  const Unit* data = Unit::GetUnitData(unitType);
  // A type with no template, or no pool to build it from, is refused before any gold is taken.
  if (!data || !BattleHooks::Get().HasUnitPool(unitType)) return;
  Game* game = Game::instance;
  float f = 1;
  if (!IsFriendly() && game) f = game->difficultyModifers.unitCost;
  const bool giantAvatarDiscount = IsFriendly() && unitType == Unit::GIANT && HasAvatar(Unit::GIANT);
  if (giantAvatarDiscount) f = 0.75f;
  // Gold is compared with this double, while the amount taken is the whole number from
  // FloorProduct. That number is stored in the entry for a later refund.
  const double price = engine::DecimalProduct(f, data->cost);
  // This branch only tells the player why the purchase fails; the test after it refuses for both
  // sides. Gold is checked first, so a purchase short of both gold and room gives just the gold
  // notice.
  if (IsFriendly()) {
    const engine::Vec3 at = SoundHooks::cameraPosition;
    BattleHud* hud = game ? game->hud : nullptr;
    if (price > gold) {
      if (hud) hud->NotEnough(true);
      SoundHooks::PlayRandomSound("Error", at, 0.25f, false, 0, SoundHooks::MIXER_GROUP::UI);
      if (notEnoughPanel)
        notEnoughPanel->ShowPanel("notice_not_enough_gold", true);
    } else if (population + data->population > Game::POPULATION_LIMIT) {
      if (hud) hud->NotEnough(false);
      SoundHooks::PlayRandomSound("Error", at, 0.25f, false, 0, SoundHooks::MIXER_GROUP::UI);
      if (notEnoughPanel)
        notEnoughPanel->ShowPanel("notice_population_full", false);
    }
  }
  // Exact fits pass: gold equal to the price is enough, and the population may land exactly on the
  // limit.
  if (!(price <= gold && population + data->population <= Game::POPULATION_LIMIT)) return;
  const int charged = engine::FloorProduct(f, data->cost);
  gold -= charged;
  population += data->population;
  if (population == Game::POPULATION_LIMIT && IsFriendly()) BattleHooks::Get().UnlockAchievement("MAX_POPULATION");
  // The avatar shortens building as well: 20 seconds become 10 for a giant or 16 for a bladekin.
  float t = static_cast<float>(data->buildTime);
  if (IsFriendly()) {
    if (unitType == Unit::GIANT && HasAvatar(Unit::GIANT)) t *= 0.5f;
    if (unitType == Unit::BLADEKIN && HasAvatar(Unit::BLADEKIN)) t *= 0.8f;
  }
  UnitBuildQueue entry;
  entry.type = unitType;
  entry.timeRemaining = t;
  entry.buildTime = t;
  entry.charged = charged;
  entry.population = data->population;
  buildQueue.push_back(entry);
  numberOfUnitsInBuildQueues[unitType] += 1;
}

void Team::DeQueueUnit(Unit::Type unitType) {
  // Searching from the back cancels the newest matching entry, so the progress of the one at the
  // front is lost only when no later entry matches.
  for (auto it = buildQueue.rbegin(); it != buildQueue.rend(); ++it) {
    const Unit* data = Unit::GetUnitData(it->type);
    Unit::Type templateType = data ? data->type : it->type;
    if (templateType != unitType) continue;
    gold += it->charged;
    population -= it->population;
    // base() of a reverse iterator points one past its element, so next(it).base() is the element
    // itself. The erase invalidates the iterators, which is why the loop must end here.
    buildQueue.erase(std::next(it).base());
    numberOfUnitsInBuildQueues[unitType] -= 1;
    return;
  }
}

void Team::UpdateBuildQueues() {
  if (buildQueue.empty()) return;
  Level* level = Level::instance;
  float step = engine::Clock::Delta();
  if (level && level->hasInstantBuild) step *= 5;
  // Only the front entry counts down, and at most one unit is finished per call; time left over is
  // not passed to the next entry.
  UnitBuildQueue& first = buildQueue.front();
  first.timeRemaining -= step;
  if (first.timeRemaining < 0 || (level && level->isDebugLevel)) {
    // The type is copied because the erase below leaves first dangling.
    Unit::Type type = first.type;
    numberOfUnitsInBuildQueues[type] -= 1;
    buildQueue.erase(buildQueue.begin());
    // The population was taken when the unit was queued.
    BuildUnit(type, false);
  }
}

Unit* Team::BuildUnit(Unit::Type unitType, bool includePopulation) {
  Unit* unit = Unit::CreateUnit(unitType);
  if (!unit) {
    engine::Log::Warning(std::string("Team: no pool to build a ") + Unit::TypeName(unitType) + " from");
    return nullptr;
  }
  units.push_back(unit);
  formations[unit->formationGroup].Add(unit);
  const float mid = (Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2;
  engine::Vec2 r = engine::Random::Engine().InsideUnitCircle() * 2.0f;
  const float castleX = castle ? castle->position().x : 0;
  // The unit appears within 2 units of a point half a unit behind the castle's x. With the castle
  // at -20, direction 1 and r.x = 1, it starts at -19.5 and its first waypoint is -16.5.
  const float spawnX = castleX + r.x - 0.5f * direction;
  const float spawnY = mid + r.y;
  unit->SetPosition({spawnX, spawnY, 0});
  if (!IsFriendly() && !unit->enemySkin.empty()) {
    unit->SetSkin(unit->enemySkin);
  } else if (!unit->skin.empty()) {
    unit->SetSkin(unit->skin);
  }
  unit->Init(this);
  if (unit->ai) unit->ai->SetWaypoint({spawnX + 3.0f * direction, spawnY});
  Game* game = Game::instance;
  if (game) {
    unit->id = game->unitId;
    game->unitId += 1;
  }
  std::string name = unit->object().name();
  auto pos = name.find("Clone");
  // Needs the id assigned above: "Archer(Clone)" with id 7 becomes "Archer(7)". The 5 is the
  // length of "Clone".
  if (pos != std::string::npos) name.replace(pos, 5, std::to_string(unit->id));
  unit->object().SetName(name);
  // Groups the list by type; std::sort does not preserve the order of units within a type.
  std::sort(units.begin(), units.end(), [](const Unit* a, const Unit* b) { return a->type < b->type; });
  UpdateFormation();
  // Queued units paid their population when bought, so only units built outside the queue add it
  // here. Military population is added here for both, so soldiers still in the queue are not in
  // it.
  if (includePopulation) population += unit->population;
  if (unit->type != Unit::MINER) militaryPopulation += unit->population;
  if (!IsFriendly()) {
    if (Level* level = Level::instance)
      for (const auto& o : level->enemyTeam.customUnits)
        if (o.unit == unitType) {
          unit->SetCustomSlots(unit->skeletonAnimation, o);
          unit->SetMultipliers(o.healthMultiplier, o.damageMultiplier);
        }
  } else {
    unit->SetMultipliers(1, 1);
    // The new unit is already in the list and counts itself. The equality makes this fire as the
    // living count reaches 12, not on each archer beyond it.
    if (unitType == Unit::ARCHER && NumberOfUnitsOfType(Unit::ARCHER) == 12)
      BattleHooks::Get().UnlockAchievement("ARCHER_CLAN");
    if (unitType == Unit::HOPLAN && NumberOfUnitsOfType(Unit::HOPLAN) == 8)
      BattleHooks::Get().UnlockAchievement("PHALANX");
    if (unitType == Unit::MINER && NumberOfUnitsOfType(Unit::MINER) == 8)
      BattleHooks::Get().UnlockAchievement("EIGHT_MINERS");
  }
  return unit;
}

void Team::RemoveUnit(Unit* unit) {
  auto it = std::find(units.begin(), units.end(), unit);
  // A unit that already left (a second death report, a castle archer) changes nothing.
  if (it == units.end()) return;
  units.erase(it);
  formations[unit->formationGroup].Remove(unit);
  population -= unit->population;
  if (unit->type != Unit::MINER) militaryPopulation -= unit->population;
  // Clears the pointer now rather than at the next Update, so nothing reads a unit that has left.
  if (mostForwardUnit == unit) mostForwardUnit = nullptr;
  UpdateFormation();
  unitsLost += 1;
}

// ---- Stances and positions ----

bool Team::SetStance(Stance newStance) {
  // Repeating the current stance leaves the formation and the time of the last change alone.
  if (stance == newStance) return false;
  stance = newStance;
  timeOfStanceChange = Now();
  UpdateFormation();
  return true;
}

float Team::StatueX() const {
  if (statue) return statue->x();
  Game* game = Game::instance;
  if (!game) return castle ? castle->position().x : 0;
  return IsFriendly() ? game->friendlyStatuePlacementX : game->enemyStatuePlacementX;
}

float Team::GetDefendPositionX() const {
  Level* level = Level::instance;
  if (level && level->goldDistrubtionType == GOLD_DISTRIBUTION_TYPE::GOLD_RUSH && enemyTeam) {
    // With statues at -40 and 40 the middle is 0, so the friendly army holds -10 and the enemy 10.
    const float middle = (StatueX() + enemyTeam->StatueX()) / 2;
    return middle - 10.0f * direction;
  }
  const float castleX = castle ? castle->position().x : 0;
  return castleX + 15.0f * direction;
}

float Team::GetFormationPositionX() const {
  // Attackers aim at the average x of the enemy's soldiers, which falls back to the enemy's wall
  // when none are alive.
  if (stance == ATTACK && enemyTeam) return enemyTeam->averageMilitaryPositionX;
  return GetDefendPositionX();
}

void Team::UpdateFormation() {
  if (stance == DEFEND || stance == ATTACK) {
    const float goal = GetFormationPositionX();
    MoveInFormation(goal, false, false);
    // Update compares later goals with this value to notice that the target has moved.
    lastAttackX = goal;
  } else {
    const float castleX = castle ? castle->position().x : 0;
    // The garrison goal lies one unit behind the castle's x, on the side away from the field.
    MoveInFormation(castleX - direction, true, false);
  }
  lastFormationUpdate = Now();
}

float Team::GetXOffsetFromY(float, float y) const {
  // Slants each column: the offset is 0 at y = B, half of BOTTOM_X_OFFSET midway and all of it at
  // y = T, signed by direction.
  return -(y - B) / (B - T) * Formation::BOTTOM_X_OFFSET * direction;
}

float Team::GetYPositionFromRow(int row, int unitsInColumn) {
  // Places each unit at the centre of an equal share of the height: four units stand at 1/8, 3/8,
  // 5/8 and 7/8 of the way from T to B, a single one in the middle. unitsInColumn must not be
  // zero.
  return T + (B - T) * (row + 0.5f) / unitsInColumn;
}

void Team::MoveInFormation(float goalX, bool garrison, bool) {
  rowLeaders.fill(nullptr);
  int colsSoFar = 0;
  Unit* stayBehind = nullptr;
  bool generalPlaced = false;
  float x0 = goalX;
  const float dir = static_cast<float>(direction);
  const float castleX = castle ? castle->position().x : 0;
  for (Formation::Group g : Formation::formationOrder) {
    Formation& f = formations[g];
    const int nCols = f.FormationCols();
    const int count = static_cast<int>(f.units.size());
    Unit* lastArrived = nullptr;
    for (int j = 0; j < count; ++j) {
      Unit* u = f.units[j];
      if (!u) continue;
      if (garrison && u->formationGroup != Formation::GIANTS) {
        u->Garrison();
      } else {
        u->UnGarrison();
      }
      // Units fill one column before starting the next, so the index gives both column and row.
      const int c = j / Formation::UNITS_PER_COLUMN;
      const int r = j % Formation::UNITS_PER_COLUMN;
      if (u->ai && u->ai->hasMadeItToFormationAfterSpawn) lastArrived = u;
      int n = Formation::UNITS_PER_COLUMN;
      // The last column may be short, and its units spread over the full height. If a column held
      // 4, 10 units would leave 2 in the last; 8 would leave remainder 0, which means a full
      // column.
      if (c == nCols - 1) {
        n = count % Formation::UNITS_PER_COLUMN;
        if (n == 0) n = Formation::UNITS_PER_COLUMN;
      }
      const float y = GetYPositionFromRow(r, n);
      float x = x0 - c * dir + GetXOffsetFromY(0, y);
      // Giants never garrison: they hold the line 15 units in front of the castle.
      if (u->formationGroup == Formation::GIANTS && garrison) x = castleX + 15 * dir - c * dir + GetXOffsetFromY(0, y);
      // The flag is set after a general's own placement, so the extra gap of 2 applies only to
      // units placed after it.
      if (generalPlaced) x -= 2 * dir;
      if (u->ai) {
        Ai& ai = *u->ai;
        // Follows the unit in the same row one column ahead within the group; the group's first
        // column follows no one.
        ai.unitToFollowInFormation = c == 0 ? nullptr : f.units[j - Formation::UNITS_PER_COLUMN];
        ai.rowInFormation = r;
        ai.colInFormation = c + colsSoFar;
        ai.unitsInColumn = n;
        ai.formationY = y;
        // Must be read before rowLeaders[r] is overwritten below: only the first unit placed in a
        // row, across all groups, finds it empty. Afterwards the array holds the rearmost unit of
        // each row.
        ai.isAtFrontOfFormation = rowLeaders[r] == nullptr;
        ai.SetWaypoint({x, y});
        ai.unitToStayBehind = stayBehind;
      }
      rowLeaders[r] = u;
      if (u->formationGroup == Formation::GENERALS) generalPlaced = true;
    }
    // The next group stays behind the last unit of this one that has reached formation, or behind
    // nobody if none has.
    stayBehind = lastArrived;
    colsSoFar += nCols;
    // The next group starts behind all columns of this one; an empty group with no columns takes
    // no space.
    x0 -= Formation::ROW_GAP * nCols * dir;
  }
}

// ---- The physics step ----

void Team::UpdateAverageMilitaryUnitPosition() {
  float sum = 0;
  int count = 0;
  for (Unit* u : units)
    if (u->IsMilitaryUnit() && !u->IsDead()) {
      sum += u->x();
      ++count;
    }
  if (count > 0) {
    averageMilitaryPositionX = sum / count;
  } else {
    // With no living soldiers the wall's x stands in, and without a wall the last average is kept,
    // which also avoids dividing by zero.
    averageMilitaryPositionX = wall ? wall->position().x : averageMilitaryPositionX;
  }
}

int Team::NumberOfUnitsOfType(Unit::Type type) const {
  int n = 0;
  for (const Unit* u : units)
    if (u->type == type && u->health > 0) ++n;
  return n;
}

void Team::Update() {
  for (int g = 0; g < Formation::GROUP_COUNT; ++g) formations[static_cast<Formation::Group>(g)].Update();
  UpdateAverageMilitaryUnitPosition();
  UpdateBuildQueues();
  BattleHooks::Get().UpdateCastleArchers(*this);
  // Recomputed every step, and left null once a winning team is set, because the walk below is
  // then skipped.
  mostForwardUnit = nullptr;
  Game* game = Game::instance;
  if (!game || !game->winningTeam) {
    Level* level = Level::instance;
    Unit* controlled = BattleHooks::Get().UnitUnderDirectControl();
    // An AI step may remove units (its own death, a conversion): walk a copy of the list.
    aiScratch_.assign(units.begin(), units.end());
    for (Unit* u : aiScratch_) {
      if (u->IsDead() && u != statue) continue;  // left play during this walk
      const bool held = u == controlled || (level && (level->ShouldUnitCheer(*u) || level->ShouldUnitStandStill(*u)));
      if (!held && u->ai) u->ai->Update();
      // Multiplying by direction makes the larger value the one further forward on either side:
      // with direction -1, x = -5 gives 5 and beats x = 10, which gives -10.
      if (!mostForwardUnit || u->x() * direction > mostForwardUnit->x() * direction) mostForwardUnit = u;
    }
  }
  if (stance == DEFEND || stance == ATTACK) {
    const float x = GetFormationPositionX();
    // Forms up again when the delay has run out, or at once when the goal has moved more than 2
    // units. A garrisoned army is left out, as its goal does not follow the enemy.
    if (Now() - lastFormationUpdate > nextFormationUpdateDelay || std::fabs(lastAttackX - x) > 2) {
      UpdateFormation();
      nextFormationUpdateDelay = 1 + 5 * engine::Random::Engine().Value();
    }
  }
}

// ---- Selection and spells ----

void Team::SetUnitSelected(Unit* unit) {
  // The old star goes out before the new one is lit, so selecting the same unit again leaves it
  // lit; null just clears the selection.
  if (unitSelected) unitSelected->SetStar(false);
  unitSelected = unit;
  if (unitSelected) unitSelected->SetStar(true);
}

engine::Component* Team::GetSpell(const std::string& item) const {
  // find adds no entry for an absent item, and the null returned is what IsSpellActive tests.
  auto it = spells.find(item);
  return it == spells.end() ? nullptr : it->second;
}

}  // namespace veloria
