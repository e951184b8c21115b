// A tiny rig for the runtime's tests: a root, a body and a two-bone arm, with animations whose
// events and keys are easy to count.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace engine::testrig {

// "Swing" (loop candidate, 0.75 s, "Hit" at 0.38), "Chop" (0.5 s, "Hit" at 0.2), "Pair"
// (1 s, "A" at 0.1 and "B" at 0.5), "Raise" (arm1 rotates +90 over 1 s), "Lean" (body
// rotates -30, all the time), "Flash" (slot "hand" shows "fist" from 0.5 s).
const char* const RIG_JSON = R"({
  "skeleton": "testrig",
  "defaultMix": 0,
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1},
    {"name": "arm1", "parent": "body", "rotation": -90, "length": 0.5},
    {"name": "arm2", "parent": "arm1", "x": 0.5, "length": 0.4},
    {"name": "leg", "parent": "root", "x": 0.1, "rotation": -90, "length": 1}
  ],
  "slots": [
    {"name": "torso", "bone": "body", "attachment": "torso"},
    {"name": "hand", "bone": "arm2", "attachment": "hand"},
    {"name": "weapon", "bone": "arm2", "attachment": "weapon"}
  ],
  "skins": {
    "default": {
      "torso": {"torso": {"shapes": [{"line": [[0, 0], [0, 0.5]], "width": 0.1, "color": "team"}]}},
      "hand": {"hand": {"shapes": [{"circle": [0.4, 0], "radius": 0.05, "color": "skin"}]},
               "fist": {"shapes": [{"circle": [0.4, 0], "radius": 0.08, "color": "skin"}]}},
      "weapon": {"sword": {"shapes": [{"line": [[0.4, 0], [0.4, 0.6]], "width": 0.04, "color": "metal"}]},
                 "axe": {"shapes": [{"polygon": [[0.4, 0.5], [0.5, 0.6], [0.4, 0.7]], "color": "metal"}]}}
    },
    "Swordsman": {"weapon": {"weapon": {"like": "sword"}}},
    "Axeman": {"weapon": {"weapon": {"like": "axe"}}}
  },
  "animations": {
    "Swing": {"duration": 0.75, "bones": {"arm1": {"rotate": [[0, 0], [0.38, 120], [0.75, 0]]}},
              "events": [{"time": 0.38, "name": "Hit"}]},
    "Chop": {"duration": 0.5, "bones": {"arm1": {"rotate": [[0, 0], [0.2, 60], [0.5, 0]]}},
             "events": [{"time": 0.2, "name": "Hit", "string": "chop", "int": 3, "float": 0.5}]},
    "Pair": {"duration": 1, "events": [{"time": 0.1, "name": "A"}, {"time": 0.5, "name": "B"}]},
    "Raise": {"bones": {"arm1": {"rotate": [[0, 0], [1, 90]]}, "arm2": {"rotate": [[0, 0], [1, 0]]},
                        "body": {"translate": [[0, 0, 0], [1, 0, 0.2]]}, "leg": {"rotate": [[0, 0], [1, 10]]}}},
    "Lean": {"duration": 1, "bones": {"body": {"rotate": [[0, -30]]}}},
    "Flash": {"duration": 1, "slots": {"hand": {"attachment": [[0.5, "fist"]]}}}
  }
})";

std::shared_ptr<SkeletonData> Load();

}  // namespace engine::testrig
