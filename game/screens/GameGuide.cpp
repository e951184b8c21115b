/*
 * Builds the game guide as a stack of full-screen pages, a rules page and one per row of the
 * soldier table, over a small world scene with a camera, a field and animated figures. OnStart and
 * PickPanel show a page by switching off everything with the panel tag and then switching one on.
 * The figures live in the world and not under the pages, so a GuideFigure on each soldier page
 * shows and hides its figure along with the page.
 */
#include "game/screens/GameGuide.h"

#include <cmath>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/Services.h"
#include "game/screens/InfoPages.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ScreenKit.h"
#include "game/units/Unit.h"

namespace veloria {

using namespace screens;

namespace {

struct Soldier {
  const char* name;      // page name and template ("Units/<name>")
  const char* key;       // guide_<key>_role / _text
  const char* nameTerm;  // the soldier's name as the HUD shows it
  const char* skin;
  const char* animation;
  // Multiplies FIGURE_SCALE: the giant stands at 2.6 * 1.45 = 3.77, the minion at 2.6 * 0.68 =
  // 1.768.
  float scale;
};

// The soldier pages are created in this order, after the rules page. Salvel and Minion wear the
// Hexmar skin, so the skin cannot be derived from the name.
const Soldier SOLDIERS[] = {
    {"Miner", "miner", "unit_MINER", "Miner", "Mine", 1.0f},
    {"Bladekin", "bladekin", "unit_BLADEKIN", "Bladekin", "Attack1", 1.0f},
    {"Archer", "archer", "unit_ARCHER", "Archer", "Fletchan-Attack", 1.0f},
    {"Hoplan", "hoplan", "unit_HOPLAN", "Hoplan", "Stand-Block", 1.0f},
    {"Hexmar", "hexmar", "unit_HEXMAR", "Hexmar", "Cast-Stun", 1.0f},
    {"Salvel", "salvel", "unit_SALVEL", "Hexmar", "Cast-Heal", 1.0f},
    {"Giant", "giant", "unit_GIANT", "Giant", "Giant-Attack", 1.45f},
    {"Minion", "minion", "unit_MINION", "Hexmar", "Run", 0.68f},
};

// Where the figures stand: the left half of the view, feet on the ground line.
constexpr float FIGURE_X = -4.4f, GROUND_Y = -3.3f, FIGURE_SCALE = 2.6f;

void BuildField(engine::World& world) {
  engine::SceneObject& cameraObject = world.CreateObject("MainCamera");
  cameraObject.SetTag("MainCamera");
  cameraObject.SetLocalPosition({0, 0, -10});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographicSize = 5;
  camera.background = colors::SKY_TOP;
  engine::SceneObject& field = world.CreateObject("Field");
  auto& shapes = field.AddComponent<engine::ShapeRenderer>();
  // Keeps the field behind the figures. Sky and ground meet at y = -1, above the ground line at
  // -3.3, so the soldier stands on the green part.
  shapes.sortingOrder = -100;
  shapes.shapes.Gradient({-12, -1}, {12, 5.5f}, colors::SKY_TOP, colors::SKY_BOTTOM);
  shapes.shapes.Gradient({-12, -6}, {12, -1}, {0.36f, 0.50f, 0.26f, 1}, {0.24f, 0.34f, 0.18f, 1});
  // A soft shadow under the soldier's feet.
  Vec2 shadow[16];
  // Sixteen points round an ellipse that reaches 1.3 to each side and 0.22 up and down; point 4, a
  // quarter turn on, is (-4.4, -3.08). The angle stops short of a full turn, so the first point is
  // not repeated.
  for (int i = 0; i < 16; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 16;
    shadow[i] = {FIGURE_X + 1.3f * std::cos(a), GROUND_Y + 0.22f * std::sin(a)};
  }
  shapes.shapes.Polygon(shadow, 16, {0, 0, 0, 0.22f});
}

// Returns null, with a log entry, when the skeleton data cannot be had; the page is then built
// without a figure. The soldiers share one skeleton and differ by skin, looping animation and
// scale.
engine::SceneObject* MakeFigure(engine::World& world, const Soldier& s) {
  std::string error;
  auto data = engine::SkeletonLibrary::Global().Get("humanoid", &error);
  if (!data) {
    engine::Log::Error("game guide: " + error);
    return nullptr;
  }
  engine::SceneObject& o = world.CreateObject(std::string("Figure") + s.name);
  o.SetLocalPosition({FIGURE_X, GROUND_Y, 0});
  o.SetLocalScale(FIGURE_SCALE * s.scale);
  auto& figure = engine::SkeletonAnimation::AddTo(o, data, engine::SkeletonLibrary::Global().FindPalette("player"));
  figure.skeleton().SetSkin(s.skin);
  figure.skeleton().SetToSetupPose();
  figure.state().SetAnimation(0, s.animation, true);
  return &o;
}

// Takes the numbers from the unit template itself, so the guide follows a change of price. A
// missing template, one without a Unit and a cost of 0 give the same line, which leaves out the
// population.
std::string CostLine(engine::World& world, const Soldier& s) {
  engine::SceneObject* prototype = world.Prototype(std::string("Units/") + s.name);
  const Unit* unit = prototype ? prototype->GetComponent<Unit>() : nullptr;
  if (!unit || unit->cost == 0) return Services::Text("guide_cost_free");
  return Services::Text("guide_cost") + ": " + std::to_string(unit->cost) + " " + Services::Text("guide_gold") +
         "    " + Services::Text("guide_population") + ": " + std::to_string(unit->population);
}

SceneObject& PagePlate(SceneObject& page, Vec2 size, Vec2 position) {
  SceneObject& plate = Panel(page, "Plate", size, position);
  return plate;
}

}  // namespace

void GameGuide::Build(engine::World& world) {
  MenuMusicTrack(world);
  BuildField(world);
  SceneObject& root = ScreenRoot(world, "GameGuide", 0, false);
  auto& guide = root.AddComponent<GameGuide>();
  Title(root, "guide_title");
  // Escape presses it (the screen kit's cancel button).
  screens::BackButton(root, [&guide] { guide.BackButton(); });
  MenuButton(root, "CreditsButton", {1, 1}, {-170, -70}, {280, 90}, "guide_credits").onClick.AddListener([&guide] {
    guide.OpenCredits();
  });

  SceneObject& pagesObject = Stretched(root, "Pages");
  // The rules of a battle first, across the whole page.
  SceneObject& intro = Stretched(pagesObject, "HowToWin");
  intro.SetTag(GameGuide::PANEL_TAG);
  guide.defaultPanel = &intro;
  SceneObject& introPlate = PagePlate(intro, {1500, 480}, {0, -20});
  Label(Node(introPlate, "Heading", {0.5f, 1}, {0, -70}, {1400, 80}), fonts::HEADING, engine::TextAlign::CENTRE,
        colors::GOLD_TEXT)
      .SetTerm("guide_intro_title");
  engine::Text& introText = Label(Node(introPlate, "Text", {0.5f, 0.5f}, {0, -40}, {1360, 300}), fonts::BODY);
  introText.wrap = true;
  introText.SetTerm("guide_intro_text");

  for (const Soldier& s : SOLDIERS) {
    SceneObject& page = Stretched(pagesObject, s.name);
    page.SetTag(GameGuide::PANEL_TAG);
    SceneObject& plate = PagePlate(page, {960, 600}, {400, -10});
    // The miner's key becomes guide_miner, which gives the terms guide_miner_role and
    // guide_miner_text.
    const std::string key = std::string("guide_") + s.key;
    Label(Node(plate, "Name", {0.5f, 1}, {0, -70}, {880, 80}), fonts::HEADING, engine::TextAlign::CENTRE,
          colors::GOLD_TEXT)
        .SetTerm(s.nameTerm);
    Label(Node(plate, "Role", {0.5f, 1}, {0, -140}, {880, 50}), fonts::BODY, engine::TextAlign::CENTRE,
          colors::MUTED_TEXT)
        .SetTerm(key + "_role");
    // Set as finished text rather than a term, since it mixes terms with numbers; it is worked out
    // once, here.
    Label(Node(plate, "Cost", {0.5f, 1}, {0, -200}, {880, 50}), fonts::BODY).SetText(CostLine(world, s));
    engine::Text& text = Label(Node(plate, "Text", {0.5f, 0}, {0, 60}, {860, 400}, {0.5f, 0}), fonts::BODY);
    text.wrap = true;
    text.verticalAlign = engine::TextAnchor::TOP;
    text.SetTerm(key + "_text");
    auto& shown = page.AddComponent<GuideFigure>();
    shown.figure = MakeFigure(world, s);
    // The id is kept beside the pointer so that LiveFigure can ask the world about the figure
    // without touching an object that may be gone.
    shown.figureId = shown.figure ? shown.figure->id() : 0;
  }
  auto& pages = pagesObject.AddComponent<InfoPages>();
  guide.pages = &pages;

  SceneObject& bar = Node(root, "PageBar", {0.5f, 0}, {0, 90}, {900, 100});
  engine::Button& previous = MenuButton(bar, "PreviousPage", {0.5f, 0.5f}, {-330, 0}, {160, 90}, "guide_prev");
  // A step past either end is ignored, so these pages do not wrap: from page 0 a step of -1 fails
  // the test and nothing changes.
  auto pick = [&guide, &pages](int step) {
    const int i = pages.currentPage + step;
    if (i >= 0 && i < pages.pageCount()) guide.PickPanel(pages.pages[static_cast<size_t>(i)]);
  };
  previous.onClick.AddListener([pick] { pick(-1); });
  engine::Button& next = MenuButton(bar, "NextPage", {0.5f, 0.5f}, {330, 0}, {160, 90}, "guide_next", colors::GREEN);
  next.onClick.AddListener([pick] { pick(1); });
  pages.leftArrow = &previous.object();
  pages.rightArrow = &next.object();
  pages.pageNumber = &Label(Node(bar, "PageNumber", {0.5f, 0.5f}, {0, 0}, {420, 80}), fonts::BODY);
}

// Build does not hide the pages, so this is where the guide comes down to one. The page line is
// set to page 0 to match defaultPanel, the first page made.
void GameGuide::OnStart() {
  for (engine::SceneObject* panel : world().FindAllWithTag(PANEL_TAG)) panel->SetActive(false);
  if (defaultPanel) defaultPanel->SetActive(true);
  if (pages) pages->SetPageActive(0);
}

// Hides the tagged panels before showing the new one, since the figures share one spot and two
// would overlap. A null panel leaves them hidden.
void GameGuide::PickPanel(engine::SceneObject* panel) {
  for (engine::SceneObject* other : world().FindAllWithTag(PANEL_TAG)) other->SetActive(false);
  Services::Get().AdCom();
  if (!panel) return;
  panel->SetActive(true);
  // The page line and the arrows follow the page shown.
  if (pages)
    for (int i = 0; i < pages->pageCount(); ++i)
      if (pages->pages[static_cast<size_t>(i)] == panel) pages->SetPageActive(i);
}

void GameGuide::BackButton() {
  Services::Get().AdHome();
  Services::Get().LoadLevel(MainMenu::SCENE, false, 0.5f);
}

void GameGuide::OpenCredits() { Services::Get().LoadLevel("Credits", true, 0.5f); }

// The figure is an object of its own: when the scene goes, it may be gone before its page.
engine::SceneObject* GuideFigure::LiveFigure() {
  if (!figure) return nullptr;
  // Once the world reports the id dead the pointer is cleared for good, so later calls end at the
  // null test above.
  if (!world().IsAlive(figureId)) figure = nullptr;
  return figure;
}

// With this and OnDisable, PickPanel needs to know nothing of figures: switching a page on or off
// reaches its figure through these hooks.
void GuideFigure::OnEnable() {
  if (engine::SceneObject* f = LiveFigure()) f->SetActive(true);
}

void GuideFigure::OnDisable() {
  if (engine::SceneObject* f = LiveFigure()) f->SetActive(false);
}

}  // namespace veloria
