/*
 * Keeps a mine's gold and the list of miners holding a spot at it. Space checks and releases first
 * prune the list through UpdateMiners, so dead, inactive or reassigned miners free their places
 * without reporting it. The order of the list decides the side a miner works from. No spot can be
 * reserved before OnStart has run.
 */
#include "game/units/Mine.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/RendererComponent.h"
#include "game/ai/MinerAi.h"
#include "game/battle/Game.h"
#include "game/units/Miner.h"

namespace veloria {

void Mine::OnStart() {
  if (rocksSprite) rocksSprite->SetSortingLayer("Stage");
  if (goldSprite) goldSprite->SetSortingLayer("Stage");
  engine::Vec3 p = object().position();
  object().SetPosition({p.x, p.y, p.y});
  // Gold and heap scale as they stand now are the full measure for ExtractGold, so gold needs its
  // starting value before this runs.
  startingGold = gold;
  startingScale = goldToScale ? goldToScale->localScale().x : 1;
  miners.clear();
  object().SetLocalScale(object().localScale() * Game::BattlefieldScale(p.y));
  started_ = true;
}

void Mine::UpdateMiners() {
  miners.erase(std::remove_if(miners.begin(), miners.end(),
                              [this](Miner* m) {
                                if (!m || !m->object().activeInHierarchy() || !m->ai || m->IsDead()) return true;
                                // A miner driven by another kind of ai has no currentMine and
                                // loses its spot too.
                                auto* ai = dynamic_cast<MinerAi*>(m->ai.get());
                                // A miner that switched mines loses its old spot here.
                                return !ai || ai->currentMine != this;
                              }),
               miners.end());
}

bool Mine::MinerAlreadyHasSpot(const Miner* miner) const {
  return std::find(miners.begin(), miners.end(), miner) != miners.end();
}

bool Mine::HasSpaceForMiner(Miner* miner) {
  if (!started_) return false;
  UpdateMiners();
  // A holder still gets true at a full mine, so asking again does not turn it away.
  return static_cast<int>(miners.size()) < MAX_MINERS_PER_MINE || MinerAlreadyHasSpot(miner);
}

bool Mine::ReserveSpotForMiner(Miner* miner) {
  if (!HasSpaceForMiner(miner) || MinerAlreadyHasSpot(miner)) return false;
  // The miner's ai must name this mine as currentMine by the next prune, or the spot is lost
  // again.
  miners.push_back(miner);
  return true;
}

// With the mine at x = 10 and a miner facing right, the first holder stands at 9 and the other at
// 11. When the first leaves, the second moves up to index 0 and its spot changes sides.
engine::Vec2 Mine::GetMiningSpotForMiner(const Miner* miner) const {
  int index = -1;
  for (size_t i = 0; i < miners.size(); ++i)
    if (miners[i] && miner && miners[i]->id == miner->id) {
      index = static_cast<int>(i);
      break;
    }
  const engine::Vec3 p = object().position();
  const float d = miner ? static_cast<float>(miner->dir()) : 1.0f;
  // The first holder works from its own side, every other miner from the far side.
  if (index == 0) return {p.x - MINING_OFFSET * d, p.y};
  return {p.x + MINING_OFFSET * d, p.y};
}

void Mine::RelinquishSpotForMiner(Miner* miner) {
  UpdateMiners();
  miners.erase(std::remove(miners.begin(), miners.end(), miner), miners.end());
}

int Mine::ExtractGold(int amount) {
  // A bag that shrank below its contents asks for a negative amount: nothing flows back.
  const int taken = std::min(std::max(amount, 0), gold);
  gold -= taken;
  if (goldToScale && startingGold > 0) {
    // With 1250 of 2500 left the heap stands at half its starting scale.
    const float s = static_cast<float>(gold) / static_cast<float>(startingGold) * startingScale;
    goldToScale->SetLocalScale({s, s, 1});
  }
  if (gold <= 0) object().SetActive(false);
  return taken;
}

}  // namespace veloria
