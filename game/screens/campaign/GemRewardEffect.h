// Gems and items received fly across the screen as small pictures into a landing spot while a
// counter climbs: a burst out of the middle, a slow start and a fast finish. Every time runs
// on real time, so the effect plays on the paused win screen.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace veloria {

class GemRewardEffect;
class ItemRewardEffect;

// One flying picture: its path from the burst to the landing spot.
class RewardFlight {
 public:
  static constexpr float BURST_SECONDS = 1.1f;
  static constexpr float LAND_DISTANCE = 0.5f;

  engine::Vec2 startPosition, startPositionForEase, velocity, landingPad;
  float t = 0;
  float delay = 0.4f;

  // Random start around `origin` and a random burst (canvas units).
  void Start(engine::Vec2 origin);
  // Advances by `seconds` of real time (frames longer than 1 s are skipped); true once landed.
  bool Step(float seconds);
  engine::Vec2 Position() const { return position_; }
  bool Visible() const { return delay <= 0; }
  // Progress of the second leg, kept in [0, 1] so a picture never overshoots and always lands.
  static float LandingProgress(float t, float duration);

 private:
  engine::Vec2 position_;
};

class GemRewardEffectGem : public engine::Component {
 public:
  GemRewardEffect* gemRewardEffect = nullptr;
  RewardFlight flight;

  void OnStart() override;
  void OnFrame() override;
};

class GemRewardEffect : public engine::Component {
 public:
  engine::SceneObject* gemPrefab = nullptr;
  engine::Text* gemsText = nullptr;
  int gemsAvatarsArrived = 0;
  int gemsAvatarsToCollect = 0;
  int gemsAvatarsToCreate = 0;
  int startGems = 0, endGems = 0, totalGemsBeforeEffect = 0;
  bool soundPlayed = false;
  engine::Vec2 gemsLandingPad;  // canvas units, relative to the effect
  int gemIncrementPerGem = 1;
  double lastGemCreated = 0;

  // The balance the effect watches: a change while it runs ends it at the target.
  static inline std::function<int()> gemBalance;

  static int IncrementFor(int gems);
  void Init(int start, int end);
  void OnFrame() override;
  void GemArrived();

 private:
  void Finish();
};

// The same flight for one item picture; it lands on the gem pad or on the item's shop card.
class ItemRewardEffect : public engine::Component {
 public:
  engine::SceneObject* itemsLandingPad = nullptr;
  RewardFlight flight;

  // The item's own picture, from the shop's catalogue; without it the template's chest shows.
  static inline std::function<engine::SpriteRef(const std::string& item)> itemPicture;

  void Init(const std::string& item, float delay);
  void OnFrame() override;

 private:
  bool started_ = false;
};

// Makes the effect from "Effects/GemRewardEffect" and starts it from `start` to `end` gems.
GemRewardEffect* StartGemRewardEffect(engine::World& world, int start, int end);
// Makes one flying item picture from "Effects/ItemRewardEffect".
ItemRewardEffect* StartItemRewardEffect(engine::World& world, const std::string& item, float delay);
// The two effect templates, "Effects/GemRewardEffect" and "Effects/ItemRewardEffect".
void RegisterRewardEffectTemplates();

// Where a reward lands, relative to the parent of `flyer` (canvas units); false without one.
bool LandingSpot(const engine::SceneObject& flyer, const engine::SceneObject& pad, engine::Vec2& out);

}  // namespace veloria
