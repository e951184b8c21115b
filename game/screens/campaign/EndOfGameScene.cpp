// The end of the campaign as the player sees it: a plate of honour with the difficulty and the
// times, the gem counter the bonus flies into, and the ways to the main menu and the map.
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/screens/campaign/CampaignScenes.h"
#include "game/screens/campaign/EndOfGame.h"
#include "game/screens/campaign/MenuParts.h"

namespace veloria {

using engine::SceneObject;
using namespace menu;

void BuildEndOfGameScene(engine::World& world) {
  SceneObject& root = CanvasRoot(world, "EndOfGame");
  auto& end = root.AddComponent<EndOfGame>();
  SceneObject& plate = Node(root, "Plate", {0.5f, 0.5f}, {0, 20}, {1100, 760});
  Picture(plate, Box(PANEL, PANEL_EDGE, 5));
  TermText(plate, "Title", {0.5f, 1}, {0, -80}, {1000, 110}, "end_title", 76, GOLD_TEXT);
  TermText(plate, "Message", {0.5f, 1}, {0, -190}, {1040, 80}, "end_message", 30).wrap = true;

  // Builds one label and value line and returns the value text for EndOfGame to fill. The name
  // becomes the name of the row's object.
  auto row = [&](const char* name, float y, const char* term) -> engine::Text& {
    SceneObject& o = Node(plate, name, {0.5f, 1}, {0, y}, {900, 70});
    TermText(o, "Label", {0, 0.5f}, {250, 0}, {500, 70}, term, 40);
    return TermText(o, "Value", {1, 0.5f}, {-200, 0}, {400, 70}, "", 44, GOLD_TEXT);
  };
  end.difficlty = &row("Difficulty", -300, "end_difficulty");
  end.timeToFinish = &row("Time", -380, "end_time");
  end.totalTimeToFinish = &row("TotalTime", -460, "end_total_time");
  // Takes the whole row, so label and value hide together when the play time is not tracked. The
  // name must match the one given to row above.
  end.totalPlayTime = plate.FindChild("TotalTime");

  SceneObject& gems = Node(plate, "Gems", {0.5f, 0}, {0, 200}, {360, 90});
  Picture(gems, Box({0.05f, 0.05f, 0.05f, 0.8f}, PANEL_EDGE)).raycastTarget = false;
  SceneObject& icon = Node(gems, "Icon", {0, 0.5f}, {55, 0}, {66, 66});
  Picture(icon, GemIcon()).raycastTarget = false;
  // GemRewardEffect::Init finds its target by this tag, and the counter by "gemsText" below;
  // without them the gems have no pad to aim at and no number to raise.
  icon.SetTag("gemsLandingPad");
  engine::Text& count = Label(Node(gems, "Value", {1, 0.5f}, {-130, 0}, {230, 80}), 50, engine::TextAlign::CENTRE,
                              GOLD_TEXT);
  count.object().SetTag("gemsText");
  end.gemsCount = &count;
  // An object of its own, so that hiding it after an earlier payment leaves the counter visible.
  // The counter shows the old balance first only if EndOfGame::OnStart reads it before this
  // component pays.
  root.world().CreateObject("GemsReward", &gems).AddComponent<EndOfGameGemsReward>();

  MenuButton(plate, "MainMenu", {0.5f, 0}, {-220, 80}, {380, 96}, "campaign_main_menu", BLUE)
      .onClick.AddListener([&end] { end.BackToMainMenu(); });
  MenuButton(plate, "Map", {0.5f, 0}, {220, 80}, {380, 96}, "armory_map", GREEN).onClick.AddListener([&end] {
    end.BackToMap();
  });
}

}  // namespace veloria
