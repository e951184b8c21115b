#include "game/services/SoundBridge.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/battle/hooks/SoundHooks.h"

namespace veloria {
namespace {

class SoundManagerSink : public SoundHooks::Sink {
 public:
  void PlayRandomSound(const std::string& sound, engine::Vec3 position, float volumeModifier, bool onlyIfOnScreen,
                       int priority, SoundHooks::MIXER_GROUP mixerGroup) override {
    engine::SoundManager::PlayRandomSound(sound, position, volumeModifier, onlyIfOnScreen, priority,
                                          static_cast<int>(mixerGroup));
  }
};

}  // namespace

void ConnectSounds() {
  static SoundManagerSink sink;
  SoundHooks::SetSink(&sink);
  // The same provider in a window and headless: the on-screen test decides whether a sound
  // takes a voice (and a random draw), so both modes must see the same camera.
  engine::SoundManager::SetScreenProvider([] {
    engine::SoundManager::ScreenView view;
    engine::World* world = engine::World::CurrentOrNull();
    engine::Camera* camera = world ? world->FindComponent<engine::Camera>() : nullptr;
    if (camera) {
      view.cameraPosition = camera->object().position();
      view.screenWidth = camera->ScreenWidth();
    } else {
      view.screenWidth = 1e9f;
    }
    return view;
  });
}

}  // namespace veloria
