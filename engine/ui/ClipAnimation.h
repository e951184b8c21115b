// A plain clip player without states: plays its default clip (or a named one) when told, or
// on its own when enabled, and says whether it is still playing. Intro panels, the shop's
// welcome pop-in and comic panels whose clip events start the music use it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/AnimationClip.h"

namespace engine {

class ClipAnimation : public Component {
 public:
  ClipRef clip;                 // the default clip
  std::vector<ClipRef> clips;   // others, played by name
  bool playAutomatically = true;
  bool unscaledTime = false;
  float speed = 1;

  // Plays `name` (the default clip when empty) from its start; false when there is no such clip.
  bool Play(const std::string& name = "");
  void Stop() { playing_ = nullptr; }
  bool IsPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(const std::string& name) const { return playing_ && playing_->name == name; }
  float time() const { return time_; }

  // Advances by `seconds`; the frame hook calls it.
  void Advance(float seconds);

  void OnEnable() override;
  void OnFrame() override;

 private:
  const AnimationClip* Find(const std::string& name) const;
  const AnimationClip* playing_ = nullptr;
  ClipRef hold_;  // keeps the playing clip alive
  float time_ = 0;
};

}  // namespace engine
