// A gold mine on the battlefield: a rock with a heap of gold that shrinks as miners hack it
// away. Two miners may work it at once, one from each side; it belongs to nobody. An empty
// mine is switched off but stays in the battle's list of mines.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RendererComponent;
class SceneObject;
}  // namespace engine

namespace veloria {

class Miner;

class Mine : public engine::Component {
 public:
  static constexpr int MAX_MINERS_PER_MINE = 2;
  static constexpr float MINING_OFFSET = 1;

  // ---- Fields, in declaration order ----
  int gold = 2500;
  int startingGold = 0;
  float startingScale = 1;
  engine::RendererComponent* rocksSprite = nullptr;
  engine::RendererComponent* goldSprite = nullptr;
  engine::SceneObject* goldToScale = nullptr;
  std::vector<Miner*> miners;  // in order of reservation

  void OnStart() override;

  bool HasSpaceForMiner(Miner* miner);
  bool MinerAlreadyHasSpot(const Miner* miner) const;
  bool ReserveSpotForMiner(Miner* miner);
  engine::Vec2 GetMiningSpotForMiner(const Miner* miner) const;
  void RelinquishSpotForMiner(Miner* miner);
  void UpdateMiners();
  // Takes up to `amount` gold (none for a negative amount) and returns what was taken.
  int ExtractGold(int amount);
  bool HasGold() const { return gold > 0; }
  bool HasStarted() const { return started_; }

 private:
  bool started_ = false;
};

}  // namespace veloria
