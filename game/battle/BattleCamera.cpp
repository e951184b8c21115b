/*
 * Sizes and places the orthographic camera: on every late frame Apply turns the overview or
 * close-up settings into the camera's half height and its offset from the rig.
 */
#include "game/battle/BattleCamera.h"

#include <algorithm>

#include "game/battle/Game.h"

namespace veloria {

float BattleCamera::PlayScreenWidth() const {
  const float w = camera ? static_cast<float>(camera->pixelWidth()) : 1280;
  const float h = camera ? static_cast<float>(camera->pixelHeight()) : 720;
  return 2 * ORTHOGRAPHIC_SIZE * (h > 0 ? w / h : 1);
}

void BattleCamera::SetOverview(bool on, float minX, float maxX) {
  overview_ = on;
  minX_ = minX;
  maxX_ = maxX;
  Apply();
}

void BattleCamera::Apply() {
  if (!camera) return;
  engine::SceneObject& view = camera->object();
  if (!overview_) {
    camera->orthographicSize = closeUpSize > 0 ? closeUpSize : ORTHOGRAPHIC_SIZE;
    view.SetLocalPosition({closeUpOffset.x, closeUpOffset.y, view.localPosition().z});
    return;
  }
  const float w = static_cast<float>(camera->pixelWidth());
  const float h = static_cast<float>(camera->pixelHeight());
  const float aspect = h > 0 ? w / h : 1;
  // The half height that fits the strip's width, with 2 % to spare: 52 units at 16:9 need 26 /
  // 1.78 * 1.02, about 14.9.
  const float size = std::max(ORTHOGRAPHIC_SIZE, (maxX_ - minX_) / 2 / aspect * 1.02f);
  // Keep the near edge of the strip just above the bottom of the view.
  const float centreY = Game::BATTLEFIELD_BOTTOM - 0.6f + size;
  const engine::Vec3 rig = object().position();
  // Taking the rig's position off keeps the overview still wherever the rig stands.
  view.SetLocalPosition({(minX_ + maxX_) / 2 - rig.x, centreY - rig.y, view.localPosition().z});
  camera->orthographicSize = size;
}

}  // namespace veloria
