#include "game/screens/ExitPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/battle/hooks/Services.h"
#include "game/screens/ScreenKit.h"
#include "game/services/AdShow.h"

namespace veloria {

using namespace screens;

ExitPanel& ExitPanel::Build(SceneObject& parent) {
  SceneObject& dialog = Dialog(parent, "ExitPanel", {820, 420}, "exit_title");
  SceneObject& plate = DialogPlate(dialog);
  auto& panel = dialog.AddComponent<ExitPanel>();
  MenuButton(plate, "Yes", {0.5f, 0}, {-190, 100}, {320, 96}, "exit_yes", colors::RED).onClick.AddListener([&panel] {
    panel.Quit();
  });
  engine::Button& no = MenuButton(plate, "No", {0.5f, 0}, {190, 100}, {320, 96}, "exit_no", colors::GREEN);
  no.isCancelButton = true;
  no.onClick.AddListener([&panel] { panel.HidePanel(); });
  return panel;
}

void ExitPanel::ShowPanel() {
  Services::Get().AdCom();
  object().SetActive(true);
}

void ExitPanel::HidePanel() {
  if (world().activeSceneName() == "MainMenu") Services::Get().AdHome();
  object().SetActive(false);
}

// The host decides: a channel that quits by itself does so at once, any other shows this
// panel (the desktop's host answers at once, so the panel shows straight away).
void ExitPanel::QuitGame() {
  AdShow::AdQuitFrom([this] { ShowPanel(); });
}

void ExitPanel::Quit() { Services::Get().AdQuit(); }

}  // namespace veloria
