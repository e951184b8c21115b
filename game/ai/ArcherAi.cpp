/*
 * Decides each step whether an archer aims, shoots, kites, holds its place or walks. Update first
 * aims and draws at the target kept from the previous step, then chooses a target again and either
 * releases, retreats to a kiting spot, goes to its waypoint or closes in. Aiming state carries
 * over between steps, so a draw survives short changes of range. Castle archers share this path
 * but are bound to a post behind the wall and ignore the retreat rules that hold field archers
 * back.
 */
#include "game/ai/ArcherAi.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/Team.h"
#include "game/units/Archer.h"

namespace veloria {

using engine::Sign;
using engine::Vec2;

ArcherAi::ArcherAi(Archer* a) : Ai(a) {}

Archer* ArcherAi::archer() const { return static_cast<Archer*>(unit); }
bool ArcherAi::IsFieldArcher() const { return !archer()->isCastleArcher; }
float ArcherAi::GetRange() const { return archer()->GetRange(); }

float ArcherAi::WallX() const {
  Team* team = unit->team;
  if (team && team->wall) return team->wall->position().x;
  return team && team->castle ? team->castle->position().x : 0;
}

// The castle archer's post is one unit behind the wall; CanAttack lets it shoot only within 0.2 of
// this point.
float ArcherAi::WallPositionX() const { return WallX() - static_cast<float>(unit->dir()); }

// ---- Aim ----

float ArcherAi::AimAngle(float distance, bool& able, float v) {
  float g = engine::PhysicsWorld::DEFAULT_GRAVITY.y;
  if (engine::World* world = engine::World::CurrentOrNull()) g = engine::PhysicsWorld::Of(*world).gravity.y;
  return AimAngle(distance, able, v, g);
}

// Gravity is negative, so the elevation comes out negative and Update flips its sign. With g = -10
// and v = 15, a distance of 10 gives about -14.6 degrees, 20 needs the level-ground fallback, and
// beyond 22.5 no angle exists and able is false.
float ArcherAi::AimAngle(float distance, bool& able, float v, float g) {
  able = true;
  if (distance == 0) return 0;
  const float v2 = v * v;
  // The designers' formula: it aims as for a target 3.5 above, and falls back to level ground.
  float k = v2 * v2 - g * (g * distance * distance - 7 * v2);
  if (k < 0) k = v2 * v2 - g * (g * distance * distance);
  if (k < 0) {
    able = false;
    return 0;
  }
  return std::atan2(g * distance, v2 + std::sqrt(k)) * 57.29578f;
}

bool ArcherAi::ShouldAim() {
  if (!target) return false;
  // lastNotAimingTime stops advancing when aiming begins, so an archer keeps its aim for at least
  // 2 seconds even if the target steps out of range or a retreat starts.
  if (isAiming && Now() - lastNotAimingTime < 2) return true;
  if (IsFieldArcher() && (unit->team->stance == Team::GARRISON || NeedsToRunAway())) return false;
  // Aiming starts 2 beyond the shooting range, so the bow can already be drawn when the target
  // comes within reach.
  return std::fabs(target->x() - unit->x()) < GetRange() + 2;
}

bool ArcherAi::InAgroRange(Unit* t, Unit* u) {
  if (!t) return false;
  if (IsFieldArcher() && (u->team->stance == Team::GARRISON || NeedsToRunAway())) return false;
  return std::fabs(t->x() - u->x()) < GetRange();
}

bool ArcherAi::CanAttack(Unit* t, Unit* u) {
  if (!t) return false;
  Archer* a = archer();
  const float d = static_cast<float>(u->dir());
  if (IsFieldArcher() && u->team->stance == Team::GARRISON) return false;
  if (a->isCastleArcher && !a->isCastleArcherActivated) return false;
  if (IsFieldArcher() && NeedsToRunAway()) return false;
  if (a->isCastleArcher && std::fabs(u->x() - WallPositionX()) >= 0.2f) return false;
  if (IsFieldArcher() && u->x() * d < WallX() * d) return false;
  if (std::fabs(u->x() - t->x()) < 0.8f) return false;  // too close to draw
  // A target changing lanes faster than 1 gets a wider lane tolerance, since it would rarely be
  // within 0.1.
  const float lane = t->rigidbody2d && std::fabs(t->rigidbody2d->velocity().y) > 1 ? 0.6f : 0.1f;
  if (t->type != Unit::BARRICADE && std::fabs(t->y() - u->y()) >= lane) return false;
  return std::fabs(t->x() - u->x()) < GetRange();
}

bool ArcherAi::ShouldKite() {
  if (!IsBeingUserControlledByPro()) return false;
  // Within 3 of the wall there is no room left to back away, so the archer stands and shoots.
  if (!target || std::fabs(unit->x() - WallX()) < 3) return false;
  const float dx = std::fabs(target->x() - unit->x());
  if (dx < 4) return true;
  Archer* a = archer();
  return a->hasReleased && a->IsAttacking(false) && dx < a->range * 0.9f;
}

Vec2 ArcherAi::GetTargetAttackSpot(Unit* t, Unit* u) {
  const float s = Sign(u->x() - t->x());
  const float d = static_cast<float>(u->dir());
  Archer* a = archer();
  float x;
  if (a->isCastleArcher) {
    x = WallPositionX();
  } else if (ShouldKite()) {
    x = t->x() + s * GetRange() * 0.9f;
  } else {
    x = t->x() + 3 * s;
    const float dx = std::fabs(t->x() - u->x());
    // With a range of 10, a target 8 away leaves the archer where it is, while one 12 away draws
    // it forward until the range is reached.
    if (dx < GetRange() && dx > 0.9f && u->x() * d >= WallX() * d) x = u->x();  // in range: hold the place
  }
  const float y = t->type == Unit::BARRICADE && IsFieldArcher() ? u->y() : t->y();
  return {x, y};
}

// ---- Movement ----

void ArcherAi::RunToTarget(Unit* u, Vec2 t, bool adjustYEarly) {
  const float dx = t.x - u->x();
  const float vy = adjustYEarly || std::fabs(dx) < 7 ? u->runPower * (t.y - u->y()) : 0.0f;
  const float vx = std::fabs(dx) > 0.5f ? Sign(dx) * u->runPower : u->runPower * dx;
  u->Run(vx, vy, true);
}

// Unlike RunToTarget, this corrects the lane at any distance and passes false to Run; Update sets
// the facing itself afterwards.
void ArcherAi::RunToTargetCastleArcher(Unit* u, Vec2 t) {
  const float dx = t.x - u->x();
  const float vy = u->runPower * (t.y - u->y());
  const float vx = std::fabs(dx) > 0.5f ? Sign(dx) * u->runPower : u->runPower * dx;
  u->Run(vx, vy, false);
}

// Lanes are measured from the archer's assigned row, not its present y, and target types carry no
// weight.
float ArcherAi::AiDistance(Unit* t, Unit* u) {
  const float dx = t->x() - u->x();
  const float dy = t->y() - Team::GetYPositionFromRow(rowInFormation, unitsInColumn);
  return std::sqrt(dx * dx + (10 * dy) * (10 * dy));
}

// ---- The step ----

void ArcherAi::Update() {
  Team* team = unit->team;
  if (!team) return;
  Archer* a = archer();
  bool drawing = false;
  if (target && ShouldAim()) {
    const float s = Sign(target->x() - unit->x());
    isAiming = true;
    const float gap = target->x() - unit->x();
    const float vx = target->rigidbody2d ? target->rigidbody2d->velocity().x : 0.0f;
    // Lead is flight time times target speed: a gap of 7.5 takes 0.5 seconds, so a target leaving
    // at 2 is aimed at as if 8.5 away.
    const float lead = std::fabs(gap) / AIM_SPEED * vx;
    bool able = false;
    const float angle = -s * AimAngle(std::fabs(lead + gap), able, AIM_SPEED);
    a->targetAim = a->directionFacing == -1 ? -angle : angle;
    a->directionFacing = s;
    if (able && std::fabs(target->y() - unit->y()) < 1) {
      a->DrawBowGradually(1);
      drawing = true;
    } else {
      a->UnDrawBow();
    }
  } else {
    isAiming = false;
    lastNotAimingTime = Now();
    a->targetAim = 0;
    a->UnDrawBow();
  }

  UpdateTarget();

  if (CanAttack(target, unit)) {
    const bool kite = ShouldKite();
    const bool ready = a->IsAttacking(false) && a->drawPower > 0.99f && a->IsAimed();
    // A shot needs a bow drawn in this very step, nearly full power and a settled aim; kiting
    // takes precedence over releasing.
    if (drawing && ready && !kite)
      a->ReleaseAttack();
    else if (kite)
      RunToTarget(unit, GetTargetAttackSpot(target, unit), false);
    return;
  }

  if (!InAgroRange(target, unit) || (a->isCastleArcher && !a->isCastleArcherActivated)) {
    if (AtWaypoint(unit, waypoint)) {
      if (target) FaceDirection(static_cast<int>(Sign(target->x() - unit->x())));
      hasMadeItToFormationAfterSpawn = true;
    } else {
      RunToTarget(unit, waypoint, true);
    }
    return;
  }

  Vec2 spot = GetTargetAttackSpot(target, unit);
  const float d = static_cast<float>(team->direction);
  if (a->isCastleArcher) {
    RunToTargetCastleArcher(unit, spot);
    unit->FaceDirection(d);
  } else {
    const float front = WallX() + 0.1f * d;
    if (spot.x * d < front * d) spot.x = front;
    RunToTarget(unit, spot, false);
  }
  // InAgroRange has already ruled out a null target. This call goes straight to the unit, past the
  // one-second limit of Ai::FaceDirection.
  if (std::fabs(spot.x - unit->x()) < 0.2f) unit->FaceDirection(Sign(target->x() - unit->x()));
}

}  // namespace veloria
