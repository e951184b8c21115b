// A blood splash where a soldier was struck: plays its "Blood" state from a random point and
// goes back to its pool after 4 s.
#pragma once

#include "engine/core/Component.h"

namespace veloria {

class Blood : public engine::Component {
 public:
  static constexpr float LIFETIME = 4;
  void OnEnable() override;

 private:
  uint64_t timer_ = 0;
};

}  // namespace veloria
