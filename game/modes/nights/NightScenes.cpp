// The mode's own screens: the menu that continues or starts a run, the intro told before the
// first run, and the end-of-run screen after a lost night.
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/Game.h"
#include "game/battle/hooks/Services.h"
#include "game/modes/nights/EndlessRotlingsData.h"
#include "game/modes/nights/NightMode.h"
#include "game/modes/nights/NightScreens.h"
#include "game/progress/CampaignData.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

const Color PLATE{0.08f, 0.09f, 0.12f, 0.88f};
const Color EDGE{0.55f, 0.80f, 0.55f, 1};
const Color TITLE{0.72f, 0.95f, 0.62f, 1};
const Color WHITE{1, 1, 1, 1};
const Color GREEN{0.22f, 0.45f, 0.25f, 0.95f};
const Color PURPLE{0.36f, 0.22f, 0.45f, 0.95f};
const Color GREY{0.25f, 0.25f, 0.28f, 0.95f};

// A night sky behind the menus: dark gradient, a moon, a row of graves.
engine::SpriteRef NightBackdrop() {
  // The whole picture is laid out in a 100 by 100 box, so every coordinate below reads as a
  // percentage of the sprite.
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  s->shapes.Gradient({0, 0}, {100, 100}, {0.10f, 0.14f, 0.28f, 1}, {0.02f, 0.03f, 0.08f, 1});
  s->shapes.Circle({80, 78}, 8, {0.92f, 0.94f, 0.85f, 1});
  // A dark disc shifted by (2.5, 2) over the pale one leaves only a crescent of it. It has to come
  // after the pale disc, or it would be hidden behind it.
  s->shapes.Circle({82.5f, 80}, 7, {0.06f, 0.08f, 0.18f, 1});
  const Vec2 ground[4] = {{0, 0}, {100, 0}, {100, 18}, {0, 14}};
  s->shapes.Polygon(ground, 4, {0.05f, 0.08f, 0.07f, 1});
  for (int i = 0; i < 7; ++i) {
    // The seven stones stand at x = 8, 21.5 and so on up to 89. Their base at y = 12 lies below
    // the ground's upper edge, which rises from 14 to 18, so no stone floats above the slope.
    const float x = 8 + 13.5f * static_cast<float>(i);
    const Vec2 stone[5] = {{x - 2.5f, 12}, {x + 2.5f, 12}, {x + 2.5f, 19}, {x, 21.5f}, {x - 2.5f, 19}};
    s->shapes.Polygon(stone, 5, {0.30f, 0.32f, 0.36f, 1}, 0.4f, {0.1f, 0.1f, 0.12f, 1});
  }
  return s;
}

// The object is created in its parent's own world and gets its RectTransform here, so callers add
// only what is drawn or clicked.
SceneObject& Node(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject& o = parent.world().CreateObject(name, &parent);
  o.AddComponent<engine::RectTransform>().Place(anchor, position, size, {0.5f, 0.5f});
  return o;
}

engine::Text& Label(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize,
                    Color color = WHITE) {
  SceneObject& o = Node(parent, name, {0.5f, 0.5f}, position, size);
  auto& text = o.AddComponent<engine::Text>();
  text.fontSize = fontSize;
  text.align = engine::TextAlign::CENTRE;
  text.verticalAlign = engine::TextAnchor::MIDDLE;
  text.outline = 2;
  text.wrap = true;
  text.color = color;
  return text;
}

engine::Button& MenuButton(SceneObject& parent, const std::string& name, Vec2 position, const std::string& term,
                           Color color) {
  SceneObject& o = Node(parent, name, {0.5f, 0.5f}, position, {460, 96});
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = screens::Box(color, EDGE, 1.5f);
  auto& button = o.AddComponent<engine::Button>();
  // The label is a child of the button's object, so hiding that object hides the caption too. Its
  // 440 by 90 box leaves a margin inside the 460 by 96 button.
  Label(o, "Label", {0, 0}, {440, 90}, 40).SetTerm(term);
  return button;
}

// A screen: camera, canvas, the night backdrop, a framed plate with its title.
SceneObject& Screen(engine::World& world, const std::string& name, const std::string& titleTerm, Vec2 plateSize) {
  SceneObject& cameraObject = world.CreateObject("MainCamera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<engine::Camera>();
  SceneObject& root = world.CreateObject(name);
  root.AddComponent<engine::Canvas>();
  root.AddComponent<engine::RectTransform>().Stretch(0);
  SceneObject& back = world.CreateObject("Backdrop", &root);
  back.AddComponent<engine::RectTransform>().Stretch(0);
  back.AddComponent<engine::Image>().sprite = NightBackdrop();
  SceneObject& plate = Node(root, "Plate", {0.5f, 0.5f}, {0, 0}, plateSize);
  plate.AddComponent<engine::Image>().sprite = screens::Box(PLATE, EDGE, 1.2f);
  // The title keeps 80 units below the plate's top edge whatever the height: a plate 760 high puts
  // it at y = 300, one 560 high at y = 200.
  Label(plate, "Title", {0, plateSize.y / 2 - 80}, {plateSize.x - 60, 110}, 72, TITLE).SetTerm(titleTerm);
  return plate;
}

bool Chinese() { return Services::Get().IsChinese(); }

}  // namespace

// ---- The mode menu ----

void EndlessRotlingsMenu::OnStart() {
  // Nights are counted from 0 but shown from 1, so a stored day of 4 reads "(Night 5)". Day 0
  // means there is no run to go on with, and the continue button is hidden. Each widget pointer is
  // checked, so a screen built without one of them still works.
  const int day = EndlessRotlingsData::_currentDay;
  if (continueButton) continueButton->SetActive(day != 0);
  const std::string night = std::to_string(day + 1);
  if (currentDayText) currentDayText->SetText(Chinese() ? "(夜晚 " + night + ")" : "(Night " + night + ")");
  if (totalZombiesKilled) totalZombiesKilled->SetText(std::to_string(static_cast<int>(EndlessRotlingsData::_totalZombiesKilled)));
  if (bestDaysSurvived) bestDaysSurvived->SetText(std::to_string(static_cast<int>(EndlessRotlingsData::_bestDaysSurvived)));
}

void EndlessRotlingsMenu::OnFrame() {
  if (engine::Input::BackKeyDown()) MainMenuButton();
}

// This only chooses the next scene. Both callers switch to the mode and, where needed, start the
// run first. levelToLoad is set before the Game scene is requested; on the way to the armory it is
// left as it was.
void EndlessRotlingsMenu::Launch() {
  if (CampaignData::upgradePoints <= 0) {
    Game::levelToLoad = "Endless Rotlings/EndlessRotlings";
    Services::Get().LoadLevel("Game", true, 0.5f);
  } else {
    Services::Get().LoadLevel("Armory", true, 0.5f);
  }
}

void EndlessRotlingsMenu::ContinueButton() {
  EndlessRotlingsData::SwitchToEndlessRotlingsMode();
  // The day is read after the switch to the mode. A run still at day 0 is started afresh, so
  // Launch always follows a prepared run even if the button is pressed without one.
  if (EndlessRotlingsData::GetCurrentDay() == 0) EndlessRotlingsData::StartNewEndlessRotlingsCampaign();
  Launch();
}

void EndlessRotlingsMenu::NewGameButton() {
  // The story is told once, before the first run.
  if (engine::Store::Instance().GetInt(EndlessRotlingsIntro::SEEN_KEY, 0) == 0) {
    Services::Get().LoadLevel("EndlessRotlingsIntro", true, 0.5f);
    // The intro starts the run itself when it finishes, so nothing may be started here as well.
    return;
  }
  EndlessRotlingsIntro::StartNewGame();
}

void EndlessRotlingsMenu::MainMenuButton() {
  Services::Get().AdHome();
  Services::Get().LoadLevel("MainMenu", false, 0.5f);
}

// ---- The intro ----

void EndlessRotlingsIntro::StartNewGame() {
  EndlessRotlingsData::SwitchToEndlessRotlingsMode();
  EndlessRotlingsData::StartNewEndlessRotlingsCampaign();
  EndlessRotlingsMenu::Launch();
}

// The seen flag is written and saved when the intro opens, not when it ends. Closing the game
// halfway therefore still counts as having seen it, and the next new game goes straight to
// StartNewGame.
void EndlessRotlingsIntro::OnStart() {
  engine::Store& store = engine::Store::Instance();
  if (store.GetInt(SEEN_KEY, 0) == 0) {
    // The first telling cannot be skipped.
    if (skipButton) skipButton->SetActive(false);
    store.SetInt(SEEN_KEY, 1);
    store.Save();
  }
}

void EndlessRotlingsIntro::OnFrame() {
  if (done_) return;
  elapsed_ += engine::Clock::RealDelta();
  // The page follows from the elapsed time alone: 7.5 seconds divided by 3 gives page 2, the third
  // one. With three pages, page 3 is reached at 9 seconds; by then the loop has hidden them all
  // and the run starts. An empty list finishes on the first frame.
  const int page = static_cast<int>(elapsed_ / SECONDS_PER_PAGE);
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == page);
  const bool playing = page < static_cast<int>(pages.size());
  if (!playing || engine::Input::BackKeyDown()) Finish();
}

void EndlessRotlingsIntro::Finish() {
  // The skip button and OnFrame can both get here. The flag lets only the first call through; a
  // second would reset the run and request the scene again.
  if (done_) return;
  done_ = true;
  StartNewGame();
}

// ---- The end of a run ----

void EndOfRotlingsMenu::OnStart() {
  const std::string n = std::to_string(EndlessRotlingsData::daysSurvivedInLastRun);
  if (endOfRotlingText)
    endOfRotlingText->SetText(Chinese() ? "你已经活了 " + n + "个夜晚!" : "You have survived for " + n + " nights!");
}

void EndOfRotlingsMenu::OnFrame() {
  if (engine::Input::BackKeyDown()) MainMenuButton();
}

void EndOfRotlingsMenu::MainMenuButton() {
  Services::Get().AdHome();
  Services::Get().LoadLevel("MainMenu", true, 0.5f);
}

// ---- Scene builders ----

void BuildEndlessRotlingsPlay(engine::World& world) {
  SceneObject& plate = Screen(world, "EndlessRotlingsMenu", "nights_menu_title", {900, 760});
  auto& menu = plate.AddComponent<EndlessRotlingsMenu>();
  engine::Button& cont = MenuButton(plate, "Continue", {0, 150}, "nights_continue", GREEN);
  // The listener keeps a reference to the component, which sits on the plate above the button, so
  // the two must live and go together.
  cont.onClick.AddListener([&menu] { menu.ContinueButton(); });
  menu.continueButton = &cont.object();
  // As a child of the continue button, the night's number disappears with it on day 0. At y = -62
  // it hangs mostly below the button, in the gap before the next one.
  menu.currentDayText = &Label(cont.object(), "Night", {0, -62}, {440, 40}, 28, TITLE);
  MenuButton(plate, "NewGame", {0, 10}, "nights_new_game", PURPLE).onClick.AddListener([&menu] { menu.NewGameButton(); });
  MenuButton(plate, "MainMenu", {0, -120}, "nights_main_menu", GREY).onClick.AddListener([&menu] { menu.MainMenuButton(); });
  Label(plate, "KilledLabel", {-200, -245}, {380, 44}, 30).SetTerm("nights_total_killed");
  menu.totalZombiesKilled = &Label(plate, "TotalZombiesKilled", {-200, -295}, {380, 56}, 48, TITLE);
  Label(plate, "BestLabel", {200, -245}, {380, 44}, 30).SetTerm("nights_best");
  menu.bestDaysSurvived = &Label(plate, "BestDaysSurvived", {200, -295}, {380, 56}, 48, TITLE);
}

void BuildEndlessRotlingsIntro(engine::World& world) {
  SceneObject& plate = Screen(world, "EndlessRotlingsIntro", "nights_menu_title", {1100, 560});
  auto& intro = plate.AddComponent<EndlessRotlingsIntro>();
  for (const char* term : {"nights_intro_1", "nights_intro_2", "nights_intro_3"}) {
    // Character 13 of the term is its final digit, giving "Page1" to "Page3"; a prefix of another
    // length would need another index. The std::string is needed because adding a char to a
    // literal would move a pointer instead of appending.
    engine::Text& page = Label(plate, std::string("Page") + term[13], {0, -20}, {980, 260}, 44);
    page.SetTerm(term);
    // Pages start hidden, and OnFrame shows the one whose turn it is. The order in which they are
    // pushed is the order of telling.
    page.object().SetActive(false);
    intro.pages.push_back(&page.object());
  }
  engine::Button& skip = MenuButton(plate, "Skip", {0, -210}, "nights_skip", GREY);
  skip.onClick.AddListener([&intro] { intro.Finish(); });
  intro.skipButton = &skip.object();
}

void BuildEndOfRotlings(engine::World& world) {
  SceneObject& plate = Screen(world, "EndOfRotlings", "nights_run_over", {900, 560});
  auto& end = plate.AddComponent<EndOfRotlingsMenu>();
  end.endOfRotlingText = &Label(plate, "Survived", {0, 20}, {820, 140}, 48);
  MenuButton(plate, "MainMenu", {0, -170}, "nights_main_menu", GREY).onClick.AddListener([&end] { end.MainMenuButton(); });
}

// NewGameButton asks for the intro by the name registered here, so the two strings must stay
// equal.
void RegisterNightScenes() {
  auto& scenes = engine::SceneRegistry::Global();
  scenes.Register("EndlessRotlingsPlay", BuildEndlessRotlingsPlay);
  scenes.Register("EndlessRotlingsIntro", BuildEndlessRotlingsIntro);
  scenes.Register("EndOfRotlings", BuildEndOfRotlings);
}

}  // namespace veloria
