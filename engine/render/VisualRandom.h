// The generator for looks only (particle spread, lightning jitter). It is kept apart from
// the engine generator so that drawing or not drawing never changes a battle's outcome.
#pragma once

#include "engine/core/Random.h"

namespace engine {

Random& VisualRandom();

}  // namespace engine
