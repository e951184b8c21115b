#include "game/levels/tutorial/TutorialArrow.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/Game.h"
#include "game/controls/ScreenPoints.h"

namespace veloria {

namespace {
float Now() { return static_cast<float>(engine::Clock::Now()); }
constexpr float RAD_TO_DEG = 57.29577951308232f;
}  // namespace

void TutorialArrow::OnStart() {
  // Hidden until a step points it somewhere.
  ClaimInstance(this);
  if (!rectTransform) rectTransform = object().GetComponent<engine::RectTransform>();
  object().SetActive(false);
}

void TutorialArrow::PointAt(engine::Vec3 target, float distance, float ttl) {
  timeToLive = ttl;
  object().SetActive(true);
  engine::Vec3 origin = originPosition;
  if (!hasOrigin) {
    Game* game = Game::instance;
    // The middle of the view, a little below the sky line where the messages stand.
    origin = ScreenToWorldPoint({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.55f});
    if (!game) origin = {};
  }
  engine::Vec2 dir{target.x - origin.x, target.y - origin.y};
  const float length = std::hypot(dir.x, dir.y);
  // A target on the origin itself still gets an arrow, pointing down at it.
  dir = length > 1e-5f ? dir * (1 / length) : engine::Vec2{0, -1};
  rotation_ = std::atan2(dir.y, dir.x) * RAD_TO_DEG;
  const float d = distance * DISTANCE_SCALE;
  position_ = {target.x - dir.x * d, target.y - dir.y * d, position_.z};
  timeOfLastPoint = Now();
  Place();
}

void TutorialArrow::Hide() { object().SetActive(false); }

bool TutorialArrow::IsShown() const { return object().activeSelf(); }

void TutorialArrow::OnPhysicsStep() {
  if (Now() - timeOfLastPoint > timeToLive) Hide();
}

// The arrow stands on the HUD: the world point goes to the screen, then to canvas units of
// the full-screen layer it sits in (anchored at that layer's lower-left corner).
void TutorialArrow::Place() {
  object().SetLocalRotation(rotation_);
  if (!rectTransform) return;
  const engine::Vec2 screen = WorldToScreenPoint(position_);
  float scale = 1;
  if (engine::Canvas* canvas = engine::UiLayout::CanvasOf(object())) {
    const engine::UiFrame root = engine::UiLayout::RootFrame(*canvas);
    if (engine::Screen::width() > 0) scale = root.rect.width / static_cast<float>(engine::Screen::width());
  }
  rectTransform->SetAnchoredPosition({screen.x * scale, screen.y * scale});
}

}  // namespace veloria
