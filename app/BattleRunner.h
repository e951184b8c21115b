// `veloria battle`: one battle headless, as fast as the machine allows, with computer
// commanders (on both sides with --autoplay); prints one line and writes a JSON report.
#pragma once

#include "app/Options.h"

namespace veloria::app {

int RunBattle(const Options& options);

}  // namespace veloria::app
