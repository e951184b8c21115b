#include "game/services/GameHooks.h"

#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "game/progress/ShopData.h"

namespace veloria {

bool GameHooks::EscapeKeyDown() { return engine::Input::BackKeyDown(); }

void GameHooks::StopAllAudio() { engine::AudioDevice::Instance().StopAll(); }

int GameHooks::GenerateGems(int levelFinishTime, int difficulty) {
  return ShopData::GenerateGems(levelFinishTime, difficulty);
}

}  // namespace veloria
