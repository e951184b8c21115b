/*
 * Lays dots between neighbouring map points and reveals them up to the current level, then shows
 * the flag that starts the battle. OnStart builds all dots hidden; OnFrame reveals them through
 * RevealDots and brings out the flag when the last segment is complete. The static
 * levelDisplayedTo remembers that segment between visits, so known ground appears at once and only
 * new ground is marched. Level n needs segments 0 to n - 1, hence the repeated test of level
 * against levelDisplayedTo + 1. In a finished campaign the flag glides to the selected level
 * instead.
 */
#include "game/screens/campaign/MapTrail.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/Game.h"
#include "game/battle/hooks/Services.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/controls/UserInterface.h"
#include "game/progress/CampaignData.h"
#include "game/screens/campaign/PopEffect.h"

namespace veloria {

namespace {

// Gives canvas pixels; callers divide by PIXELS_PER_UNIT to get map units. An object without a
// RectTransform falls back to its local position.
engine::Vec2 Anchored(const engine::SceneObject& o) {
  const auto* rect = o.GetComponent<engine::RectTransform>();
  return rect ? rect->anchoredPosition() : engine::Vec2{o.localPosition().x, o.localPosition().y};
}

// Takes map units and converts them to pixels, the reverse of what readers of Anchored do. Without
// a RectTransform the object stays where it is.
void PlaceAt(engine::SceneObject& o, engine::Vec2 units) {
  if (auto* rect = o.GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition({units.x * MapTrail::PIXELS_PER_UNIT, units.y * MapTrail::PIXELS_PER_UNIT});
}

void PlaySound(const std::string& name) {
  SoundHooks::PlayRandomSound(name, SoundHooks::cameraPosition, 1, false, 1, SoundHooks::MIXER_GROUP::UI);
}

// A dot made like the template: same size and picture, under the same parent.
engine::SceneObject& CopyDot(engine::SceneObject& model) {
  engine::SceneObject& dot = model.world().CreateObject("Dot", model.parent());
  auto& rect = dot.AddComponent<engine::RectTransform>();
  if (const auto* from = model.GetComponent<engine::RectTransform>()) {
    rect.anchorMin = from->anchorMin;
    rect.anchorMax = from->anchorMax;
    rect.pivot = from->pivot;
    rect.sizeDelta = from->sizeDelta;
  }
  if (const auto* from = model.GetComponent<engine::Image>()) {
    auto& image = dot.AddComponent<engine::Image>();
    image.sprite = from->sprite;
    image.color = from->color;
    image.raycastTarget = false;
  }
  return dot;
}

// The march clip is short; replaying it keeps the drum going while ground is drawn.
constexpr double MARCH_REPEAT = 0.7;

}  // namespace

// Stretches the spacing so that a whole number of dots fits, with half a step free at both ends. A
// length of 2.1 at spacing 0.4 gives 5.25, so 5 dots with a step of 0.42, at 0.21, 0.63, 1.05,
// 1.47 and 1.89.
std::vector<float> MapTrail::DotDistances(float length, float spacing) {
  std::vector<float> out;
  const int n = engine::RoundHalfEven(length / spacing);
  // Leaves before the division by n; two points on the same spot, or very close together, simply
  // get no dots.
  if (n <= 0 || length <= 0) return out;
  const float step = length / static_cast<float>(n);
  const int count = engine::RoundHalfEven(length / step);
  for (int k = 0; k < count; ++k) out.push_back(step / 2 + step * static_cast<float>(k));
  return out;
}

void MapTrail::OnStart() {
  ClaimInstance(this);
  // The map draws the slot as stored (also when it is the first screen of the run).
  CampaignData::Load();
  campaignPoints.clear();
  if (mapPoints) {
    for (engine::SceneObject* child : mapPoints->children()) {
      engine::Vec2 p = Anchored(*child);
      campaignPoints.push_back({p.x / PIXELS_PER_UNIT, p.y / PIXELS_PER_UNIT});
    }
  }
  trail.clear();
  engine::Random& random = engine::Random::Engine();
  // Segment i joins point i to point i + 1. Adding i + 1 rather than subtracting from size() keeps
  // the unsigned comparison right for an empty list.
  for (size_t i = 0; i + 1 < campaignPoints.size(); ++i) {
    const engine::Vec2 a = campaignPoints[i], b = campaignPoints[i + 1];
    const engine::Vec2 d{b.x - a.x, b.y - a.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    std::vector<engine::SceneObject*> dots;
    for (float along : DotDistances(length)) {
      const engine::Vec2 jitter = random.InsideUnitCircle();
      const float f = along / length;
      engine::SceneObject* dot = firstDot ? &CopyDot(*firstDot) : nullptr;
      if (!dot) continue;
      PlaceAt(*dot, {a.x + d.x * f + jitter.x * RANDOMNESS, a.y + d.y * f + jitter.y * RANDOMNESS});
      // A dot's active flag doubles as its record of being revealed, so each one must start
      // hidden.
      dot->SetActive(false);
      dots.push_back(dot);
    }
    // Segments without dots are stored too, because the index in trail has to stay the segment
    // number.
    trail.push_back(std::move(dots));
  }
  if (firstDot) firstDot->SetActive(false);
  if (playButton) playButton->SetActive(false);
  // No dot yet: the first frame draws the old ground at once.
  lastDotTime = -1e9;
  if (CampaignData::isCampaignFinished) {
    marching_ = false;
    // Set by hand so that the update below, which jumps straight to the target, counts as an
    // arrival and shows the flag.
    isPlayButtonMovingInCampaignFinishedMode = true;
  } else if (CampaignData::level != levelDisplayedTo + 1) {
    marching_ = true;
  }
  UpdateFlagWhenCampaignFinished(1);
}

void MapTrail::OnFrame() {
  // Covers 30 percent of the remaining way per frame. From 1 unit away, 0.7 is left after one
  // frame and 0.49 after two; it drops under 0.01 on the thirteenth.
  UpdateFlagWhenCampaignFinished(0.3f);
  if (engine::Input::GetKeyDown("Space")) shouldSkip = true;
  // Development keys: one stray R would erase a save, so they act only in a debug run.
  if (UserInterface::debugCommandsEnabled) {
    if (engine::Input::GetKeyDown("R")) {
      CampaignData::Reset();
      levelDisplayedTo = 0;
      Services::Get().LoadLevel("Map", true, 0.5f);
      return;
    }
    if (engine::Input::GetKeyDown("N")) {
      CampaignData::NextLevel();
      // Without skipping, the new segment is drawn dot by dot.
      shouldSkip = false;
    }
    if (engine::Input::GetKeyDown("P")) {
      CampaignData::PreviousLevel();
      shouldSkip = true;
    }
  }
  // Unscaled time keeps the march and the dots going while the game clock is stopped.
  const double now = world().clock().unscaledTime();
  if (marching_ && now - lastMarchSound_ > MARCH_REPEAT) {
    PlaySound("MapMarch");
    lastMarchSound_ = now;
  }
  if (shouldSkip || CampaignData::isCampaignFinished || now - lastDotTime > rate) RevealDots();

  if (CampaignData::isCampaignFinished) {
    hasMarched = true;
    if (playButton) playButton->SetActive(true);
    return;
  }
  // The last segment is still being drawn, so the flag stays hidden.
  if (CampaignData::level != levelDisplayedTo + 1) {
    if (playButton) playButton->SetActive(false);
    return;
  }
  // Runs only when the flag goes from hidden to shown. The arrival effect is kept for visits on
  // which dots were marched; on a return to known ground the flag just appears.
  if (playButton && !playButton->activeSelf()) {
    const size_t point = static_cast<size_t>(std::clamp(CampaignData::level, 0, CampaignData::MAX_LEVEL));
    if (point < campaignPoints.size()) SetFlagPosition(campaignPoints[point]);
    playButton->SetActive(true);
    if (hasMarched) {
      FlagArrived();
      hasMarched = false;
    }
  }
}

// Earlier segments fill in one call, the last one gains a single dot per call while it is new.
// With level 3 and levelDisplayedTo 1, the first call shows segments 0 and 1 whole plus one dot of
// segment 2; later calls add one dot each.
void MapTrail::RevealDots() {
  const double now = world().clock().unscaledTime();
  const int level = CampaignData::level;
  for (int i = 0; i < level && static_cast<size_t>(i) < trail.size(); ++i) {
    const bool last = i + 1 == level;
    const bool oneAtATime = last && !shouldSkip && level != levelDisplayedTo + 1;
    bool shownAny = false;
    for (engine::SceneObject* dot : trail[static_cast<size_t>(i)]) {
      if (dot->activeSelf()) continue;
      dot->SetActive(true);
      lastDotTime = now;
      shownAny = true;
      if (oneAtATime) {
        hasMarched = true;
        break;
      }
    }
    // A segment counts as complete only on a call that finds nothing left to show, so the flag
    // follows one call after the last marched dot. The value is climbed again from 0 on such calls
    // and ends at the last full segment.
    if (!shownAny) levelDisplayedTo = i;
  }
}

void MapTrail::UpdateFlagWhenCampaignFinished(float interpolation) {
  if (!CampaignData::isCampaignFinished || !playButton || campaignPoints.empty()) return;
  const size_t point = static_cast<size_t>(std::clamp(CampaignData::finishedCampaignLevelSelected, 0,
                                                      static_cast<int>(campaignPoints.size()) - 1));
  const engine::Vec2 target = campaignPoints[point];
  const engine::Vec2 at = FlagPosition();
  const engine::Vec2 next{at.x + (target.x - at.x) * interpolation, at.y + (target.y - at.y) * interpolation};
  SetFlagPosition(next);
  const float dx = target.x - next.x, dy = target.y - next.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  // Two limits keep the arrival to one per move: beyond 0.1 units the flag counts as travelling,
  // and only within 0.01 is the arrival played and the mark cleared.
  if (distance > 0.1f) {
    isPlayButtonMovingInCampaignFinishedMode = true;
  } else if (isPlayButtonMovingInCampaignFinishedMode && distance < 0.01f) {
    playButton->SetActive(true);
    FlagArrived();
    isPlayButtonMovingInCampaignFinishedMode = false;
  }
}

void MapTrail::FlagArrived() {
  marching_ = false;
  if (auto* pop = playButton ? playButton->GetComponent<PopEffect>() : nullptr) pop->Play();
  PlaySound("MapFlag");
}

void MapTrail::SetFlagPosition(engine::Vec2 units) {
  if (playButton) PlaceAt(*playButton, units);
}

engine::Vec2 MapTrail::FlagPosition() const {
  if (!playButton) return {};
  engine::Vec2 p = Anchored(*playButton);
  return {p.x / PIXELS_PER_UNIT, p.y / PIXELS_PER_UNIT};
}

void MapTrail::PlayButton() {
  // A replay starts at level 1 at the lowest, since point 0 is the castle.
  const int level = CampaignData::isCampaignFinished
                        ? std::clamp(CampaignData::finishedCampaignLevelSelected, 1, CampaignData::MAX_LEVEL)
                        : CampaignData::level;
  // The level name, such as "Level3", is set before the scene change is requested.
  Game::levelToLoad = "Level" + std::to_string(level);
  Services::Get().LoadLevel("Game", true, 0.5f);
}

}  // namespace veloria
