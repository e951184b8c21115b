// An animation event: a named moment in an animation ("Hit" at the strike, "Mine" at the
// pick's impact, "Sound" with the text "Step" at a foot plant) carrying a text and numbers.
#pragma once

#include <string>

namespace engine {

struct Event {
  std::string name;
  std::string stringValue;
  int intValue = 0;
  float floatValue = 0;
  float time = 0;  // seconds into the animation
};

}  // namespace engine
