/*
 * Hangs a sun from the battle camera and lowers it in step with a clock that the owning level
 * advances. Create records the starting place, PlaceSun works out the height afresh from
 * timeElapsed, and after Destroy clears the pointer PlaceSun does nothing.
 */
#include "game/levels/ambush/Sunset.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RendererComponent.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/Game.h"

namespace veloria {

namespace {
// High in the sky, to the right of the stance buttons and clear of the item bar.
constexpr engine::Vec3 SUN_START{4.5f, 2.6f, 5};
}  // namespace

void Sunset::Create() {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return;
  sun = world->Instantiate("LevelBackgrounds/Sun");
  if (!sun) return;
  sun->SetTag("Sun");
  std::vector<engine::RendererComponent*> renderers;
  sun->GetComponentsInChildren<engine::RendererComponent>(renderers, true);
  for (engine::RendererComponent* r : renderers) r->SetSortingLayer("Stage");
  Game* game = Game::instance;
  if (game && game->camera) {
    sun->SetParent(&game->camera->object(), false);
    sun->SetLocalPosition(SUN_START);
  }
  // Read back rather than copied from SUN_START, so without a camera the sun sinks from wherever
  // it was instantiated.
  originalSunPosition = sun->localPosition();
}

void Sunset::Destroy() {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return;
  for (engine::SceneObject* o : world->FindAllWithTag("Sun")) world->DestroyImmediate(*o);
  sun = nullptr;
}

void Sunset::PlaceSun() {
  if (!sun) return;
  // A duration of zero or less counts as already set, which also avoids the division. With the
  // defaults, 72.5 of 145 seconds gives t = 0.5 and a height of 2.6 - 4.25 * 0.5 = 0.475.
  const float t = timeForSunToSet > 0 ? engine::Clamp01(timeElapsed / timeForSunToSet) : 1;
  const float y = originalSunPosition.y + (sunSetPositionY - originalSunPosition.y) * t;
  sun->SetLocalPosition({originalSunPosition.x, y, originalSunPosition.z});
}

}  // namespace veloria
