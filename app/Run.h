// Runs the game with the options of the command line.
#pragma once

#include "app/Options.h"

namespace veloria::app {

int Run(const Options& options);

}  // namespace veloria::app
