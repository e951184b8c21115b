#include "game/services/GameHooks.h"

#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"

namespace veloria {

bool GameHooks::EscapeKeyDown() { return engine::Input::BackKeyDown(); }

void GameHooks::StopAllAudio() { engine::AudioDevice::Instance().StopAll(); }

}  // namespace veloria
