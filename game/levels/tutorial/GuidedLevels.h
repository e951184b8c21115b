// The campaign's guided levels (the tutorial and the two ambushes) as level classes that the
// level files can name.
#pragma once

namespace veloria {

void RegisterGuidedLevelClasses();

}  // namespace veloria
