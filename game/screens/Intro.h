// The story before the first battle: four comic panels over the menu theme, then the battle.
// The panels wait until the music has finished loading, so picture and music start together;
// the skip button (or Escape) goes straight to the battle.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/AnimationClip.h"

namespace engine {
class ClipAnimation;
class MusicPlayer;
class SceneObject;
class World;
}  // namespace engine

namespace veloria {

class Intro : public engine::Component {
 public:
  static inline const char* SCENE = "Intro";
  static constexpr float TIME_TO_SHOW_SKIP = 5;
  engine::SceneObject* skip = nullptr;
  engine::SceneObject* introAnimation = nullptr;
  float lastTapTime = -5;

  static void Build(engine::World& world);
  void Skip();
  void OnStart() override;

 private:
  bool skipped_ = false;
};

// The animation event at the end of the comic.
class SkipIntroAtEnd : public engine::Component {
 public:
  Intro* intro = nullptr;
  void Skip() {
    if (intro) intro->Skip();
  }
};

// Starts the comic once its music track has finished loading; the comic's own event starts
// the track (PlayBackground).
class AnimationControlledMusic : public engine::Component {
 public:
  static inline const char* CLIP = "ComicSinglePanelAnimation";
  engine::MusicPlayer* backgroundAudio = nullptr;
  engine::ClipAnimation* ourAnim = nullptr;
  engine::ClipRef anim;
  bool hasPlayed = false;
  std::string track = "MenuMusic";

  void PlayBackground();
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace veloria
