/*
 * Keeps a set of archers behind each team's wall and moves them forward or back as the garrison
 * grows and shrinks. The constructor creates and places them, and each Update recounts the
 * garrison, runs their AI and gives every living archer a waypoint. The sets live in one table
 * keyed by the team's address, so a team that goes away needs Forget. The archers themselves are
 * held by plain pointers: dropping a set does not take them off the field, Remove does.
 */
#include "game/units/CastleArchers.h"

#include <map>

#include "engine/core/SceneObject.h"
#include "game/ai/Ai.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/progress/CampaignData.h"
#include "game/units/Unit.h"
#include "game/units/UnitServices.h"

namespace veloria {

namespace {
std::map<const Team*, std::unique_ptr<CastleArchers>>& Table() {
  static std::map<const Team*, std::unique_ptr<CastleArchers>> table;
  return table;
}

// Falls back from the wall to the castle, and to 0 when the team has neither.
float WallX(const Team& team) { return team.wall ? team.wall->position().x : (team.castle ? team.castle->position().x : 0); }
}  // namespace

// Each archer stands in the centre of one of four equal strips: archer 0 is 1/8 of the way from
// BOTTOM to TOP, archer 3 is 7/8.
float CastleArchers::ArcherY(int i) {
  const float T = Game::BATTLEFIELD_TOP, B = Game::BATTLEFIELD_BOTTOM;
  return B + (T - B) * (static_cast<float>(i) + 0.5f) / NUM_CASTLE_ARCHERS;
}

CastleArchers::CastleArchers(Team& t) : team(&t) {
  const float dir = static_cast<float>(team->direction);
  for (int i = 0; i < NUM_CASTLE_ARCHERS; ++i) {
    Unit* archer = Unit::CreateUnit(Unit::ARCHER);
    // The set may end up smaller than four, which is why Update goes by the list's size.
    if (!archer) break;
    // Placed first, so that its first life starts where it stands.
    archer->SetPosition({WallX(*team) - 3 * dir, ArcherY(i), 0});
    archer->Init(team);
    archers.push_back(archer);
    archer->Garrison();
    if (auto* role = dynamic_cast<CastleArcherRole*>(archer)) role->isCastleArcher = true;
    if (archer->ai) {
      archer->ai->unitsInColumn = NUM_CASTLE_ARCHERS;
      archer->ai->rowInFormation = i;
      archer->ai->SetWaypoint({WallX(*team) - 3 * dir, ArcherY(i)});
    }
    if (team->direction == -1)
      archer->SetSkin(!archer->enemySkin.empty() ? archer->enemySkin : archer->skin);
    else
      archer->SetSkin(archer->skin);
    // Subtracting along the team's direction puts them 3 units behind the wall. The place is set
    // again because Init and Garrison have run since the first time.
    archer->SetPosition({WallX(*team) - 3 * dir, ArcherY(i), 0});
    if (team->IsFriendly()) archer->SetSlotsFromCampaignData(archer->skeletonAnimation);
  }
}

bool CastleArchers::IsNightEnemy() const { return CampaignData::IsInEndlessRotlingsMode() && !team->IsFriendly(); }

int CastleArchers::ActiveCount() const {
  if (IsNightEnemy()) return 0;
  int garrisoned = 0;
  for (const Unit* u : team->units)
    if (u && !u->IsDead() && u->IsGarrisoned()) ++garrisoned;
  // Four garrisoned soldiers give (4 + 2) / 3 = 2 archers. More than twelve give a number above
  // four, which the loop in Update never reaches.
  return (garrisoned + 2) / 3;
}

void CastleArchers::Update() {
  const int active = ActiveCount();
  const float dir = static_cast<float>(team->direction);
  const float wallX = WallX(*team);
  auto& services = UnitServices::Get();
  for (int i = 0; i < static_cast<int>(archers.size()); ++i) {
    Unit* archer = archers[static_cast<size_t>(i)];
    if (!archer || archer->IsDead()) continue;
    const bool held = (services.shouldUnitCheer && services.shouldUnitCheer(*archer)) ||
                      (services.shouldUnitStandStill && services.shouldUnitStandStill(*archer));
    // A held archer skips its AI but still gets its waypoint below, ready for when it is released.
    if (!held && archer->ai) archer->ai->Update();
    auto* role = dynamic_cast<CastleArcherRole*>(archer);
    const float y = ArcherY(i);
    // Archers come forward in index order; a dead one keeps its index and no other takes its
    // place.
    if (i < active) {
      if (role) role->isCastleArcherActivated = true;
      if (archer->ai) archer->ai->SetWaypoint({wallX - dir + team->GetXOffsetFromY(wallX, y), y});
    } else {
      if (role) role->isCastleArcherActivated = false;
      const float back = IsNightEnemy() ? 20.0f : 3.0f;
      if (archer->ai) archer->ai->SetWaypoint({wallX - back * dir, y});
    }
  }
}

void CastleArchers::Remove() {
  for (Unit* archer : archers)
    if (archer) archer->RemoveWithoutKilling();
  archers.clear();
}

CastleArchers& CastleArchers::CreateFor(Team& t) {
  auto& slot = Table()[&t];
  slot = std::make_unique<CastleArchers>(t);
  return *slot;
}

CastleArchers* CastleArchers::For(const Team& t) {
  auto it = Table().find(&t);
  return it == Table().end() ? nullptr : it->second.get();
}

void CastleArchers::Forget(const Team& t) { Table().erase(&t); }
void CastleArchers::ForgetAll() { Table().clear(); }

}  // namespace veloria
