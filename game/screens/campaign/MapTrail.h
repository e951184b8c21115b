// The trail of dots on the campaign map: the way travelled so far, drawn dot by dot over new
// ground while the march sounds, and the flag at the current level that starts the battle.
// After the campaign the flag glides to the level the player picks for a replay.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class MapTrail : public engine::Component, public engine::SingleInstance<MapTrail> {
 public:
  static constexpr float SPACING = 0.4f;
  static constexpr float RANDOMNESS = 0.03f;
  // Map units are laid out on the canvas at this many canvas pixels each.
  static constexpr float PIXELS_PER_UNIT = 100;
  // The last segment known to be fully shown; survives scene changes for the whole run.
  static inline int levelDisplayedTo = -1;

  engine::SceneObject* firstDot = nullptr;
  float rate = 0.35f;
  engine::SceneObject* playButton = nullptr;
  bool shouldSkip = false;
  double lastDotTime = 0;
  engine::SceneObject* mapPoints = nullptr;
  std::vector<engine::Vec2> campaignPoints;  // map units
  std::vector<std::vector<engine::SceneObject*>> trail;
  bool hasMarched = false;
  bool isPlayButtonMovingInCampaignFinishedMode = false;

  // Distances from a segment's start at which its dots sit (map units).
  static std::vector<float> DotDistances(float length, float spacing = SPACING);

  static void Reset() { levelDisplayedTo = -1; }
  void PlayButton();

  void OnStart() override;
  void OnFrame() override;

 private:
  void RevealDots();
  void UpdateFlagWhenCampaignFinished(float interpolation);
  void FlagArrived();
  void SetFlagPosition(engine::Vec2 units);
  engine::Vec2 FlagPosition() const;
  bool marching_ = false;
  double lastMarchSound_ = -1e9;
};

}  // namespace veloria
