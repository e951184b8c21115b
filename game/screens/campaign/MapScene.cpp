// The campaign map as the player sees it: a drawn valley with the thirteen level points, the
// trail, the flag, the read-outs of gems and points and the ways to the armory and the shop.
#include <array>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progress/CampaignData.h"
#include "game/screens/campaign/CampaignScenes.h"
#include "game/screens/campaign/TapToPlayAnyLevelOnlyShowOnce.h"
#include "game/screens/campaign/MapMenu.h"
#include "game/screens/campaign/MapTrail.h"
#include "game/screens/campaign/MenuParts.h"
#include "game/screens/campaign/PopEffect.h"

namespace veloria {

using engine::SceneObject;
using engine::Vec2;
using namespace menu;

namespace {

// Canvas pixels from the lower-left corner: point 0 is the home castle, point n is level n.
const Vec2 POINTS[13] = {{180, 230},  {390, 300},  {560, 200},  {760, 270},  {900, 420},
                         {760, 560},  {930, 700},  {1160, 640}, {1320, 500}, {1500, 380},
                         {1690, 470}, {1620, 660}, {1750, 830}};

// Draws the parchment in a 1920 by 1080 space, back to front: the gradient first, then river,
// mountains, woods and the frame on top.
engine::SpriteRef MapPicture() {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 1920, 1080};
  auto& sh = s->shapes;
  sh.Gradient({0, 0}, {1920, 1080}, {0.80f, 0.74f, 0.56f, 1}, {0.90f, 0.84f, 0.64f, 1});
  // A river, woods and mountains drawn in ink on the parchment.
  const Vec2 river[6] = {{0, 620}, {300, 560}, {520, 420}, {640, 120}, {700, 0}, {700, 0}};
  // Only the first five points are passed; the sixth entry just repeats the fifth.
  sh.Polyline(river, 5, 26, {0.45f, 0.62f, 0.80f, 0.9f});
  for (int i = 0; i < 9; ++i) {
    // Nine peaks run from x 1050 to 1770 in steps of 90, with heights repeating 930, 905, 880 so
    // the ridge looks uneven.
    const float x = 1050.0f + 90 * i, y = 930.0f - 25 * (i % 3);
    const Vec2 m[3] = {{x - 70, y - 70}, {x, y + 50}, {x + 70, y - 70}};
    sh.Polygon(m, 3, {0.55f, 0.48f, 0.40f, 1}, 3, {0.35f, 0.28f, 0.2f, 1});
  }
  // The woods in the south-east, clear of the read-outs and the level points.
  for (int i = 0; i < 12; ++i) {
    // Integer division gives the row and the remainder the column, six trees to a row. Tree 7 is
    // column 1 of row 1, at x 1300 + 95 + 40 = 1435 and y 195; the shift of 40 staggers the second
    // row.
    const float x = 1300.0f + 95 * static_cast<float>(i % 6) + 40 * static_cast<float>(i / 6);
    const float y = 110.0f + 85 * static_cast<float>(i / 6);
    sh.Circle({x, y}, 34, {0.33f, 0.50f, 0.28f, 1}, 3, {0.2f, 0.32f, 0.16f, 1});
  }
  // The temporary array lives until the call has finished, so passing its data pointer is valid
  // here.
  sh.Polyline(std::array<Vec2, 4>{Vec2{8, 8}, {1912, 8}, {1912, 1072}, {8, 1072}}.data(), 4, 10,
              {0.45f, 0.32f, 0.16f, 1}, true);
  return s;
}

engine::SpriteRef FlagPicture() {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 140};
  s->shapes.Line({20, 0}, {20, 140}, 8, {0.35f, 0.22f, 0.10f, 1});
  // The cloth is a triangle: three points are passed and the fourth entry repeats the third.
  const Vec2 cloth[4] = {{24, 136}, {96, 118}, {24, 84}, {24, 84}};
  s->shapes.Polygon(cloth, 3, {0.80f, 0.15f, 0.12f, 1}, 3, {0.45f, 0.05f, 0.04f, 1});
  return s;
}

engine::SpriteRef CastlePicture() {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  const Vec2 keep[4] = {{15, 0}, {85, 0}, {85, 70}, {15, 70}};
  s->shapes.Polygon(keep, 4, {0.62f, 0.60f, 0.56f, 1}, 4, {0.3f, 0.3f, 0.3f, 1});
  const Vec2 roof[3] = {{5, 70}, {95, 70}, {50, 100}};
  s->shapes.Polygon(roof, 3, {0.25f, 0.35f, 0.65f, 1});
  return s;
}

// Builds one counter with its icon, number and notice. The number and the notice object are handed
// back through the two reference parameters, so the caller can pass MapMenu's own fields and have
// them filled in directly.
void Readout(SceneObject& parent, const std::string& name, float x, engine::SpriteRef icon, engine::Text*& value,
             engine::SceneObject*& notice, const std::string& noticeTerm) {
  SceneObject& o = Node(parent, name, {0, 1}, {x, -30}, {260, 90}, {0, 1});
  Picture(o, Box(PANEL, PANEL_EDGE)).raycastTarget = false;
  Picture(Node(o, "Icon", {0, 0.5f}, {50, 0}, {64, 64}), std::move(icon)).raycastTarget = false;
  value = &Label(Node(o, "Value", {0, 0.5f}, {96, 0}, {150, 80}, {0, 0.5f}), 50, engine::TextAlign::LEFT);
  SceneObject& n = Node(o, "Notice", {0.5f, 0}, {0, -30}, {300, 44});
  Picture(n, Box({0.65f, 0.15f, 0.10f, 0.9f}, PANEL_EDGE, 2)).raycastTarget = false;
  // The notice text is fixed by its term here; later only the visibility of the notice changes,
  // through MapMenu::Refresh.
  Label(Stretched(n, "Text", 4), 28).SetTerm(noticeTerm);
  notice = &n;
}

}  // namespace

// Creates the objects of the map and wires them to the components that run them: MapTrail for dots
// and flag, MapMenu for the read-outs and exits, CampaignFinishedMap for the replay buttons.
void BuildMapScene(engine::World& world) {
  SceneObject& root = CanvasRoot(world, "Map", false);
  Picture(Stretched(root, "Parchment"), MapPicture()).raycastTarget = false;

  SceneObject& map = Stretched(root, "Trail");
  // This dot is a template: MapTrail copies its size, picture and parent for each dot of the
  // trail, then hides it.
  SceneObject& dot = Node(map, "Dot", {0, 0}, {0, 0}, {18, 18});
  Picture(dot, Disc({0.35f, 0.12f, 0.08f, 1}, {0.2f, 0.05f, 0.03f, 1}, 0)).raycastTarget = false;

  SceneObject& points = Stretched(root, "MapPoints");
  // The order of creation is a rule: MapTrail and CampaignFinishedMap both take a child's place in
  // this list as its level number, so an extra or reordered child would shift the levels. The
  // count must also match the 13 entries of POINTS.
  for (int i = 0; i < 13; ++i) {
    SceneObject& p = Node(points, "Point" + std::to_string(i), {0, 0}, POINTS[i], {70, 70});
    if (i == 0) {
      Picture(p, CastlePicture()).raycastTarget = false;
      // The home castle is no level and gets no number.
      continue;
    }
    Picture(p, Disc({0.95f, 0.90f, 0.75f, 1}, {0.35f, 0.22f, 0.10f, 1}, 5)).raycastTarget = false;
    engine::Text& number = Label(Stretched(p, "Number"), 34, engine::TextAlign::CENTRE, {0.25f, 0.15f, 0.08f, 1});
    number.SetText(std::to_string(i));
    number.outline = 0;
  }

  // The level buttons of a finished campaign sit on the points, under the flag.
  SceneObject& levelButtons = Stretched(root, "LevelButtons");
  // The template sits under the object that carries CampaignFinishedMap. The copies are made under
  // the same parent, so when that component switches its object off in an unfinished campaign,
  // template and buttons disappear together.
  SceneObject& prefab = Node(levelButtons, "LevelButton", {0, 0}, {0, 0}, {90, 90});
  // The fill is almost fully transparent, so the point and its number show through and only the
  // golden ring stands out.
  Picture(prefab, Disc({1, 1, 1, 0.01f}, {1, 0.85f, 0.3f, 0.9f}, 4));
  auto& finished = levelButtons.AddComponent<CampaignFinishedMap>();
  finished.buttonPrefab = &prefab;
  finished.mapPoints = &points;

  // The last argument matches the foot of the pole, which FlagPicture draws at x 20 of 100 and y
  // 0, so the pole and not the middle of the cloth marks the level.
  SceneObject& flag = Node(root, "Flag", {0, 0}, {0, 0}, {100, 140}, {0.2f, 0});
  Picture(flag, FlagPicture());
  auto& play = flag.AddComponent<engine::Button>();
  // MapTrail looks for this component on the flag and plays it on arrival.
  flag.AddComponent<PopEffect>();
  TermText(flag, "Play", {0.5f, 1}, {30, 26}, {200, 46}, "map_play", 34, GOLD_TEXT);
  finished.flag = &flag;

  auto& trail = root.AddComponent<MapTrail>();
  trail.firstDot = &dot;
  trail.mapPoints = &points;
  // The flag is both marker and play button: MapTrail moves it, hides it while new ground is drawn
  // and starts the battle when it is pressed.
  trail.playButton = &flag;
  // The listener keeps a reference to the component, so the trail has to live as long as the flag
  // can be pressed. The same holds for the menu in the listeners below.
  play.onClick.AddListener([&trail] { trail.PlayButton(); });

  // The menu has to exist before the read-outs are built, since they write into its fields.
  auto& menu = root.AddComponent<MapMenu>();
  SceneObject& bar = Stretched(root, "TopBar");
  Readout(bar, "Gems", 30, GemIcon(), menu.gemsText, menu.gemsToSpendNotification, "map_gems_notice");
  Readout(bar, "Points", 320, FamilyIcon("statue"), menu.upgradePointsText, menu.upgradePointsToSpendNotification,
          "map_points_notice");
  // The empty term leaves the label without a fixed text; MapMenu::Refresh composes level and
  // difficulty at run time.
  menu.progressText = &TermText(bar, "Progress", {0.5f, 1}, {0, -70}, {700, 70}, "", 44, GOLD_TEXT);
  MenuButton(bar, "Armory", {1, 1}, {-200, -70}, {340, 90}, "map_armory", GREEN).onClick.AddListener([&menu] {
    menu.LoadArmory();
  });
  engine::Button& shop = MenuButton(bar, "Shop", {1, 0}, {-200, 90}, {340, 90}, "map_shop", PURPLE);
  shop.onClick.AddListener([&menu] { menu.LoadShop(); });
  // The shop comes with its own scene; without it the button would lead nowhere.
  shop.object().SetActive(engine::SceneRegistry::Global().Has("Shop"));
  MenuButton(bar, "Back", {0, 0}, {190, 90}, {300, 90}, "campaign_main_menu").onClick.AddListener([&menu] {
    menu.Back();
  });
  TapToPlayAnyLevelOnlyShowOnce::Build(root);
}

}  // namespace veloria
