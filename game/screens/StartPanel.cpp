#include "game/screens/StartPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/Services.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ScreenComponents.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

using namespace screens;

void StartPanel::Build(engine::World& world) {
  SceneObject& root = ScreenRoot(world, "StartPanel");
  root.AddComponent<StartPanel>();
  // Evening or dawn over the hills, one of them each start.
  auto& change = root.FindChild("Backdrop")->AddComponent<ChangeBG>();
  change.BGImgs = {Backdrop(), Backdrop(colors::DAWN_TOP, colors::DAWN_BOTTOM)};
  Title(root, "menu_title", -420).fontSize = 150;
  Label(Node(root, "Tagline", {0.5f, 1}, {0, -540}, {1400, 70}), fonts::HEADING, engine::TextAlign::CENTRE)
      .SetTerm("menu_tagline");
}

void StartPanel::OnStart() {
  Services::Get().AdLoad();
  Invoke(
      SECONDS,
      [this] {
        world().LoadScene(MainMenu::SCENE);
        Services::Get().AdLoadEnd();
      },
      true);
}

void Preloader::OnStart() {
  for (engine::SceneObject* o : stuffToSetInactive)
    if (o) o->SetActive(false);
  // Done with: switched off rather than removed, as removing a component from its own timer
  // would pull it out from under the running call.
  Invoke(2, [this] { SetEnabled(false); }, true);
}

}  // namespace veloria
