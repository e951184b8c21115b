// The numbers that pop out of a unit: "-90" when struck, "+30" when healed, "Block" when a guard
// holds. Each rises a little, fades and goes back to its pool.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace veloria {

class TickText : public engine::Component {
 public:
  std::string text;
  engine::Color color{1, 1, 1, 1};
  float lifetime = 1.0f;    // seconds before it returns to its pool
  float riseSpeed = 0.8f;   // world units per second
  float age = 0;

  void SetText(const std::string& t) { text = t; }
  float Alpha() const;
  void OnEnable() override { age = 0; }
  void OnFrame() override;
};

}  // namespace veloria
