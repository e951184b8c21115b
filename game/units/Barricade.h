// A barricade in the middle of the field (night survival, or a level that asks for one): a
// unit without a team that blocks everyone's way, is struck by both sides and crumbles into
// stones when it falls.
#pragma once

#include "game/ai/Ai.h"
#include "game/units/Unit.h"

namespace engine {
class RendererComponent;
}

namespace veloria {

class BarricadeAi : public Ai {
 public:
  using Ai::Ai;
  void Update() override {}
};

class Barricade : public Unit {
 public:
  engine::RendererComponent* renderer = nullptr;

  void Init(Team* team) override;
  void CreateHealthBar() override;
  void OnPhysicsStep() override {}
  bool CanBePushed() override { return false; }
  void OnFrame() override;
  void Kill(bool isHeadShot, int dir, bool isSpearHeadShot) override;

  static void RegisterClass();

 private:
  void FindParts();
};

}  // namespace veloria
