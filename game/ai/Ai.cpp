// The base decision step of every unit not steered by the player. Each rule tests its
// references for absence or death first: targets and leaders can leave the battle at any time.
#include "game/ai/Ai.h"

#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/battle/Formation.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/units/Unit.h"
#include "game/units/UnitServices.h"

namespace veloria {

using engine::Sign;
using engine::Vec2;
using engine::Vec3;

// The random offset widens the threat distance in IsUnderThreat, so units standing side by side do
// not all react to an approaching enemy at the same moment.
Ai::Ai(Unit* u) : unit(u) { safetyOffset = engine::Random::Engine().Value() * 3; }

float Ai::Now() const { return static_cast<float>(engine::Clock::Now()); }

// A request made within DIRECTION_CHANGE_FREQUENCY seconds of the last turn is dropped, not
// queued, so callers repeat it on later steps. RunToTarget shares the same timestamp.
void Ai::FaceDirection(int direction) {
  float now = Now();
  if (now - lastDirectionChangeTime > DIRECTION_CHANGE_FREQUENCY) {
    unit->FaceDirection(static_cast<float>(direction));
    lastDirectionChangeTime = now;
  }
}

// The base Update tests AtWaypoint afresh and never reads reachedWaypoint; the miner's soldier
// branch does, and stops walking once it is set.
void Ai::SetWaypoint(Vec2 point) {
  waypoint = point;
  reachedWaypoint = false;
}

bool Ai::AtWaypoint(Unit* u, Vec2 point) { return (u->position().xy() - point).Length() < 0.1f; }

bool Ai::IsBeingUserControlledByPro() {
  Team* team = unit->team;
  if (!team || team->unitSelected != unit) return false;
  auto& s = UnitServices::Get();
  return s.isProPersonalityTournament && s.isProPersonalityTournament();
}

// For a defending team, an enemy projectile launched in the last 5 seconds is a threat at any
// distance. Otherwise only the enemy's most forward unit counts, and only by its horizontal
// distance.
bool Ai::IsUnderThreat() {
  Team* team = unit->team;
  if (!team || !team->enemyTeam) return false;
  Team* enemy = team->enemyTeam;
  if (team->stance == Team::DEFEND && Now() - enemy->lastProjectileLaunchTime < 5) return true;
  if (enemy->mostForwardUnit) return std::fabs(enemy->mostForwardUnit->x() - unit->x()) < safetyOffset + 13;
  return false;
}

void Ai::UpdateBlock() {
  if (!unit->IsRunning() && IsUnderThreat() && !NeedsToRunAway()) unit->Block();
}

// Besides answering, this updates neededToRunAway, and one step may call it several times through
// InAgroRange, CanAttack and UpdateBlock. Repeated calls from the same position agree. With
// direction 1, a castle at 0 and the limit of 21, retreat starts beyond x = 21 and ends at 17.
// Multiplying both sides by d mirrors the test for the other team.
bool Ai::NeedsToRunAway() {
  Team* team = unit->team;
  if (!team) return false;
  if (unit->IsUnderDirectControl()) return false;
  if (team->stance == Team::GARRISON && unit->formationGroup != Formation::GIANTS) return true;
  int d = team->direction;
  float castleX = team->castle ? team->castle->position().x : 0;
  float a = 21;
  auto& s = UnitServices::Get();
  if (s.isGoldRush && s.isGoldRush()) a = std::fabs(castleX - team->GetDefendPositionX()) + 7;
  if (team->stance == Team::DEFEND) {
    // Hysteresis: once retreating, the unit keeps going until it is 4 further back.
    float limit = neededToRunAway ? a - 4 : a;
    if (unit->x() * d > (castleX + limit * d) * d && team->unitSelected != unit) {
      neededToRunAway = true;
      return true;
    }
  }
  neededToRunAway = false;
  return false;
}

// The result is a cost, not a length: lane difference is measured from formationY and counts
// tenfold. A soldier 6 ahead in the lane costs 6, one 2 ahead but 1 lane unit off costs about
// 10.2, and a statue 6 ahead costs 90.
float Ai::AiDistance(Unit* t, Unit* u) {
  Vec3 up = u->position();
  Vec3 d = t->position() - Vec3{up.x, formationY, up.z};
  float w = t->type == Unit::STATUE ? 15.0f : (t->IsMilitaryUnit() ? 1.0f : 3.0f);
  float c = (10 * d.y) * (10 * d.y) + (w * d.x) * (w * d.x);
  Game* game = Game::instance;
  if (u->team && u->team->unitSelected == u && game && u->team == game->enemyTeam.get()) {
    // c is still squared here, so a factor of 0.4 shortens the final distance to about 0.63 of
    // itself.
    if (u->type == Unit::HEXMAR) c *= 0.4f;
    if (u->type == Unit::ARCHER) c *= 0.5f;
  }
  return std::sqrt(c);
}

void Ai::UpdateTarget() {
  Team* team = unit->team;
  if (!team) return;
  Team* enemy = team->enemyTeam;
  // This must come before the distance is taken, so that a target which died, garrisoned or
  // changed sides cannot hold off a new candidate.
  if (target && (target->IsDead() || target->IsGarrisoned() || !target->team || target->team != enemy)) target = nullptr;

  float current = target ? AiDistance(target, unit) : std::numeric_limits<float>::infinity();
  // Within agro range a rival must be clearly better to replace the target: against a current cost
  // of 6 it needs less than 5. Without a target, current is infinite and the first valid candidate
  // wins.
  float factor = !target || InAgroRange(target, unit) ? 1.2f : 1.0f;
  // One random enemy per step: the choice converges over several steps.
  if (enemy && !enemy->units.empty()) {
    int i = engine::Random::Engine().Index(static_cast<int>(enemy->units.size()));
    Unit* candidate = enemy->units[i];
    if (candidate && !candidate->IsDead() && !candidate->IsGarrisoned() &&
        current > factor * AiDistance(candidate, unit))
      target = candidate;
  }
  Game* game = Game::instance;
  // Barricades are compared by plain horizontal distance, not AiDistance, and replace a target
  // only when they are nearer on the same side, that is, standing in the way to it.
  if (team->stance == Team::ATTACK && game) {
    float ux = unit->x();
    for (Unit* b : game->barricades) {
      if (!b) continue;
      if (!target) {
        target = b;
      } else if (std::fabs(b->x() - ux) < std::fabs(target->x() - ux) && Sign(b->x() - ux) == Sign(target->x() - ux)) {
        target = b;
      }
    }
  }
}

// The spot lies on the unit's own side of the target, at 70 % of its reach. For a unit at 0, a
// still target at 10 and a reach of 2, it is 8.6; if the target moves away at 2, its position is
// led by 1.6 and the spot becomes 10.2.
Vec2 Ai::GetTargetAttackSpot(Unit* t, Unit* u) {
  Vec2 p = t->position().xy();
  if (t->rigidbody2d) {
    float vx = t->rigidbody2d->velocity().x;
    if (Sign(vx) == Sign(t->x() - u->x())) p.x += vx * 0.8f;
  }
  float s = Sign(u->x() - p.x);
  if (t->type == Unit::BARRICADE) p.y = u->y();
  return {p.x + u->attackRangeMultiplier * s * u->attackRange * 0.7f, p.y};
}

void Ai::RunToTarget(Unit* u, Vec2 t, bool adjustYEarly) {
  float ux = u->x();
  float vy = 0;
  // Far from the goal the unit keeps its lane; the lane force then shrinks with the remaining gap,
  // so it settles without overshooting by full power.
  if (adjustYEarly || std::fabs(t.x - ux) < 7) vy = u->runPower * (t.y - u->y());
  int d = u->dir();
  float wallX = u->team && u->team->wall ? u->team->wall->position().x : -1e9f * d;
  bool behindWall = ux * d < wallX * d;
  // Just turned: only the lane changes, so the unit does not flip back and forth.
  if (u->directionFacing != Sign(t.x - ux) && Now() - lastDirectionChangeTime <= 1 && !behindWall) {
    u->Run(0, vy, false);
    return;
  }
  float vx = std::fabs(t.x - ux) > 0.5f ? Sign(t.x - ux) * u->runPower : u->runPower * (t.x - ux);
  u->Run(vx, vy, true);
  if (u->directionFacing != Sign(t.x - ux)) lastDirectionChangeTime = Now();
}

// The test is one-sided: with d = 1 and the unit at 10, a target at 14 is in range, one at 15 is
// not, and one anywhere behind the unit is. Update relies on the false answer for a null target,
// so overrides must keep it.
bool Ai::InAgroRange(Unit* t, Unit* u) {
  if (!t || NeedsToRunAway()) return false;
  int d = u->dir();
  return (u->x() + AGRO_RANGE * d) * d > t->x() * d;
}

bool Ai::CanAttack(Unit* t, Unit* u) {
  if (!t || NeedsToRunAway()) return false;
  // The second line's reach is not multiplied.
  float r = colInFormation == 1 ? u->attackRangeSecondLine : u->attackRange * u->attackRangeMultiplier;
  int d = u->dir();
  // A unit still behind its own wall may not strike; it has to come out first.
  if (u->team && u->team->wall && u->team->wall->position().x * d > u->x() * d) return false;
  // The selected unit of a pro opponent must stand almost exactly on its attack spot, and the
  // looser reach test below is skipped.
  if (IsBeingUserControlledByPro()) {
    Vec2 spot = GetTargetAttackSpot(t, u);
    return std::fabs(spot.x - u->x()) < r * 0.15f && std::fabs(spot.y - u->y()) < 0.1f;
  }
  float tx = t->x();
  if (t->type == Unit::BARRICADE) tx += -1.5f * d;
  bool fleeing = false;
  if (t->rigidbody2d) {
    float vx = t->rigidbody2d->velocity().x;
    fleeing = Sign(vx) == Sign(t->x() - u->x()) && std::fabs(vx) > 1;
  }
  // A target running away faster than 1 must be much closer, or the blow would land behind it: a
  // reach of 2 allows 1.6 normally but 0.5 here.
  float reach = r * (fleeing ? 0.25f : 0.8f);
  return std::fabs(tx - u->x()) < reach && (std::fabs(t->y() - u->y()) < 0.2f || t->type == Unit::BARRICADE);
}

// The branches go by priority: strike, close in, follow a leader, walk to the waypoint. Target
// choice runs first because the first two depend on it.
void Ai::Update() {
  Team* team = unit->team;
  if (!team) return;
  int d = team->direction;
  UpdateTarget();

  if (CanAttack(target, unit)) {
    unit->Attack();
    unit->ReleaseAttack();
  } else if (InAgroRange(target, unit) &&
             (isAtFrontOfFormation || target->type == Unit::STATUE ||
              (target->type == Unit::GIANT && colInFormation == 1))) {
    Vec2 spot = GetTargetAttackSpot(target, unit);
    float x = spot.x;
    if (team->wall) {
      float wallX = team->wall->position().x;
      // The attack spot is kept in front of the team's wall: with d = -1 and the wall at 40, a
      // spot at 41 becomes 39.9.
      if (x * d < wallX * d) x = wallX + 0.1f * d;
    }
    RunToTarget(unit, {x, spot.y}, false);
    Vec3 up = unit->position();
    if (Vec3::Distance(up, Vec3{x, spot.y, 0}) < 1) FaceDirection(x - up.x >= 0 ? 1 : -1);
  } else {
    Unit* controlled = nullptr;
    if (auto& s = UnitServices::Get(); s.unitUnderControl) controlled = s.unitUnderControl();
    Unit* leader = nullptr;
    Unit* f = unitToFollowInFormation;
    // A leader counts only after it has reached the formation itself; until then, followers use
    // their own waypoints instead of trailing it from its spawn point. The unit under control is
    // never followed.
    if (team->stance != Team::GARRISON && f && f != controlled && !f->isBeingReaped && f->ai &&
        f->ai->hasMadeItToFormationAfterSpawn)
      leader = f;
    Unit* b = unitToStayBehind;
    if (!leader && team->stance != Team::GARRISON && b && b != controlled && b->ai &&
        b->ai->hasMadeItToFormationAfterSpawn)
      leader = b;

    if (!leader) {
      if (AtWaypoint(unit, waypoint)) {
        FaceDirection(d);
        // Setting this lets the units behind accept this one as their leader.
        hasMadeItToFormationAfterSpawn = true;
        UpdateBlock();
        return;
      }
      Game* game = Game::instance;
      // With no barricades standing, the pro's selected unit heads for the enemy statue and picks
      // a new random lane at intervals of up to about 7 seconds.
      if (IsBeingUserControlledByPro() && (!game || game->barricades.empty())) {
        float now = Now();
        if (now > personalityNextYControlShift) {
          personalityControlledY =
              Game::BATTLEFIELD_TOP + (Game::BATTLEFIELD_BOTTOM - Game::BATTLEFIELD_TOP) * engine::Random::Engine().Value();
          personalityNextYControlShift = now + engine::Random::Engine().Value() * 7;
        }
        float statueX = team->enemyTeam && team->enemyTeam->statue ? team->enemyTeam->statue->x() : unit->x();
        RunToTarget(unit, {statueX, personalityControlledY}, true);
        return;
      }
      RunToTarget(unit, waypoint, true);
      return;
    }

    // The spot one column behind the leader, leading it by half its speed, slanted with depth.
    Vec3 lp = leader->position();
    Vec3 p = lp;
    p.x = lp.x - Formation::ROW_GAP * d;
    if (leader->rigidbody2d) p.x += leader->rigidbody2d->velocity().x / 2;
    float y = Team::GetYPositionFromRow(rowInFormation, unitsInColumn);
    float o1 = team->GetXOffsetFromY(lp.x, lp.y);
    float o2 = team->GetXOffsetFromY(p.x - o1, y);
    // The leader's own slant o1 is taken out and the slant o2 of this unit's row is put in, so the
    // column stays parallel to the slanted line.
    float x = p.x - o1 + o2;
    Vec3 up = unit->position();
    if (target && Vec3::Distance(up, Vec3{x, y, p.z}) < 0.1f)
      FaceDirection(unit->type == Unit::SALVEL ? d : static_cast<int>(Sign(target->x() - up.x)));

    float dist = std::fabs(x - up.x);
    // Returning here skips the arrival flag and the guard: a follower counts as in formation only
    // within 4 of its place, unless it fought earlier.
    if (dist >= 4) {
      RunToTarget(unit, {x, y}, false);
      lastFollowUpdate = Now();
      return;
    }
    // Close behind a leader that is fighting, the unit holds still and re-aligns at most every 5 s.
    if (!leader->IsStunned() && (dist > 0.7f || !leader->IsBeingDamaged() || Now() - lastFollowUpdate > 5)) {
      RunToTarget(unit, {x, y}, false);
      lastFollowUpdate = Now();
    }
  }
  hasMadeItToFormationAfterSpawn = true;
  UpdateBlock();
}

}  // namespace veloria
