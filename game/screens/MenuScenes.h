// The menu scenes by name: the start screen, the main menu, the play menu, the credits and
// the game guide, and the loading overlay's template.
#pragma once

namespace veloria {

void RegisterMenuScenes();

}  // namespace veloria
