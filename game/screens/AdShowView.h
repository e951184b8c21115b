// The store channel's own items in the settings panel: a privacy-policy page, a more-games
// page, a log-out item and a support e-mail. Which ones show is the host's answer to a channel
// request made when the panel is built; the desktop's host answers "none", so none show.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace veloria {

class ChannelObj;

class AdShowView : public engine::Component {
 public:
  engine::SceneObject* policyButton = nullptr;
  engine::SceneObject* moreButton = nullptr;
  engine::SceneObject* resButton = nullptr;
  engine::Text* emailText = nullptr;

  void OnStart() override;
  void OnDestroy() override;
  void Show(const ChannelObj& channel);

  void OnClickPolicyButton();
  void OnClickMoreButton();
  void OnClickLogoutButton();

  // The (hidden) items, in rows centred at `y` under the top of `plate`.
  static AdShowView& Build(engine::SceneObject& plate, float y);

 private:
  // The host may answer after this view is gone (a scene change): the answer then finds it dead.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace veloria
