// The armory as the player sees it: the upgrade boxes in rows by soldier, each with its
// emblem, name and bar; the description of the box picked with the buy button; the points
// left; and the ways on.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FillClipper.h"
#include "engine/ui/Image.h"
#include "game/modes/nights/BarricadeUpgrade.h"
#include "engine/ui/KeyboardScope.h"
#include "engine/ui/Text.h"
#include "game/progress/CampaignData.h"
#include "game/screens/campaign/ArmoryFigures.h"
#include "game/screens/campaign/ArmoryMenu.h"
#include "game/screens/campaign/CampaignScenes.h"
#include "game/screens/campaign/MenuParts.h"
#include "game/screens/campaign/PopEffect.h"
#include "game/shop/NotEnoughPanel.h"

namespace veloria {

using engine::SceneObject;
using engine::Vec2;
using namespace menu;

namespace {

// One upgrade box. The key is held by address, so the table below does not depend on
// CampaignData's strings being constructed before it. `minLevel` goes on to ArmoryMenu, which
// offers the box from the level after it.
struct BoxLook {
  const std::string* key;
  const char* family;
  int minLevel;
};

// In rows: economy and statue, then the soldiers in the order they join the army.
const BoxLook BOXES[] = {
    {&CampaignData::U_MINER_BAG, "miner", 0},         {&CampaignData::U_MINER_PICKAXE, "miner", 0},
    {&CampaignData::U_STATUE_INCOME, "statue", 0},    {&CampaignData::U_STATUE_HEALTH, "statue", 0},
    {&CampaignData::U_CASTLE_ARCHER, "castle", 1},    {&CampaignData::U_FLETCHAN_ARROW, "fletchan", 1},
    {&CampaignData::U_BLADEKIN_SWORD, "bladekin", 3}, {&CampaignData::U_BLADEKIN_SPEED, "bladekin", 3},
    {&CampaignData::U_HOPLAN_HELMET, "hoplan", 4},    {&CampaignData::U_HOPLAN_SPEAR, "hoplan", 4},
    {&CampaignData::U_HOPLAN_SHIELD, "hoplan", 4},    {&CampaignData::U_HEXMAR_SUMMON, "hexmar", 6},
    {&CampaignData::U_HEXMAR_STUN, "hexmar", 6},      {&CampaignData::U_GIANT_HEALTH, "giant", 9},
};

// Builds one box and registers it with the menu: a press selects the key, UpdateUpgradeProgress
// moves the fill, and SetUpgraded swaps "Plus" for "Max".
void BuildBox(ArmoryMenu& menu, SceneObject& grid, const BoxLook& look, int index) {
  // Five boxes to a row. Index 7 is column 2, row 1, so x = 95 + 2 * 196 = 487 and y = -105 - 226
  // = -331. At 186 x 212 a box leaves gaps of 10 and 14 to its neighbours.
  const int column = index % 5, row = index / 5;
  SceneObject& o = Node(grid, *look.key, {0, 1}, {95.0f + column * 196, -105.0f - row * 226}, {186, 212});
  Picture(o, Box(BUTTON, PANEL_EDGE));
  auto& button = o.AddComponent<engine::Button>();
  auto& box = o.AddComponent<UpgradeBox>();
  Picture(Node(o, "Icon", {0.5f, 1}, {0, -60}, {90, 90}), UpgradeIcon(*look.key, look.family)).raycastTarget = false;
  engine::Text& name = Label(Node(o, "Name", {0.5f, 0}, {0, 70}, {180, 60}), 23);
  name.SetTerm(CampaignData::GetUpgradeTitle(*look.key));
  name.wrap = true;
  SceneObject& bar = Node(o, "Bar", {0.5f, 0}, {0, 26}, {156, 24});
  Picture(bar, Box({0.05f, 0.05f, 0.05f, 0.9f}, PANEL_EDGE, 2)).raycastTarget = false;
  SceneObject& fillObject = Stretched(bar, "Fill", 4);
  fillObject.SetTag("UpgradeFill");
  engine::Image& fill = Picture(fillObject, nullptr, {0.95f, 0.75f, 0.20f, 1});
  // Starts empty; ArmoryMenu sets the real amount when it starts.
  fill.SetFilled(engine::FillMethod::HORIZONTAL, engine::FillOrigin::LEFT, 0);
  fill.raycastTarget = false;
  box.fills.push_back(&fill);
  SceneObject& plus = Node(o, "Plus", {1, 1}, {-22, -22}, {36, 36});
  Label(plus, 40, engine::TextAlign::CENTRE, GOLD_TEXT).SetText("+");
  box.disableOnceUpgraded.push_back(&plus);
  SceneObject& max = Node(o, "Max", {1, 1}, {-34, -22}, {80, 40});
  Picture(max, Box({0.80f, 0.55f, 0.10f, 1}, {1, 0.95f, 0.7f, 1}, 2)).raycastTarget = false;
  Label(Stretched(max, "Text"), 24).SetTerm("armory_max");
  // SetUpgraded looks for the PopEffect on the listed object, so it belongs on `max` and not on
  // its text.
  max.AddComponent<PopEffect>().strength = 0.6f;
  max.SetActive(false);
  box.enableOnceUpgraded.push_back(&max);
  // The listener runs long after this call, so it owns a copy of the key; `menu` is the component
  // on the scene's root.
  const std::string key = *look.key;
  button.onClick.AddListener([&menu, key] { menu.SelectUpgrade(key); });
  menu.upgradeButtons.push_back({&button, key, look.minLevel});
}

// The parade ground on the left: the soldiers in two rows, the giant behind them.
const ArmoryFigureLook FIGURES[] = {
    {"Miner", "miner", false, {-8.1f, -1.0f}, 2.0f},     {"Archer", "fletchan", false, {-6.8f, -1.0f}, 2.0f},
    {"Archer", "castle", true, {-5.5f, -1.0f}, 2.0f},    {"Hoplan", "hoplan", false, {-8.1f, -3.9f}, 2.0f},
    {"Hexmar", "hexmar", false, {-6.8f, -3.9f}, 2.0f},   {"Bladekin", "bladekin", false, {-5.5f, -3.9f}, 2.0f},
    {"Giant", "giant", false, {-6.8f, 0.9f}, 1.2f},
};

// Adds the army to the menu. Each figure's `dress` keeps a pointer to its unit under
// "ArmoryUnits", so that holder has to live as long as the menu.
void BuildFigures(ArmoryMenu& menu, engine::World& world) {
  engine::SceneObject& hidden = world.CreateObject("ArmoryUnits");
  // Switched off before any unit is made under it, so that none of them starts.
  hidden.SetActive(false);
  for (const ArmoryFigureLook& look : FIGURES) {
    ArmoryMenu::Figure figure = MakeArmoryFigure(world, hidden, look);
    // A missing template or rig yields no object; that figure is left out and the others still
    // stand.
    if (figure.object) menu.figures.push_back(std::move(figure));
  }
}

// A full-screen notice, returned hidden. Callers look up "Plate" and "Text" by name to add buttons
// and reach the text, so those names must stay.
SceneObject& Notice(SceneObject& root, const std::string& name, const std::string& term) {
  SceneObject& screen = Stretched(root, name);
  Picture(screen, nullptr, DIM);
  SceneObject& plate = Node(screen, "Plate", {0.5f, 0.5f}, {0, 0}, {820, 380});
  Picture(plate, Box(PANEL, PANEL_EDGE, 4));
  TermText(plate, "Text", {0.5f, 1}, {0, -110}, {760, 160}, term, 40).wrap = true;
  // While a notice shows, the keys stay on its buttons.
  screen.AddComponent<engine::KeyboardScope>();
  screen.SetActive(false);
  return screen;
}

}  // namespace

// Creates the whole screen and hands ArmoryMenu the widgets it drives. The menu component is added
// first because the boxes and figures register with it and the button listeners refer to it.
void BuildArmoryScene(engine::World& world) {
  SceneObject& root = CanvasRoot(world, "Armory");
  auto& menu = root.AddComponent<ArmoryMenu>();
  TermText(root, "Heading", {0.5f, 1}, {0, -70}, {900, 100}, "armory_heading", 72, GOLD_TEXT);

  SceneObject& points = Node(root, "Points", {0, 1}, {30, -30}, {380, 90}, {0, 1});
  Picture(points, Box(PANEL, PANEL_EDGE)).raycastTarget = false;
  TermText(points, "Label", {0, 0.5f}, {130, 0}, {240, 80}, "armory_points", 34);
  menu.upgradePoints = &Label(Node(points, "Value", {1, 0.5f}, {-60, 0}, {100, 80}), 50, engine::TextAlign::CENTRE,
                              GOLD_TEXT);

  // On a 1920-wide canvas the grid runs from 505 to 1495, leaving the left side to the figures and
  // 23 units before the description panel, which begins at 1518.
  SceneObject& grid = Node(root, "Upgrades", {0, 1}, {505, -160}, {990, 700}, {0, 1});
  int index = 0;
  for (const BoxLook& look : BOXES) BuildBox(menu, grid, look, index++);
  // The night-survival barricade: one more box, shown only in that mode.
  static const BoxLook BARRICADE{&CampaignData::U_ENDLESS_BARRICADE, "barricade", -1};
  // The table has 14 entries, so this box gets index 14: column 4, row 2. That is the last cell,
  // as a fourth row would start at -783 in a grid 700 high.
  BuildBox(menu, grid, BARRICADE, index);
  // BuildBox has just appended the barricade's entry. The button pointer is taken before the entry
  // is dropped; the button and its listener stay, so a press still calls SelectUpgrade.
  menu.endlessRotlingsBarricadeUpgrade = menu.upgradeButtons.back().button;
  menu.upgradeButtons.pop_back();  // bought in the night store, not as a campaign upgrade
  // Upgrade and UpdateUpgradeProgress look for this component on the button's object.
  menu.endlessRotlingsBarricadeUpgrade->object().AddComponent<EndlessRotlingsBarricadeUpgrade>();

  SceneObject& desc = Node(root, "Description", {1, 1}, {-22, -160}, {380, 680}, {1, 1});
  Picture(desc, Box(PANEL, PANEL_EDGE, 4));
  engine::Text& heading = TermText(desc, "Title", {0.5f, 1}, {0, -70}, {360, 100}, "", 40, GOLD_TEXT);
  heading.wrap = true;
  menu.title = &heading;
  engine::Text& text = TermText(desc, "Text", {0.5f, 1}, {0, -300}, {350, 340}, "", 30);
  text.wrap = true;
  text.verticalAlign = engine::TextAnchor::TOP;
  menu.description = &text;
  // The buy button lives inside the description panel, so it stays out of reach until a box has
  // been picked.
  MenuButton(desc, "Buy", {0.5f, 0}, {0, 80}, {320, 100}, "armory_buy", GREEN, 44).onClick.AddListener([&menu] {
    menu.Upgrade();
  });
  menu.descPanel = &desc;

  MenuButton(root, "Back", {0, 0}, {190, 80}, {300, 90}, "campaign_back").onClick.AddListener([&menu] {
    menu.BackButton();
  });
  BuildFigures(menu, world);
  engine::Button& shop = MenuButton(root, "Shop", {1, 0}, {-870, 80}, {300, 90}, "map_shop", PURPLE);
  shop.onClick.AddListener([&menu] { menu.ShopButton(); });
  // Shown only if a "Shop" scene is registered by the time this screen is built, as the button
  // would otherwise have no scene to load.
  shop.object().SetActive(engine::SceneRegistry::Global().Has("Shop"));
  MenuButton(root, "Map", {1, 0}, {-530, 80}, {300, 90}, "armory_map", BLUE).onClick.AddListener([&menu] {
    menu.MapButton();
  });
  // Unlike Map, this asks first while points are unspent.
  MenuButton(root, "Ready", {1, 0}, {-190, 80}, {300, 90}, "armory_ready", GREEN).onClick.AddListener([&menu] {
    menu.ReadyButton();
  });

  SceneObject& left = Notice(root, "PointsLeft", "armory_points_left");
  SceneObject& leftPlate = *left.FindChild("Plate");
  MenuButton(leftPlate, "Stay", {0.5f, 0}, {-170, 70}, {300, 90}, "armory_stay", GREEN).onClick.AddListener([&left] {
    left.SetActive(false);
  });
  MenuButton(leftPlate, "Map", {0.5f, 0}, {170, 70}, {300, 90}, "armory_map", BLUE).onClick.AddListener([&menu] {
    menu.MapButton();
  });
  menu.youHavePointsLeftToSpend = &left;

  SceneObject& notEnough = Notice(root, "NotEnough", "armory_not_enough");
  // ShowNotEnough and HideNotEnough look for this component on the notice itself, not on its
  // plate.
  auto& shortage = notEnough.AddComponent<NotEnoughPanel>();
  shortage.DescText = notEnough.FindChild("Plate")->FindChild("Text")->GetComponent<engine::Text>();
  shortage.message = &TermText(*notEnough.FindChild("Plate"), "Message", {0.5f, 0}, {0, 160}, {760, 50}, "", 30);
  // Ok closes the notice through HidePanel, the same path Escape takes in ArmoryMenu.
  MenuButton(*notEnough.FindChild("Plate"), "Ok", {0.5f, 0}, {0, 70}, {300, 90}, "armory_ok", GREEN)
      .onClick.AddListener([&shortage] { shortage.HidePanel(); });
  menu.notEnoughPanel = &notEnough;
}

}  // namespace veloria
