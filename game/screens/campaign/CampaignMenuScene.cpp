// The campaign menu as the player sees it: three slot cards with their level picture, the
// delete cross and its confirmation, and the difficulty screen of a new campaign.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardScope.h"
#include "game/progress/CampaignData.h"
#include "game/progress/SaveSlot.h"
#include "game/screens/campaign/CampaignMenu.h"
#include "game/screens/campaign/CampaignScenes.h"
#include "game/screens/campaign/MenuParts.h"

namespace veloria {

using engine::SceneObject;
using engine::Vec2;
using namespace menu;

namespace {

// A small landscape for a level: the later the level, the later in the day.
engine::SpriteRef LevelPreview(int level) {
  // t is 0 at level 1 and 1 at MAX_LEVEL, so the sky moves from (0.45, 0.65, 0.90) to (0.90, 0.40,
  // 0.45). The divisor needs MAX_LEVEL to be above 1.
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 60};
  const float t = static_cast<float>(level - 1) / (CampaignData::MAX_LEVEL - 1);
  const engine::Color sky{0.45f + 0.45f * t, 0.65f - 0.25f * t, 0.90f - 0.45f * t, 1};
  s->shapes.Gradient({0, 0}, {100, 60}, sky, {0.85f, 0.85f, 0.75f, 1});
  // The peak cycles with the level so that neighbours differ: level 3 puts it at 40, level 4 back
  // at 34.
  const Vec2 hill[5] = {{0, 0}, {0, 22}, {40, 34 + 2.0f * (level % 4)}, {100, 20}, {100, 0}};
  s->shapes.Polygon(hill, 5, {0.30f, 0.48f - 0.15f * t, 0.25f, 1});
  s->shapes.Circle({78, 46}, 6, {1, 0.95f - 0.4f * t, 0.6f - 0.3f * t, 1});
  return s;
}

void BuildSlot(SceneObject& list, int slot) {
  // The middle card sits on the list's centre: slots 0, 1 and 2 land at x = -560, 0 and 560. Cards
  // are 520 wide, which leaves gaps of 40.
  SceneObject& card = Node(list, "Slot" + std::to_string(slot), {0.5f, 0.5f}, {(slot - 1) * 560.0f, 0}, {520, 600});
  Picture(card, Box(PANEL, PANEL_EDGE, 4));
  auto& button = card.AddComponent<engine::Button>();
  SaveSlot& entry = card.AddComponent<SaveSlot>();
  // The callbacks hold a reference to this component, so it must stay at the same address for as
  // long as the card's buttons can fire.
  button.onClick.AddListener([&entry] { entry.Press(); });

  SceneObject& previews = Node(card, "Preview", {0.5f, 1}, {0, -190}, {440, 264});
  // Not a raycast target, so a click on the picture goes to the card's button instead of stopping
  // here.
  Picture(previews, Box({0.2f, 0.2f, 0.2f, 1}, PANEL_EDGE)).raycastTarget = false;
  // Under the level pictures: what an empty slot shows.
  Label(Stretched(previews, "Empty"), 120, engine::TextAlign::CENTRE, GOLD_TEXT).SetText("+");
  for (int level = 1; level <= CampaignData::MAX_LEVEL; ++level) {
    SceneObject& p = Stretched(previews, "Level" + std::to_string(level), 6);
    Picture(p, LevelPreview(level)).raycastTarget = false;
    TermText(p, "Name", {0.5f, 0}, {0, 34}, {400, 50}, "", 40).SetText(std::to_string(level));
    // Pushed in level order, so the picture of a level is at index level - 1.
    entry.levelPreviews.push_back(&p);
  }
  // Title and Finished share anchor, offset and size; showing both at once would print one over
  // the other.
  entry.titleView = &TermText(card, "Title", {0.5f, 0}, {0, 200}, {500, 60}, "", 38, GOLD_TEXT);
  entry.campaignedFinishedView = &TermText(card, "Finished", {0.5f, 0}, {0, 200}, {500, 60}, "", 38, GOLD_TEXT);
  entry.currentProgressView = &TermText(card, "Progress", {0.5f, 0}, {0, 130}, {500, 56}, "", 34);

  engine::Button& del = MenuButton(card, "Delete", {1, 1}, {-10, 10}, {70, 70}, "", RED, 40);
  // The cross is set as plain text and its button gets an empty term. This relies on MenuButton
  // making a child named "Label" that holds a Text.
  del.object().FindChild("Label")->GetComponent<engine::Text>()->SetText("X");
  del.onClick.AddListener([&entry] { entry.Delete(); });
  entry.deleteButton = &del.object();

  SceneObject& confirm = Stretched(card, "ConfirmDeletion");
  Picture(confirm, Box({0.25f, 0.06f, 0.05f, 0.95f}, PANEL_EDGE, 4));
  TermText(confirm, "Question", {0.5f, 0.5f}, {0, 90}, {480, 140}, "campaign_delete_question", 36)
      .wrap = true;
  MenuButton(confirm, "Yes", {0.5f, 0.5f}, {-115, -80}, {200, 80}, "campaign_delete_yes", RED)
      .onClick.AddListener([&entry] { entry.ConfirmDelete(); });
  MenuButton(confirm, "No", {0.5f, 0.5f}, {115, -80}, {200, 80}, "campaign_delete_no", GREEN)
      .onClick.AddListener([&entry] { entry.CancelDelete(); });
  entry.confirmDeletion = &confirm;
  // While the question shows, the keys stay on its two answers.
  confirm.AddComponent<engine::KeyboardScope>();
  // Starts hidden because CampaignMenu::OnFrame takes an active confirmation for an open question:
  // the back key would then cancel it instead of leaving the menu.
  confirm.SetActive(false);
}

}  // namespace

void BuildCampaignMenuScene(engine::World& world) {
  SceneObject& root = CanvasRoot(world, "CampaignMenu");
  auto& menu = root.AddComponent<CampaignMenu>();
  TermText(root, "Heading", {0.5f, 1}, {0, -90}, {1400, 110}, "campaign_heading", 80, GOLD_TEXT);

  SceneObject& slots = Stretched(root, "Slots");
  SceneObject& list = Node(slots, "List", {0.5f, 0.5f}, {0, 10}, {1700, 620});
  // Three slots, matching the (slot - 1) centring in BuildSlot; another count needs a new offset
  // and a wider list.
  for (int slot = 0; slot < 3; ++slot) BuildSlot(list, slot);
  engine::Button& back = MenuButton(slots, "Back", {0, 0}, {190, 90}, {300, 90}, "campaign_back");
  back.onClick.AddListener([&menu] { menu.BackButton(); });
  engine::Button& home = MenuButton(slots, "MainMenu", {1, 0}, {-230, 90}, {380, 90}, "campaign_main_menu");
  home.onClick.AddListener([&menu] { menu.BackToMainMenuButton(); });
  // OnStart, StartNewCampaignButton and BackToSlots switch this object and startNewGameScreen as a
  // pair, so whatever belongs to the slot screen has to hang under it.
  menu.pickSaveSlotsScreen = &slots;
  menu.backButton = &back.object();
  menu.backToMainMenuButton = &home.object();

  SceneObject& fresh = Stretched(root, "NewCampaign");
  menu.startNewGameScreen = &fresh;
  SceneObject& plate = Node(fresh, "Plate", {0.5f, 0.5f}, {0, -20}, {900, 640});
  Picture(plate, Box(PANEL, PANEL_EDGE, 4));
  TermText(plate, "Title", {0.5f, 1}, {0, -70}, {860, 90}, "campaign_choose_difficulty", 56, GOLD_TEXT);
  struct Choice {
    const char* name;
    const char* term;
    engine::Color color;
  };
  // The position in this array is the difficulty number handed to StartNewCampaignWithDifficulty,
  // so reordering the entries changes what each button starts.
  const Choice choices[] = {{"Normal", "Normal", GREEN}, {"Hard", "Hard", BLUE}, {"Insane", "Insane", RED}};
  for (int d = 0; d < 3; ++d) {
    // Rows are 120 apart for buttons 100 high: y = -200, -320 and -440. The callback copies d,
    // since the loop variable is gone by the time of the click.
    MenuButton(plate, choices[d].name, {0.5f, 1}, {0, -200.0f - d * 120}, {520, 100}, choices[d].term,
               choices[d].color, 48)
        .onClick.AddListener([&menu, d] { menu.StartNewCampaignWithDifficulty(d); });
  }
  // Unlike the Back of the slot screen, this one stays in the scene, unless no campaign save
  // exists: BackToSlots then leaves for the main menu.
  MenuButton(fresh, "Back", {0, 0}, {190, 90}, {300, 90}, "campaign_back").onClick.AddListener([&menu] {
    menu.BackToSlots();
  });
  // Which of the two screens shows is the menu's choice when it starts.
}

}  // namespace veloria
