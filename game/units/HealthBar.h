// The small bar over a unit's head: a filled bar in the side's colour that eases towards the
// unit's health, and the poison icon beside it. Shown only for a while after a health change.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class HealthBar : public engine::Component {
 public:
  float fillAmount = 1;  // the bar image's fill, 0..1
  engine::Color goodColor{0.30f, 0.85f, 0.30f, 1};
  engine::Color badColor{0.90f, 0.22f, 0.18f, 1};
  engine::Color color = goodColor;
  engine::SceneObject* poison = nullptr;  // the poison icon

  void OnStart() override;
  // fill <- fill + (r - fill) * l
  void SetBarAmount(float r, float l) { fillAmount = fillAmount + (r - fillAmount) * l; }
  void SetColor(engine::Color c) { color = c; }
  void ShowPoison(bool shown);
  bool IsPoisonShown() const;
  void Show();
  void Hide();
  bool IsShown() const;

  // The look: a dark frame and the fill, redrawn when the fill or colour changes.
  static constexpr float WIDTH = 1.4f;
  static constexpr float HEIGHT = 0.2f;
  void OnLateFrame() override;

 private:
  float drawnFill_ = -1;
  engine::Color drawnColor_{-1, -1, -1, -1};
};

}  // namespace veloria
