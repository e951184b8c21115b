/*
 * Builds the battle overlay as a tree of objects under one canvas and stores pointers to its parts
 * in the Hud component, which runs them from then on. BuildHud creates the Hud and the canvas
 * first, then calls one function for each part. Click listeners hold references to the Hud or to
 * components built here, so those must live as long as the buttons do. Listeners that need the
 * Game or the UserInterface look them up at the press and test for null. Panels needed only at
 * times are built hidden and shown later.
 */
#include "game/controls/HudBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardScope.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ai/personality/PersonalityMessage.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/controls/ArcherControls.h"
#include "game/controls/Controls.h"
#include "game/controls/DesktopKeys.h"
#include "game/controls/Hud.h"
#include "game/controls/HudInventory.h"
#include "game/controls/HudUnitButton.h"
#include "game/controls/PauseMenu.h"
#include "game/controls/UserInterface.h"
#include "game/levels/tutorial/TutorialHud.h"
#include "game/progress/CampaignData.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/campaign/DefeatMenu.h"
#include "game/screens/campaign/EndScreenKeys.h"
#include "game/screens/campaign/MenuParts.h"
#include "game/screens/campaign/UnitUnlocked.h"

namespace veloria {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

// ---- Colours of the HUD ----
const Color PANEL{0.10f, 0.09f, 0.08f, 0.78f};
const Color PANEL_EDGE{0.85f, 0.68f, 0.32f, 1};
const Color GOLD_TEXT{1.0f, 0.84f, 0.30f, 1};
const Color WHITE{1, 1, 1, 1};
// Partly transparent, so the battle stays visible behind a full-screen panel.
const Color DIM{0, 0, 0, 0.55f};
const Color KEY_TEXT{0.85f, 0.85f, 0.85f, 1};
const Color BUTTON{0.28f, 0.22f, 0.15f, 0.92f};
// GREEN is used for going on (resume, continue, retry after a defeat) and RED for quitting.
// Together with BLUE they also tell the three stances apart.
const Color GREEN{0.25f, 0.52f, 0.22f, 0.95f};
const Color RED{0.70f, 0.18f, 0.14f, 0.95f};
const Color BLUE{0.20f, 0.36f, 0.62f, 0.95f};

// ---- Sprites made in code ----

using screens::Box;
using screens::Disc;

// The icons are laid out in a box of 100 by 100, whatever size they are shown at. Shapes added
// later lie over earlier ones, so the pale inner disc has to follow the large one.
engine::SpriteRef CoinIcon() {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  s->shapes.Circle({50, 50}, 44, {0.95f, 0.75f, 0.20f, 1}, 6, {0.60f, 0.42f, 0.08f, 1});
  s->shapes.Circle({50, 50}, 24, {1.0f, 0.88f, 0.45f, 1});
  return s;
}

// The y axis points up: the head is centred at 72, above a body that runs from 8 to 50.
engine::SpriteRef PeopleIcon() {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  const Color c{0.85f, 0.85f, 0.90f, 1};
  s->shapes.Circle({50, 72}, 18, c);
  const Vec2 body[4] = {{20, 8}, {80, 8}, {68, 50}, {32, 50}};
  s->shapes.Polygon(body, 4, c);
  return s;
}

// The disc comes first so that the two white strokes lie on it.
engine::SpriteRef CrossIcon() {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  s->shapes.Circle({50, 50}, 46, RED, 4, {1, 1, 1, 1});
  s->shapes.Line({30, 30}, {70, 70}, 12, WHITE);
  s->shapes.Line({30, 70}, {70, 30}, 12, WHITE);
  return s;
}

// A small emblem per soldier type for its build button.
engine::SpriteRef UnitIcon(Unit::Type type) {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  const Color steel{0.80f, 0.82f, 0.86f, 1}, wood{0.55f, 0.36f, 0.18f, 1}, gold{0.95f, 0.78f, 0.25f, 1};
  switch (type) {
    // The braces are required: a case label may not jump past the initialisation of the array
    // declared here. The archer and Hexmar cases have them for the same reason.
    case Unit::MINER: {
      s->shapes.Line({30, 15}, {70, 85}, 8, wood);
      const Vec2 head[3] = {{40, 88}, {95, 70}, {62, 72}};
      s->shapes.Polygon(head, 3, steel);
      s->shapes.Circle({25, 25}, 13, gold);
      break;
    }
    case Unit::BLADEKIN:
      s->shapes.Line({50, 10}, {50, 90}, 10, steel);
      s->shapes.Line({30, 30}, {70, 30}, 8, wood);
      break;
    case Unit::ARCHER: {
      const Vec2 bow[5] = {{35, 10}, {55, 30}, {60, 50}, {55, 70}, {35, 90}};
      s->shapes.Polyline(bow, 5, 7, wood);
      // The string joins the two end points of the bow, (35, 10) and (35, 90); move them together.
      s->shapes.Line({35, 10}, {35, 90}, 2, WHITE);
      s->shapes.Line({20, 50}, {88, 50}, 4, steel);
      break;
    }
    case Unit::HOPLAN:
      s->shapes.Line({20, 15}, {85, 85}, 6, wood);
      s->shapes.Circle({42, 45}, 26, {0.75f, 0.20f, 0.15f, 1}, 5, gold);
      break;
    case Unit::HEXMAR: {
      const Vec2 hat[3] = {{20, 35}, {80, 35}, {52, 95}};
      s->shapes.Polygon(hat, 3, {0.35f, 0.25f, 0.65f, 1});
      s->shapes.Circle({50, 20}, 12, {0.55f, 0.85f, 1.0f, 1});
      break;
    }
    // Among the build buttons' types only the giant has no case of its own, so this is its emblem.
    default:
      s->shapes.Circle({50, 55}, 38, {0.55f, 0.45f, 0.35f, 1}, 5, wood);
      s->shapes.Line({30, 20}, {70, 20}, 14, wood);
      break;
  }
  return s;
}

// ---- Object helpers ----

using screens::Node;
using screens::Picture;
using screens::Stretched;

// Adds this file's defaults, centred and white. The call inside must stay qualified, or it would
// call itself.
engine::Text& Label(SceneObject& o, float size, engine::TextAlign align = engine::TextAlign::CENTRE,
                    Color color = WHITE) {
  return screens::Label(o, size, align, color);
}

// For text that is looked up by its term. Literal text, such as numbers and key names, goes
// through SetText instead.
engine::Text& TermLabel(SceneObject& parent, const std::string& name, const std::string& term, float size) {
  engine::Text& t = Label(Stretched(parent, name), size);
  t.SetTerm(term);
  return t;
}

// The shortcut shown in a button's corner.
void KeyHint(SceneObject& button, const char* key) {
  // Writes the key's name and nothing more; it does not bind the key. Anchor and pivot are both
  // the top right corner, so the negative offsets move the text into the button.
  SceneObject& o = Node(button, "Key", {1, 1}, {-6, -4}, {60, 34}, {1, 1});
  engine::Text& t = Label(o, 24, engine::TextAlign::RIGHT, KEY_TEXT);
  t.SetText(key);
}

// The button comes back without an action; the caller adds the listener.
engine::Button& MenuButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                           const std::string& term, Color color, float fontSize = 36) {
  SceneObject& o = Node(parent, name, anchor, position, size);
  Picture(o, Box(color, PANEL_EDGE));
  auto& button = o.AddComponent<engine::Button>();
  TermLabel(o, "Label", term, fontSize);
  return button;
}

// A screen that covers the battle: a dim layer, a framed plate, its title.
SceneObject& Screen(SceneObject& root, const std::string& name, Vec2 plateSize, const std::string& titleTerm,
                    engine::Text** title = nullptr) {
  // Callers fetch the plate again with FindChild("Plate"), so that name must not change.
  SceneObject& screen = Stretched(root, name);
  Picture(screen, nullptr, DIM);
  // While it shows, the arrows, Tab and Enter walk its buttons (the HUD's own keys are off).
  screen.AddComponent<engine::KeyboardScope>();
  SceneObject& plate = Node(screen, "Plate", {0.5f, 0.5f}, {0, 0}, plateSize);
  Picture(plate, Box(PANEL, PANEL_EDGE, 4));
  // The title keeps 20 units free on each side: a plate 640 wide gives it 600.
  SceneObject& titleObject = Node(plate, "Title", {0.5f, 1}, {0, -70}, {plateSize.x - 40, 90});
  engine::Text& t = Label(titleObject, 60, engine::TextAlign::CENTRE, GOLD_TEXT);
  t.SetTerm(titleTerm);
  // Only handed out on request; the win screen uses it to fill Hud::winTitle.
  if (title) *title = &t;
  // Built hidden, so that nothing covers the battle until Hud::SetPanelShown or another caller
  // activates it.
  screen.SetActive(false);
  return screen;
}

// ---- Parts of the HUD ----

void BuildTopBar(Hud& hud, SceneObject& root) {
  SceneObject& bar = Stretched(root, "TopBar");
  // `value` and `holder` are references to the Hud's own pointers, so one call both builds a
  // read-out and fills in its two fields.
  auto readout = [&](const std::string& name, float x, engine::SpriteRef icon, engine::Text*& value,
                     engine::SceneObject*& holder) {
    SceneObject& o = Node(bar, name, {0, 1}, {x, -24}, {240, 76}, {0, 1});
    Picture(o, Box(PANEL, PANEL_EDGE));
    // Pictures that are only there to be seen are taken out of hit testing, so a tap on them can
    // reach what lies behind. The same is done for icons, frames and fills further down.
    o.GetComponent<engine::Image>()->raycastTarget = false;
    SceneObject& iconObject = Node(o, "Icon", {0, 0.5f}, {40, 0}, {54, 54});
    Picture(iconObject, std::move(icon)).raycastTarget = false;
    SceneObject& v = Node(o, "Value", {0, 0.5f}, {80, 0}, {150, 70}, {0, 0.5f});
    value = &Label(v, 44, engine::TextAlign::LEFT, WHITE);
    holder = &o;
  };
  readout("Gold", 24, CoinIcon(), hud.gold, hud.goldReadout);
  // Gold covers 24 to 264 and population 280 to 520, a gap of 16. Hud::FitRows uses the right edge
  // of this read-out as the left limit of the stances.
  readout("Population", 280, PeopleIcon(), hud.population, hud.populationReadout);

  SceneObject& speed = Node(bar, "Speed", {1, 1}, {-24, -24}, {150, 76}, {1, 1});
  Picture(speed, Box(BUTTON, PANEL_EDGE));
  hud.speedButton = &speed.AddComponent<engine::Button>();
  SceneObject& speedValue = Node(speed, "Value", {0.5f, 0.5f}, {-12, 0}, {110, 70});
  hud.speedText = &Label(speedValue, 42);
  // Stands until Hud::OnFrame first writes the clock's speed.
  hud.speedText->SetText("1\xC3\x97");
  KeyHint(speed, DesktopKeys::SPEED);
  hud.speedButton->onClick.AddListener([&hud] { hud.CycleSpeed(); });

  // The offset of 190 is the speed button's margin of 24, its width of 150 and a gap of 16. The
  // left edge of this button is the right limit of the stances in Hud::FitRows.
  SceneObject& pause = Node(bar, "Pause", {1, 1}, {-190, -24}, {76, 76}, {1, 1});
  Picture(pause, Box(BUTTON, PANEL_EDGE));
  hud.pauseButton = &pause.AddComponent<engine::Button>();
  SceneObject& bars = Node(pause, "Icon", {0.5f, 0.5f}, {0, 0}, {40, 44});
  auto icon = std::make_shared<engine::Sprite>();
  icon->bounds = {0, 0, 100, 100};
  const Vec2 left[4] = {{10, 0}, {38, 0}, {38, 100}, {10, 100}};
  const Vec2 right[4] = {{62, 0}, {90, 0}, {90, 100}, {62, 100}};
  icon->shapes.Polygon(left, 4, WHITE);
  icon->shapes.Polygon(right, 4, WHITE);
  Picture(bars, icon).raycastTarget = false;
  hud.pauseButton->onClick.AddListener([&hud] { hud.RequestPause(); });
  hud.restartButton = nullptr;
}

void BuildStances(Hud& hud, SceneObject& root) {
  // Hud::FitRows takes this width of 600 as the drawn width of the row. The toggles are 190 wide
  // and centred at -200, 0 and 200, so they reach from -295 to 295 and just fit; a wider set needs
  // a wider row.
  SceneObject& row = Node(root, "Stances", {0.5f, 1}, {0, -24}, {600, 76}, {0.5f, 1});
  hud.stancesRow = &row;
  // The group ties the three toggles together, so that choosing one stance releases the one
  // before.
  auto& group = row.AddComponent<engine::ToggleGroup>();
  struct Stance {
    const char* name;
    const char* term;
    const char* key;
    float x;
    Color color;
    engine::Toggle** field;
    void (Hud::*action)(bool);
  };
  // Each entry carries the address of the Hud field to fill and the method to call, so the loop
  // can build all three stances alike.
  const Stance stances[] = {
      {"Garrison", "hud_garrison", DesktopKeys::GARRISON, -200, BLUE, &hud.garrisonButton, &Hud::Garrison},
      {"Defend", "hud_defend", DesktopKeys::DEFEND, 0, GREEN, &hud.defendButton, &Hud::Defend},
      {"Attack", "hud_attack", DesktopKeys::ATTACK, 200, RED, &hud.attackButton, &Hud::Attack},
  };
  for (const Stance& s : stances) {
    SceneObject& o = Node(row, s.name, {0.5f, 0.5f}, {s.x, 0}, {190, 76});
    Picture(o, Box(BUTTON, PANEL_EDGE));
    SceneObject& on = Stretched(o, "On", 4);
    Picture(on, Box(s.color, {1, 0.95f, 0.7f, 1}, 5)).raycastTarget = false;
    TermLabel(o, "Label", s.term, 34);
    KeyHint(o, s.key);
    auto& toggle = o.AddComponent<engine::Toggle>();
    // The coloured plate is the toggle's checkmark, so it shows only while the stance is on.
    toggle.checkmark = &on;
    toggle.SetGroup(&group);
    *s.field = &toggle;
    // The table is local and gone when this function returns, so the listener keeps its own copy
    // of the method pointer and must not refer to `s`.
    auto action = s.action;
    toggle.onValueChanged.AddListener([&hud, action](bool v) { (hud.*action)(v); });
  }
  // The army starts the battle in defence.
  hud.defendButton->SetIsOnWithoutNotify(true);
}

void BuildBuildButtons(Hud& hud, SceneObject& root) {
  // In the sky under the stances: the battlefield strip below stays clear for the soldiers.
  const float width = Hud::BUILD_BUTTON_WIDTH, gap = Hud::BUILD_BUTTON_GAP;
  // 6 * 140 + 5 * 10 = 890. Hud::UpdateHudForLockedUnits works out the same width to centre the
  // shown buttons, so the two formulas must agree.
  const float total = Hud::BUILD_BUTTON_COUNT * width + (Hud::BUILD_BUTTON_COUNT - 1) * gap;
  SceneObject& row = Node(root, "BuildButtons", {0.5f, 1}, {0, -116}, {total, 180}, {0.5f, 1});
  hud.buildButtonsRow = &row;
  for (int i = 0; i < Hud::BUILD_BUTTON_COUNT; ++i) {
    const Unit::Type type = Hud::BUILD_TYPES[static_cast<size_t>(i)];
    // These names, like the shortcuts in DesktopKeys::BUILD, go by position and must keep the
    // order of Hud::BUILD_TYPES.
    const std::string name = i == 0   ? "Miner"
                             : i == 1 ? "Bladekin"
                             : i == 2 ? "Archer"
                             : i == 3 ? "Hoplan"
                             : i == 4 ? "Hexmar"
                                      : "Giant";
    // The pivot is the middle of the bottom edge, hence the half width: the first button is
    // centred at 70, the second at 220, the last at 820. Hud::UpdateHudForLockedUnits later moves
    // the shown ones together.
    SceneObject& o = Node(row, name, {0, 0}, {i * (width + gap) + width / 2, 0}, {width, 180}, {0.5f, 0});
    Picture(o, Box(BUTTON, PANEL_EDGE));
    auto& button = o.AddComponent<engine::Button>();
    hud.unitBuildButtons[static_cast<size_t>(i)] = &button;
    SceneObject& icon = Node(o, "Icon", {0.5f, 1}, {0, -56}, {76, 76});
    Picture(icon, UnitIcon(type)).raycastTarget = false;
    SceneObject& label = Node(o, "Name", {0.5f, 0}, {0, 62}, {width - 8, 34});
    Label(label, 26).SetTerm(std::string("unit_") + Unit::TypeName(type));
    SceneObject& costObject = Node(o, "Cost", {0.5f, 0}, {0, 26}, {width - 8, 40});
    auto& costText = Label(costObject, 34, engine::TextAlign::CENTRE, GOLD_TEXT);
    KeyHint(o, DesktopKeys::BUILD[static_cast<size_t>(i)]);
    // The build timer darkens the part of the button still to be built.
    SceneObject& timerObject = Stretched(o, "BuildTimer", 3);
    auto& timer = Picture(timerObject, nullptr, {0, 0, 0, 0.55f});
    // Filled from the bottom and starting full, so lowering the amount uncovers the button from
    // the top down.
    timer.SetFilled(engine::FillMethod::VERTICAL, engine::FillOrigin::BOTTOM, 1);
    timer.raycastTarget = false;
    timerObject.SetActive(false);
    SceneObject& countObject = Node(o, "QueueCount", {0.5f, 0.5f}, {0, 10}, {120, 80});
    auto& count = Label(countObject, 64, engine::TextAlign::CENTRE, WHITE);
    count.outline = 4;
    countObject.SetActive(false);
    // Anchor and pivot are the top left corner, so the offset makes the cross stick out by 6 units
    // to the left and above the button.
    SceneObject& cancelObject = Node(o, "Cancel", {0, 1}, {-6, 6}, {54, 54}, {0, 1});
    Picture(cancelObject, CrossIcon());
    auto& cancel = cancelObject.AddComponent<engine::Button>();
    cancelObject.SetActive(false);

    // It has to sit on the same object as the engine::Button, because Hud::UpdateHudForLockedUnits
    // finds it there through GetComponent.
    auto& queue = o.AddComponent<HudUnitButton>();
    queue.unitType = type;
    queue.buildTimer = &timer;
    queue.queueCount = &count;
    queue.cancelButton = &cancel;
    queue.cost = &costText;
    cancel.onClick.AddListener([&queue] { queue.CancelButton(); });
    // `type` is copied because it is local to one pass of the loop, while the Hud outlives it and
    // can be held by reference.
    button.onClick.AddListener([&hud, type] { hud.Build(type); });
  }
}

// One direct-control panel: the joystick in the lower left, the two buttons in the lower right.
template <class T>
T& BuildControls(SceneObject& root, const std::string& name, const std::string& primaryTerm,
                 const std::string& secondaryTerm, bool cooldowns) {
  // T needs the fields filled in below: joystick, the two buttons and the two cooldown images.
  // Controls and ArcherControls are the types used.
  SceneObject& panel = Stretched(root, name);
  auto& controls = panel.AddComponent<T>();
  SceneObject& base = Node(panel, "Joystick", {0, 0}, {250, 250}, {260, 260});
  Picture(base, Disc({0, 0, 0, 0.35f}, {1, 1, 1, 0.6f}, 4)).raycastTarget = false;
  SceneObject& knob = Node(base, "Knob", {0.5f, 0.5f}, {0, 0}, {120, 120});
  Picture(knob, Disc({0.9f, 0.9f, 0.9f, 0.85f}, {0.3f, 0.3f, 0.3f, 1}, 4)).raycastTarget = false;
  // The knob is handed over and not the base, as it is the part that moves within the ring.
  controls.joystick = &knob;
  auto button = [&](const std::string& buttonName, Vec2 position, float size, const std::string& term, Color color,
                    engine::Image** cooldown, bool interactive) -> engine::Button* {
    SceneObject& o = Node(panel, buttonName, {1, 0}, position, {size, size});
    Picture(o, Disc(color, {1, 1, 1, 0.9f}, 5));
    // A part that is not interactive gets no Button and leaves hit testing, and the function
    // returns null for it.
    auto* b = interactive ? &o.AddComponent<engine::Button>() : nullptr;
    if (!interactive) o.GetComponent<engine::Image>()->raycastTarget = false;
    TermLabel(o, "Label", term, 34);
    // The overlay needs both a panel with cooldowns and a field to store it in. Otherwise the
    // field keeps the value it had, so code using it must allow for a missing image.
    if (cooldowns && cooldown) {
      SceneObject& fillObject = Stretched(o, "Cooldown", 6);
      auto& fill = Picture(fillObject, Disc({1, 1, 1, 0.25f}, {0, 0, 0, 0}, 0));
      // The fill runs round the disc from the top and starts complete.
      fill.SetFilled(engine::FillMethod::RADIAL_360, engine::FillOrigin::RADIAL_TOP, 1);
      fill.raycastTarget = false;
      *cooldown = &fill;
    }
    return b;
  };
  (void)cooldowns;
  // The archer's primary is the bow image, which follows the finger and takes no taps.
  controls.attackButton =
      button("AttackButton", {-190, 190}, 220, primaryTerm, RED, &controls.primaryCooldown, !secondaryTerm.empty());
  // An empty secondary term means that the panel has no second button, and blockButton is left as
  // it was.
  if (!secondaryTerm.empty())
    controls.blockButton =
        button("BlockButton", {-420, 130}, 170, secondaryTerm, BLUE, &controls.secondaryCooldown, true);
  // Hidden until Hud::ActivateUnitControls chooses it; that method keeps at most one of the five
  // panels shown.
  panel.SetActive(false);
  return controls;
}

ArcherControls& BuildArcherControls(Hud& hud, SceneObject& root) {
  // The empty secondary term does two things in BuildControls: it leaves out the second button and
  // makes the bow a plain image without a Button.
  ArcherControls& archer = BuildControls<ArcherControls>(root, "ArcherControls", "hud_bow", "", false);
  SceneObject& panel = archer.object();
  // The attack button of the archer is an image that follows the finger while it pulls.
  archer.attackImage = panel.FindChild("AttackButton");
  // The panel reaches from 130 to 280 below the top and the build row from 116 to 296, so they
  // share a height. Hud::FitRows therefore keeps the row to the left of this panel.
  SceneObject& cam = Node(panel, "ArrowCam", {1, 1}, {-24, -130}, {260, 150}, {1, 1});
  Picture(cam, Box({0.15f, 0.20f, 0.28f, 0.9f}, PANEL_EDGE));
  TermLabel(cam, "Label", "hud_follow_arrow", 28);
  // Press and release are both needed here, which a click listener would not give, so pointer
  // events are used.
  auto& events = cam.AddComponent<engine::PointerEvents>();
  events.onPointerDown.AddListener([&archer](const engine::PointerEventData&) { archer.OnPointerDown(); });
  events.onPointerUp.AddListener([&archer](const engine::PointerEventData&) { archer.OnPointerUp(); });
  cam.SetActive(false);
  archer.arrowCam = &cam;
  // The pull-back line is drawn on the battlefield.
  SceneObject& lineObject = root.world().CreateObject("PullBackLine", &panel);
  auto& line = lineObject.AddComponent<engine::LineRenderer>();
  line.width = 0.05f;
  line.lineColor = {1, 1, 1, 0.8f};
  line.SetSortingLayer("UI");
  // Starts switched off, so no line is drawn merely because the panel is shown.
  line.SetEnabled(false);
  archer.pullBackLine = &line;
  (void)hud;
  return archer;
}

void BuildSelectedUnit(Hud& hud, SceneObject& root) {
  // Placed 16 units below the gold read-out, which ends at 24 + 76 = 100. Its right edge is the
  // left limit of the build row in Hud::FitRows.
  SceneObject& panel = Node(root, "SelectedUnit", {0, 1}, {24, -116}, {480, 76}, {0, 1});
  Picture(panel, Box(PANEL, PANEL_EDGE)).raycastTarget = false;
  SceneObject& name = Node(panel, "Name", {0, 0.5f}, {20, 0}, {270, 70}, {0, 0.5f});
  hud.selectedUnitName = &Label(name, 38, engine::TextAlign::LEFT, GOLD_TEXT);
  engine::Button& release =
      MenuButton(panel, "Deselect", {1, 0.5f}, {-94, 0}, {170, 60}, "hud_release", BUTTON, 30);
  hud.deselectButton = &release;
  // The UserInterface is looked up at the press, so it need not exist while the HUD is being
  // built.
  release.onClick.AddListener([] {
    if (UserInterface::instance) UserInterface::instance->DeselectUnit();
  });
  panel.SetActive(false);
  hud.selectedUnit = &panel;
}

void BuildNotice(Hud& hud, SceneObject& root) {
  // The build row ends 116 + 180 = 296 below the top, so the notice starts 14 units under it. A
  // taller row needs a lower notice.
  SceneObject& notice = Node(root, "NotEnough", {0.5f, 1}, {0, -310}, {1000, 70}, {0.5f, 1});
  Picture(notice, Box({0.35f, 0.08f, 0.06f, 0.85f}, PANEL_EDGE)).raycastTarget = false;
  SceneObject& text = Stretched(notice, "Text", 6);
  // Left empty here; Hud::ShowNotice sets the term each time before it shows the panel.
  hud.notEnoughText = &Label(text, 36);
  notice.SetActive(false);
  hud.notEnoughNotice = &notice;
}

void BuildPauseMenu(Hud& hud, SceneObject& root) {
  SceneObject& screen = Screen(root, "PauseMenu", {640, 760}, "hud_paused");
  SceneObject& plate = *screen.FindChild("Plate");
  auto& menu = screen.AddComponent<PauseMenu>();
  // Closes through Hud::SetPanelShown, so that the BattleHud base hears of it; deactivating the
  // screen directly would leave the base out.
  MenuButton(plate, "Resume", {0.5f, 1}, {0, -190}, {440, 84}, "hud_resume", GREEN).onClick.AddListener([] {
    if (Hud::instance) Hud::instance->SetPanelShown(BattleHud::Panel::PAUSE_MENU, false);
  });
  MenuButton(plate, "Restart", {0.5f, 1}, {0, -290}, {440, 84}, "hud_restart", BUTTON).onClick.AddListener([&menu] {
    menu.Restart();
  });
  MenuButton(plate, "Quit", {0.5f, 1}, {0, -390}, {440, 84}, "hud_quit", RED).onClick.AddListener([&menu] {
    menu.Quit();
  });
  // Returns the component itself, so its address can be stored in the PauseMenu. At -115 and 115
  // the two toggles, 200 wide, leave 30 units between them.
  auto toggle = [&](const std::string& name, float x, const std::string& term) -> engine::Toggle& {
    SceneObject& o = Node(plate, name, {0.5f, 0}, {x, 90}, {200, 76});
    Picture(o, Box(BUTTON, PANEL_EDGE));
    SceneObject& on = Stretched(o, "On", 4);
    Picture(on, Box(GREEN, {1, 0.95f, 0.7f, 1}, 4)).raycastTarget = false;
    TermLabel(o, "Label", term, 32);
    auto& t = o.AddComponent<engine::Toggle>();
    t.checkmark = &on;
    // Drawn as on to begin with and without an event; later changes reach the PauseMenu through
    // the listeners below.
    t.SetIsOnWithoutNotify(true);
    return t;
  };
  menu.toggleMusic = &toggle("Music", -115, "hud_music");
  menu.toggleSound = &toggle("Sound", 115, "hud_sound");
  menu.toggleMusic->onValueChanged.AddListener([&menu](bool) { menu.MusicToggle(); });
  menu.toggleSound->onValueChanged.AddListener([&menu](bool) { menu.SoundToggle(); });
  MenuButton(plate, "Settings", {0.5f, 0}, {0, 190}, {440, 76}, "pause_settings", BLUE, 32).onClick.AddListener([&menu] {
    menu.SettingsButton();
  });
  // Which battle is paused, under the title.
  auto mode = [&](const std::string& name, const std::string& term) {
    // The three labels lie on the same spot and start hidden, so no more than one may be shown at
    // a time.
    SceneObject& o = Node(plate, name, {0.5f, 1}, {0, -128}, {560, 40});
    Label(o, 28, engine::TextAlign::CENTRE, KEY_TEXT).SetTerm(term);
    o.SetActive(false);
    return &o;
  };
  menu.campaignMenu = mode("CampaignMenu", "pause_campaign");
  menu.tournamentMenu = mode("TournamentMenu", "pause_tournament");
  menu.endlessRotlingMenu = mode("EndlessRotlingMenu", "pause_endless");
  // Over the pause plate, inside the pause screen: its keys stay in the dialog while it shows.
  menu.settingsPanel = &SettingsPanel::Build(screen);
  // Escape belongs to the battle here: it closes the whole pause menu, settings and all.
  menu.settingsPanel->closeButton->isCancelButton = false;
  hud.pauseMenu = &screen;
}

// One picture and name per soldier type the campaign can bring; the notice shows one at a time.
void BuildUnlockedSoldiers(SceneObject& screen) {
  SceneObject& plate = *screen.FindChild("Plate");
  auto& notice = screen.AddComponent<UnitUnlocked>();
  struct Soldier {
    const char* name;
    const char* family;
    const char* term;
  };
  // The position in this table becomes the index in unlockedStuff, so the order has to match the
  // one UnitUnlocked uses.
  const Soldier soldiers[UnitUnlocked::UNIT_TYPE_COUNT] = {
      {"Archer", "fletchan", "unlocked_archer"}, {"CastleArcher", "castle", "unlocked_castle_archer"},
      {"Bladekin", "bladekin", "unlocked_bladekin"}, {"Hoplan", "hoplan", "unlocked_hoplan"},
      {"Hexmar", "hexmar", "unlocked_hexmar"},   {"Giant", "giant", "unlocked_giant"}};
  for (int i = 0; i < UnitUnlocked::UNIT_TYPE_COUNT; ++i) {
    // All the entries share one place on the plate, which is why each is built hidden.
    SceneObject& stuff = Node(plate, soldiers[i].name, {0.5f, 0.5f}, {0, 10}, {760, 220});
    Picture(Node(stuff, "Picture", {0.5f, 1}, {0, -70}, {140, 140}), menu::FamilyIcon(soldiers[i].family))
        .raycastTarget = false;
    Label(Node(stuff, "Name", {0.5f, 0}, {0, 20}, {740, 50}), 36, engine::TextAlign::CENTRE, GOLD_TEXT)
        .SetTerm(soldiers[i].term);
    stuff.SetActive(false);
    notice.unlockedStuff[static_cast<size_t>(i)] = &stuff;
  }
  engine::Button& next = MenuButton(plate, "Continue", {0.5f, 0}, {0, 70}, {400, 84}, "hud_continue", GREEN);
  next.onClick.AddListener([&notice] { notice.Close(); });
  // Enter presses Continue; no button is given for Escape.
  screen.AddComponent<EndScreenKeys>().onEnter = &next;
}

void BuildEndScreens(Hud& hud, SceneObject& root) {
  // This and `restart` capture nothing, so they can be handed to several buttons. The Game is
  // looked up when the button is pressed.
  auto quit = [] {
    if (Game::instance) Game::instance->Quit();
  };
  auto restart = [] {
    if (Game::instance) Game::instance->Restart();
  };
  SceneObject& win = Screen(root, "WinScreen", {900, 600}, "hud_victory", &hud.winTitle);
  SceneObject& winPlate = *win.FindChild("Plate");
  hud.winTime = &Label(Node(winPlate, "Time", {0.5f, 1}, {0, -170}, {800, 60}), 40);
  hud.winGems = &Label(Node(winPlate, "Gems", {0.5f, 1}, {0, -230}, {800, 50}), 34, engine::TextAlign::CENTRE, GOLD_TEXT);
  // The gem reward flies into the gem beside the counter, which climbs as they land.
  hud.winGems->object().SetTag("gemsText");
  // A child of the counter, 90 units left of its centre, so it moves along with the text. It has
  // no field in the Hud and is marked by its tag instead.
  SceneObject& gemPad = Node(hud.winGems->object(), "GemLandingPad", {0.5f, 0.5f}, {-90, 0}, {50, 50});
  Picture(gemPad, menu::GemIcon()).raycastTarget = false;
  gemPad.SetTag("gemsLandingPad");
  // Starts empty and hidden. Hud::ShowTournamentProfile adds a face the first time an opponent is
  // beaten, and Hud::SetWinPartShown switches the whole holder.
  SceneObject& beaten = Node(winPlate, "TournamentModeProfiles", {0, 1}, {30, -30}, {130, 130}, {0, 1});
  beaten.SetActive(false);
  hud.tournamentModeProfiles = &beaten;
  engine::Text& message = Label(Node(winPlate, "Message", {0.5f, 0.5f}, {0, -40}, {820, 140}), 34);
  message.wrap = true;
  hud.winMessage = &message;
  // In the campaign a win may bring new soldiers first.
  engine::Button& winContinue = MenuButton(winPlate, "Continue", {0.5f, 0}, {0, 80}, {400, 84}, "hud_continue", GREEN);
  winContinue.onClick.AddListener([] {
    if (!Game::instance) return;
    // The mode is read at the press and not when the screen is built. Tournament and endless
    // battles have no unlock step and quit at once.
    if (CampaignData::IsInTournamentMode() || CampaignData::IsInEndlessRotlingsMode())
      Game::instance->Quit();
    else
      Game::instance->ShowUnlockOrQuit();
  });
  win.AddComponent<EndScreenKeys>().onEnter = &winContinue;
  hud.winScreen = &win;

  SceneObject& defeat = Screen(root, "DefeatScreen", {800, 520}, "hud_defeat");
  SceneObject& defeatPlate = *defeat.FindChild("Plate");
  Label(Node(defeatPlate, "Message", {0.5f, 1}, {0, -160}, {740, 60}), 36).SetTerm("hud_defeat_message");
  // The level's tip (or the winner's taunt) for the next try.
  engine::Text& tip = Label(Node(defeatPlate, "Tip", {0.5f, 0.5f}, {0, -10}, {720, 150}), 30, engine::TextAlign::CENTRE, GOLD_TEXT);
  tip.wrap = true;
  // The DefeatMenu receives the text to fill; nothing is written into it here.
  defeat.AddComponent<DefeatMenu>().description = &tip;
  engine::Button& again = MenuButton(defeatPlate, "Restart", {0.5f, 0}, {-170, 80}, {300, 84}, "hud_restart", GREEN);
  again.onClick.AddListener(restart);
  engine::Button& leave = MenuButton(defeatPlate, "Quit", {0.5f, 0}, {170, 80}, {300, 84}, "hud_quit", RED);
  leave.onClick.AddListener(quit);
  // Enter tries again and Escape leaves. The win screen, by contrast, names a button for Enter
  // alone.
  auto& defeatKeys = defeat.AddComponent<EndScreenKeys>();
  defeatKeys.onEnter = &again;
  defeatKeys.onEscape = &leave;
  hud.defeatScreen = &defeat;

  SceneObject& unlocked = Screen(root, "UnitUnlockedMenu", {1000, 520}, "hud_unit_unlocked");
  BuildUnlockedSoldiers(unlocked);
  hud.unitUnlockedMenu = &unlocked;

  SceneObject& night = Screen(root, "EndlessRotlingsDefeatScreen", {800, 420}, "hud_night_lost");
  // There is no EndScreenKeys here; the KeyboardScope added by Screen still lets the keyboard
  // reach the one button.
  MenuButton(*night.FindChild("Plate"), "Continue", {0.5f, 0}, {0, 80}, {400, 84}, "hud_continue", GREEN)
      .onClick.AddListener(quit);
  hud.endlessRotlingsDefeatScreen = &night;

  // The opponent's speech bubble: its portrait at the left, its line beside it.
  SceneObject& bubble = Node(root, "PersonalityMessage", {1, 1}, {-24, -400}, {660, 140}, {1, 1});
  SceneObject& contents = Stretched(bubble, "Contents");
  Picture(contents, Box({0.95f, 0.93f, 0.85f, 0.95f}, PANEL_EDGE)).raycastTarget = false;
  SceneObject& faces = Node(contents, "PersonalityImages", {0, 0.5f}, {12, 0}, {120, 120}, {0, 0.5f});
  // The faces end at 12 + 120 = 132, so the text starts 8 units after them, and it ends at 650 in
  // a bubble 660 wide.
  SceneObject& line = Node(contents, "Text", {0, 0}, {140, 8}, {510, 124}, {0, 0});
  engine::Text& say = Label(line, 30, engine::TextAlign::CENTRE, {0.15f, 0.1f, 0.05f, 1});
  // The text is dark on a pale plate, so it goes without an outline.
  say.outline = 0;
  say.wrap = true;
  hud.personalityText = &say;
  auto& speech = bubble.AddComponent<PersonalityMessage>();
  speech.personalityImages = &faces;
  speech.contents = &contents;
  bubble.SetActive(false);
  hud.personalityMessage = &bubble;

  SceneObject& tap = Node(root, "TapPrompt", {0.5f, 0.5f}, {0, 0}, {400, 100});
  tap.SetActive(false);
  hud.tapPrompt = &tap;
}

// The start scroll is closed by a tap anywhere on it (or Enter): an invisible button over the
// whole screen while the scroll is up.
void BuildFightButton(Hud& hud, SceneObject& root) {
  SceneObject& o = Stretched(root, "Fight");
  // Fully transparent but, unlike the decorative pictures, left in hit testing: this is the
  // surface that takes the tap.
  Picture(o, nullptr, {0, 0, 0, 0});
  auto& button = o.AddComponent<engine::Button>();
  button.onClick.AddListener([&hud] { hud.CloseStartScroll(); });
  // Shown from the start (the battle opens behind its scroll); hidden once the scroll is gone.
  hud.fightButton = &o;
}

}  // namespace

Hud& BuildHud(SceneObject& hudObject) {
  Hud& hud = hudObject.AddComponent<Hud>();
  // The canvas is a child of the Hud's object, so Hud::HideAllChildren can hide the parts without
  // stopping the Hud component itself.
  SceneObject& root = hudObject.world().CreateObject("HudCanvas", &hudObject);
  auto& canvas = root.AddComponent<engine::Canvas>();
  // Below the start scroll (drawn at order 10 on the same layer).
  canvas.sortOrder = 0;
  // The battle's keys are shortcuts (build, stances, take a soldier), not a walk over buttons.
  canvas.keyboardNavigation = false;
  hud.canvas = &canvas;
  hud.canvasRoot = &root;

  BuildTopBar(hud, root);
  BuildStances(hud, root);
  BuildBuildButtons(hud, root);
  BuildSelectedUnit(hud, root);
  // The object names differ from the fields: "SwordControls" serves the Bladekin, "SpearControls"
  // the Hoplan and "WizardControls" the Hexmar. The two terms label the primary and then the
  // secondary button.
  hud.bladekinControls = &BuildControls<Controls>(root, "SwordControls", "hud_strike", "hud_block", false);
  hud.hoplanControls = &BuildControls<Controls>(root, "SpearControls", "hud_strike", "hud_block", false);
  // The one panel built with cooldown overlays on both of its buttons.
  hud.hexmarControls = &BuildControls<Controls>(root, "WizardControls", "hud_strike", "hud_summon", true);
  hud.minerControls = &BuildControls<Controls>(root, "MinerControls", "hud_dig", "hud_strike", false);
  hud.archerControls = &BuildArcherControls(hud, root);
  BuildNotice(hud, root);
  BuildEndScreens(hud, root);
  BuildPauseMenu(hud, root);
  BuildInventoryBar(hud, root);
  BuildTutorialHud(hud, root);
  // Added after the other parts, since it has to take taps over the whole screen while the start
  // scroll is up.
  BuildFightButton(hud, root);
  return hud;
}

}  // namespace veloria
