// Clips everything below this object to its rectangle (a scroll view's viewport): what lies
// outside is neither drawn nor hit.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
