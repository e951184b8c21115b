// The battle's camera rig: the object whose x the battle moves (Game::SetCameraPosition) and,
// on a child, the orthographic camera the scene is drawn through. While the start scroll is
// up the child pulls back to show the whole battlefield; the rules always see the play view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace veloria {

class BattleCamera : public engine::Component {
 public:
  // Half the play view's height in world units: the strip, the statues and some sky.
  static constexpr float ORTHOGRAPHIC_SIZE = 5.2f;
  // Height of the view's centre in the play view.
  static constexpr float CENTRE_Y = -0.9f;

  engine::Camera* camera = nullptr;  // on the child object
  // A close-up of the play view (a cut-scene's zoom): the half height and the view's offset
  // from the rig. A size of 0 is the ordinary play view.
  float closeUpSize = 0;
  engine::Vec2 closeUpOffset;

  // Width of the play view in world units (2 x half height x aspect).
  float PlayScreenWidth() const;
  // The overview: the whole strip from minX to maxX in view.
  void SetOverview(bool on, float minX = 0, float maxX = 0);
  bool overview() const { return overview_; }
  void OnLateFrame() override { Apply(); }
  void Apply();

 private:
  bool overview_ = false;
  float minX_ = 0, maxX_ = 0;
};

}  // namespace veloria
