#include "game/ai/MinerAi.h"

#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/units/Mine.h"
#include "game/units/Miner.h"

namespace veloria {

using engine::Vec2;
using engine::Vec3;

MinerAi::MinerAi(Miner* miner) : Ai(miner), miner_(miner) {}

void MinerAi::UpdateMineTarget() {
  if (currentMine && !currentMine->HasGold()) currentMine = nullptr;
  if (currentMine && miner_->CanMine(currentMine)) return;  // no search while the mine is in reach
  Game* game = Game::instance;
  if (!game) return;
  Mine* best = nullptr;
  float b = std::numeric_limits<float>::infinity();
  const Vec2 at = unit->position().xy();
  for (engine::Component* c : game->mines) {
    auto* mine = dynamic_cast<Mine*>(c);
    if (!mine || !mine->HasGold()) continue;
    const float d = (mine->object().position().xy() - at).Length();
    // A later mine wins even when up to 20 % farther: miners spread over several mines.
    if (best && !(d < 1.2f * b)) continue;
    if (mine->HasSpaceForMiner(miner_)) {
      best = mine;
      b = d;
    }
  }
  if (best && !best->MinerAlreadyHasSpot(miner_)) {
    best->ReserveSpotForMiner(miner_);
    currentMine = best;
  }
}

void MinerAi::Update() {
  Team* team = unit->team;
  if (!team) return;
  UpdateMineTarget();
  const float wallX = team->wall ? team->wall->position().x : unit->x();
  const bool farFromWall = std::fabs(unit->x() - wallX) >= 4;
  if (!miner_->IsBagFull() && (miner_->goldInBag == 0 || farFromWall)) {
    if (isAbleToMine && currentMine && team->stance != Team::GARRISON) {
      UpdateMineTarget();
      if (!currentMine) return;
      const Vec2 spot = currentMine->GetMiningSpotForMiner(miner_);
      const Vec3 p = unit->position();
      if (Vec3::Distance(p, Vec3{spot.x, spot.y, p.z}) < 0.1f) {
        miner_->MineGold(currentMine);
      } else {
        RunToTarget(unit, spot, false);
      }
    } else {
      ActAsSoldier();
    }
    return;
  }
  // A full bag, or gold carried close to home: run to the wall; the drop-off is the miner's
  // own physics-step work.
  unit->Run(unit->runPower * static_cast<float>(-team->direction), 0, true);
}

void MinerAi::ActAsSoldier() {
  UpdateTarget();
  if (CanAttack(target, unit)) {
    unit->Attack();
    unit->ReleaseAttack();
  } else if (InAgroRange(target, unit)) {
    RunToTarget(unit, GetTargetAttackSpot(target, unit), false);
  } else if (!reachedWaypoint) {
    RunToTarget(unit, waypoint, true);
    if (AtWaypoint(unit, waypoint)) reachedWaypoint = true;
  }
}

void MinerAi::RunToTarget(Unit* u, Vec2 t, bool adjustYEarly) {
  const float dx = t.x - u->x();
  // Miners keep their lane until they are close.
  const float yForce = adjustYEarly || std::fabs(dx) < 7 ? u->runPower * (t.y - u->y()) : 0;
  const float xForce = std::fabs(dx) > 0.5f ? engine::Sign(dx) * u->runPower : u->runPower * dx;
  u->Run(xForce, yForce, true);
}

}  // namespace veloria
