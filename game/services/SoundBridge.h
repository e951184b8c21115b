// Connects the game's sound requests to the engine's sound manager: the battle's sound hook
// plays through SoundManager, and the manager's on-screen test looks through the scene camera.
#pragma once

namespace veloria {

// Installs the sink and the screen provider, and puts the mixer where the player's stored
// music and effects switches left it (once per program run, after the device is open).
void ConnectSounds();

}  // namespace veloria
