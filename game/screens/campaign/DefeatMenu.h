// The words on the defeat screen: in a tournament the winner's taunt, otherwise the level's tip
// for the next try.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace veloria {

class DefeatMenu : public engine::Component {
 public:
  engine::Text* description = nullptr;

  void OnEnable() override;
};

}  // namespace veloria
