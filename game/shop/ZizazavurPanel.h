// The redemption form on the shop: after a purchase that is fulfilled by hand, the player
// leaves an e-mail address to be reached at. It shows only while such a purchase waits for
// its address; a bad address is refused with a message and the form stays.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Text;
class TextField;
}  // namespace engine

namespace veloria {

class ZizazavurPanel : public engine::Component {
 public:
  engine::TextField* emailText = nullptr;
  engine::SceneObject* collectEmail = nullptr;  // the form
  engine::SceneObject* thankyou = nullptr;
  engine::Text* error = nullptr;

  // Whether a purchase waits for its address (the panel's reason to show).
  static bool IsWaiting();

  void OnStart() override;
  void Redeem();
  void Close();

  // The dialog, hidden unless a purchase waits.
  static ZizazavurPanel& Build(engine::SceneObject& root);
};

}  // namespace veloria
