// The ring that flashes around a soldier when the player takes control of it: it widens and
// fades, then goes back to its pool.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace veloria {

class SelectionRing : public engine::Component {
 public:
  float radius = 0.6f;  // at the end of the flash
  float lifetime = 0.6f;
  engine::Color color{1.0f, 0.85f, 0.2f, 1};
  float age = 0;

  float CurrentRadius() const { return radius * (0.5f + 0.5f * engine::Clamp01(age / lifetime)); }
  float Alpha() const { return 1 - engine::Clamp01(age / lifetime); }
  void OnEnable() override { age = 0; }
  void OnFrame() override;
};

}  // namespace veloria
