// Connects the game's sound requests to the engine's sound manager: the battle's sound hook
// plays through SoundManager, and the manager's on-screen test looks through the scene camera.
#pragma once

namespace veloria {

// Installs the sink and the screen provider (once per program run).
void ConnectSounds();

}  // namespace veloria
