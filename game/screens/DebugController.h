// The development panel (only with --debug): one button per level that starts its battle,
// the campaign's reset and next-level switches and a handful of gems.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class DebugController : public engine::Component {
 public:
  engine::SceneObject* levelContent = nullptr;  // where the level buttons go
  std::vector<std::string> levelNames;

  // The hidden panel under `parent` (the main menu builds it only with --debug).
  static DebugController& Build(engine::SceneObject& parent);

  // Starts the battle of `level`.
  void LoadLevel(const std::string& level);
  void ResetCampaign();
  void NextLevel();
  void AddGems();
  void BackToMainMenu();

  void OnStart() override;

 private:
  void MakeButtons();
};

}  // namespace veloria
