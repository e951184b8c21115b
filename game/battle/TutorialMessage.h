// The tip / tutorial message box over the battle: the text it shows. The HUD draws it; the
// level sets it through ShowTutorialMessage.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace veloria {

class TutorialMessage : public engine::Component {
 public:
  std::string text;
};

}  // namespace veloria
