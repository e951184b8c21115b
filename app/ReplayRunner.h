// `veloria replay FILE`: plays a recorded battle back — its seed, its level and the player's
// input frame by frame — in a window or headless, and checks the state hash at the end
// against the one recorded. A replay made by another build says so instead of drifting.
#pragma once

#include "app/Options.h"

namespace veloria::app {

int RunReplay(const Options& options);

}  // namespace veloria::app
