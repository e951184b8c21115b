/*
 * Animates rewards flying from the middle of a canvas to a landing pad. The Start functions
 * instantiate a registered template and call Init, which finds the pad and sets the target. For
 * gems, OnFrame then sends out copies of a pattern gem; each reports its landing through
 * GemArrived, and Finish writes the final number and destroys the effect. An item is a single
 * picture that moves itself. Both use RewardFlight for the path, and none of this changes the gem
 * balance, it only displays it.
 */
#include "game/screens/campaign/GemRewardEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/Templates.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/screens/campaign/MenuParts.h"

namespace veloria {

namespace {

engine::Vec2 RandomDirection() {
  const float a = engine::Random::Engine().Range(0.0f, 6.2831853f);
  return {std::cos(a), std::sin(a)};
}

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float f) { return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}; }

// Returns false and leaves out untouched when the object has no layout frame.
bool CanvasCentre(const engine::SceneObject& o, engine::Vec2& out) {
  engine::UiFrame frame;
  if (!engine::UiLayout::FrameOf(o, frame)) return false;
  out = frame.toCanvas.Apply(frame.rect.centre());
  return true;
}

void PlaceFlyer(engine::SceneObject& o, engine::Vec2 p) {
  if (auto* rect = o.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(p);
}

void PlayUi(const std::string& sound) {
  SoundHooks::PlayRandomSound(sound, SoundHooks::cameraPosition, 1, false, 1, SoundHooks::MIXER_GROUP::UI);
}

// The effect sits over the whole canvas of its landing pad, on top of what is there.
void MoveOntoCanvasOf(engine::SceneObject& effect, const engine::SceneObject& pad) {
  engine::Canvas* canvas = engine::UiLayout::CanvasOf(pad);
  if (!canvas) return;
  effect.SetParent(&canvas->object(), false);
  auto* rect = effect.GetComponent<engine::RectTransform>();
  if (!rect) rect = &effect.AddComponent<engine::RectTransform>();
  rect->Stretch();
}

}  // namespace

// Gives the pad's centre relative to the centre of the flyer's parent, ready to use as an anchored
// position for a flyer anchored in the middle. With the pad at (900, 500) and the parent at (400,
// 300) the result is (500, 200). The flyer must already be under its final parent.
bool LandingSpot(const engine::SceneObject& flyer, const engine::SceneObject& pad, engine::Vec2& out) {
  engine::Vec2 padCentre, home;
  if (!CanvasCentre(pad, padCentre)) return false;
  const engine::SceneObject* parent = flyer.parent();
  if (!parent || !CanvasCentre(*parent, home)) return false;
  out = {padCentre.x - home.x, padCentre.y - home.y};
  return true;
}

// ---- RewardFlight ----

void RewardFlight::Start(engine::Vec2 origin) {
  const engine::Vec2 offset = RandomDirection();
  startPosition = {origin.x + 4 * offset.x, origin.y + 4 * offset.y};
  // A Value() of 0.5 gives a speed of 350, and the burst then ends 175 units from the start, half
  // of one second's travel.
  const float speed = 5 * (20 + 100 * engine::Random::Engine().Value());
  const engine::Vec2 dir = RandomDirection();
  velocity = {dir.x * speed, dir.y * speed};
  startPositionForEase = {startPosition.x + velocity.x / 2, startPosition.y + velocity.y / 2};
  t = 0;
  position_ = startPosition;
}

float RewardFlight::LandingProgress(float t, float duration) {
  if (duration <= 0) return 1;
  // Starts slowly and speeds up: half the duration gives only 0.0625. Negative t is cut to 0
  // first, because the even power would turn it into progress.
  return std::clamp(std::pow(std::max(0.0f, t) / duration, 4.0f), 0.0f, 1.0f);
}

bool RewardFlight::Step(float seconds) {
  // A frame longer than a second is skipped whole, so a stall does not make the reward jump to its
  // pad.
  if (seconds > 1) return false;
  // The frame that uses up the delay does not move the flyer; the flight begins with the next
  // step.
  if (delay > 0) {
    delay -= seconds;
    return false;
  }
  t += seconds;
  if (t <= BURST_SECONDS) {
    // The small exponent makes the burst shoot out and then slow down: half the time already
    // covers about 87% of the way.
    position_ = Lerp(startPosition, startPositionForEase, std::pow(t / BURST_SECONDS, 0.2f));
  } else {
    // About 300 units per second, within limits: 360 units take 1.2 s, 900 are held to 1.5 s.
    const float duration = std::clamp(Distance(startPositionForEase, landingPad) / 300, 0.5f, 1.5f);
    position_ = Lerp(startPositionForEase, landingPad, LandingProgress(t - BURST_SECONDS, duration));
  }
  // Tested in the burst as well, so a flyer that passes close enough to the pad lands early.
  return Distance(position_, landingPad) < LAND_DISTANCE;
}

// ---- GemRewardEffectGem ----

void GemRewardEffectGem::OnStart() {
  if (gemRewardEffect) flight.landingPad = gemRewardEffect->gemsLandingPad;
  flight.Start({0, 0});
  PlaceFlyer(object(), flight.Position());
  // Hidden until the first OnFrame asks the flight whether it is visible.
  if (auto* image = object().GetComponent<engine::Image>()) image->SetEnabled(false);
}

void GemRewardEffectGem::OnFrame() {
  // Unscaled time keeps the gems flying when the game's time scale is 0.
  const bool landed = flight.Step(world().clock().unscaledDeltaTime());
  PlaceFlyer(object(), flight.Position());
  if (auto* image = object().GetComponent<engine::Image>()) image->SetEnabled(flight.Visible());
  if (!landed) return;
  SoundHooks::PlayRandomSound("GemDestroy", SoundHooks::cameraPosition, 1, false, 200, SoundHooks::MIXER_GROUP::DUCK1);
  if (gemRewardEffect) gemRewardEffect->GemArrived();
  world().Destroy(object());
}

// ---- GemRewardEffect ----

int GemRewardEffect::IncrementFor(int gems) {
  // Larger rewards make each gem worth more, to limit how many fly: 500 gems become 125 flyers of
  // 4, and 1500 become 375.
  if (gems <= 50) return 1;
  if (gems <= 400) return 2;
  if (gems <= 1500) return 4;
  if (gems <= 5000) return 6;
  return 10;
}

void GemRewardEffect::Init(int start, int end) {
  startGems = start;
  endGems = end;
  // Remembered so that OnFrame can notice a balance that changes during the effect and end it
  // early.
  totalGemsBeforeEffect = gemBalance ? gemBalance() : end;
  gemsAvatarsArrived = 0;
  if (engine::SceneObject* text = world().FindWithTag("gemsText")) gemsText = text->GetComponent<engine::Text>();
  if (engine::SceneObject* pad = world().FindWithTag("gemsLandingPad")) {
    // Moves first, since LandingSpot measures from the gem's parent, which is this effect.
    MoveOntoCanvasOf(object(), *pad);
    if (gemPrefab) LandingSpot(*gemPrefab, *pad, gemsLandingPad);
  }
  const int d = end - start;
  gemIncrementPerGem = IncrementFor(d);
  // The division drops the remainder: a gain of 405 sends 101 gems worth 4, or 404, and Finish
  // supplies the last one by writing endGems. With no gain nothing is sent, and the first OnFrame
  // finishes.
  gemsAvatarsToCreate = d > 0 ? d / gemIncrementPerGem : 0;
  gemsAvatarsToCollect = gemsAvatarsToCreate;
  PlayUi("GemsCreate");
  // Only a pattern for the copies made in OnFrame, so it is not shown itself.
  if (gemPrefab) gemPrefab->SetActive(false);
  lastGemCreated = world().clock().time();
}

void GemRewardEffect::OnFrame() {
  if (gemsAvatarsToCreate > 0 && gemPrefab && world().clock().unscaledTime() > lastGemCreated + 0.05) {
    engine::SceneObject& gem = world().CreateObject("Gem", gemPrefab->parent());
    auto& rect = gem.AddComponent<engine::RectTransform>();
    if (const auto* from = gemPrefab->GetComponent<engine::RectTransform>()) {
      rect.anchorMin = from->anchorMin;
      rect.anchorMax = from->anchorMax;
      rect.sizeDelta = from->sizeDelta;
    }
    if (const auto* from = gemPrefab->GetComponent<engine::Image>()) {
      auto& image = gem.AddComponent<engine::Image>();
      image.sprite = from->sprite;
      image.color = from->color;
      image.raycastTarget = false;
    }
    // The gem takes its landing pad from this pointer in OnStart and reports back through it.
    gem.AddComponent<GemRewardEffectGem>().gemRewardEffect = this;
    --gemsAvatarsToCreate;
    lastGemCreated = world().clock().time();
  }
  if (gemsText) gemsText->SetText(std::to_string(startGems + gemsAvatarsArrived * gemIncrementPerGem));
  const bool balanceChanged = gemBalance && gemBalance() != totalGemsBeforeEffect;
  // Waits for arrivals, not creations, so the effect outlives its last gem in flight.
  if (balanceChanged || gemsAvatarsArrived >= gemsAvatarsToCollect) Finish();
}

void GemRewardEffect::GemArrived() {
  ++gemsAvatarsArrived;
  if (!soundPlayed) {
    PlayUi("GemsDestroy");
    soundPlayed = true;
  }
}

void GemRewardEffect::Finish() {
  if (gemsText) gemsText->SetText(std::to_string(endGems));
  world().Destroy(object());
}

// Returns null when the template cannot be instantiated. Otherwise the effect destroys itself in
// Finish, so the pointer must not be kept beyond that.
GemRewardEffect* StartGemRewardEffect(engine::World& world, int start, int end) {
  engine::SceneObject* o = world.Instantiate("Effects/GemRewardEffect");
  auto* effect = o ? o->GetComponent<GemRewardEffect>() : nullptr;
  if (effect) effect->Init(start, end);
  return effect;
}

ItemRewardEffect* StartItemRewardEffect(engine::World& world, const std::string& item, float delay) {
  engine::SceneObject* o = world.Instantiate("Effects/ItemRewardEffect");
  auto* effect = o ? o->GetComponent<ItemRewardEffect>() : nullptr;
  if (effect) effect->Init(item, delay);
  return effect;
}

void RegisterRewardEffectTemplates() {
  engine::TemplateRegistry& templates = engine::TemplateRegistry::Global();
  templates.Register("Effects/GemRewardEffect", [](engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().Stretch();
    engine::SceneObject& gem = root.world().CreateObject("Gem", &root);
    // Anchored in the middle of the stretched root, the point LandingSpot measures from.
    gem.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {56, 56});
    auto& image = gem.AddComponent<engine::Image>();
    image.sprite = menu::GemIcon();
    image.raycastTarget = false;
    root.AddComponent<GemRewardEffect>().gemPrefab = &gem;
  });
  templates.Register("Effects/ItemRewardEffect", [](engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {90, 90});
    auto& image = root.AddComponent<engine::Image>();
    image.sprite = menu::FamilyIcon("chest");
    image.raycastTarget = false;
    root.AddComponent<ItemRewardEffect>();
  });
}

// ---- ItemRewardEffect ----

void ItemRewardEffect::Init(const std::string& item, float delay) {
  // Without a picture for this item the template's chest stays.
  if (itemPicture)
    if (auto* image = object().GetComponent<engine::Image>())
      if (engine::SpriteRef picture = itemPicture(item)) image->sprite = std::move(picture);
  engine::SceneObject* pad = itemsLandingPad ? itemsLandingPad : world().FindWithTag("gemsLandingPad");
  if (pad) MoveOntoCanvasOf(object(), *pad);
  // Start does not reset the delay or the landing pad, so one can be set before it and the other
  // after.
  flight.delay = delay + 0.4f;
  flight.Start({0, 0});
  if (pad) {
    // The picture flies from the middle of its canvas.
    LandingSpot(object(), *pad, flight.landingPad);
  }
  started_ = true;
}

void ItemRewardEffect::OnFrame() {
  // Until Init has run there is no target to fly to.
  if (!started_) return;
  const bool landed = flight.Step(world().clock().unscaledDeltaTime());
  if (auto* rect = object().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(flight.Position());
  if (auto* image = object().GetComponent<engine::Image>()) image->SetEnabled(flight.Visible());
  if (!landed) return;
  SoundHooks::PlayRandomSound("GemDestroy", SoundHooks::cameraPosition, 1, false, 200, SoundHooks::MIXER_GROUP::DUCK1);
  world().Destroy(object());
}

}  // namespace veloria
