/*
 * Flips y in both directions, since the input counts pixels from the bottom and the camera from
 * the top. The battle camera is looked up afresh on each call, and without one x and y pass
 * through unchanged.
 */
#include "game/controls/ScreenPoints.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/Game.h"

namespace veloria {

namespace {
engine::Camera* MainCamera() {
  Game* game = Game::instance;
  return game && game->camera ? game->camera->camera : nullptr;
}
}  // namespace

engine::Vec3 ScreenToWorldPoint(engine::Vec2 screen) {
  engine::Camera* camera = MainCamera();
  // With a camera on a 720 pixel high screen, an input y of 100 becomes 620 below.
  if (!camera) return {screen.x, screen.y, 0};
  // The camera counts pixels from the top.
  return camera->ScreenToWorldPoint({screen.x, static_cast<float>(engine::Screen::height()) - screen.y});
}

engine::Vec2 WorldToScreenPoint(engine::Vec3 world) {
  engine::Camera* camera = MainCamera();
  if (!camera) return world.xy();
  const engine::Vec2 p = camera->WorldToScreenPoint(world);
  return {p.x, static_cast<float>(engine::Screen::height()) - p.y};
}

}  // namespace veloria
