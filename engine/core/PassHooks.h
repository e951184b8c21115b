// The three hooks the world calls on every live component each frame (physics step, frame, late
// frame) and which of them a component's class actually overrides: the world's passes walk only
// the components that have something to do in them.
#pragma once

#include <cstdint>

namespace engine {

class Component;

enum PassHook : uint8_t { PASS_PHYSICS_STEP, PASS_FRAME, PASS_LATE_FRAME, PASS_HOOK_COUNT };

// One bit per PassHook. A hook still inherited from Component does nothing, so skipping it
// cannot change what happens; where the compiler cannot tell, every bit is set.
uint8_t OverriddenPassHooks(Component& component);

}  // namespace engine
