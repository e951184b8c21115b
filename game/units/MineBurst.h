// A short burst of small pieces flying out of one point: the sparks of a pick-axe striking a
// mine ("Mine Spark") and the coins of a bag emptied at the wall ("Gold Drop Off"). Pieces fly
// up and out, fall back and fade; the effect returns to its pool when they are gone.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ShapeRenderer;
}

namespace veloria {

class MineBurst : public engine::Component {
 public:
  int count = 8;
  float speed = 2.5f;      // world units per second at the start
  float gravity = 6;       // pull back down, units per second squared
  float size = 0.06f;      // radius of one piece
  float lifetime = 0.5f;   // seconds before it goes back to its pool
  engine::Color color{1.0f, 0.85f, 0.3f, 1};
  engine::ShapeRenderer* renderer = nullptr;

  void OnEnable() override;
  void OnFrame() override;

  float age = 0;

 private:
  struct Piece {
    engine::Vec2 position, velocity;
  };
  std::vector<Piece> pieces_;
  void Draw();
};

}  // namespace veloria
