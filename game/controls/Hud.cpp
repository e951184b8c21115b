/*
 * Keeps the battle overlay in step with the battle and passes the player's orders to it. The
 * physics step refreshes gold and population; the frame step handles flashes, the notice's end,
 * the start scroll and the placing of the two centred rows. Buttons and toggles call Build,
 * Defend, Attack or Garrison, which act on the friendly team of the current Game and do nothing to
 * it when there is none. NotEnough and ShowNotice store end times that OnFrame later compares with
 * the clock. Many BattleHud overrides call the base version as well as changing the widgets.
 */
#include "game/controls/Hud.h"

#include <cctype>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ai/personality/PortraitArt.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/battle/StartOfGameScroll.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/controls/ArcherControls.h"
#include "game/controls/Controls.h"
#include "game/screens/ScreenKit.h"
#include "game/controls/HudUnitButton.h"
#include "game/controls/ScreenPoints.h"
#include "game/controls/UserInterface.h"
#include "game/progress/CampaignData.h"

namespace veloria {

namespace {

// Null when there is no Game, so each caller tests the result before it reads totals or gives an
// order.
Team* Friendly() { return Game::instance ? Game::instance->friendlyTeam.get() : nullptr; }

// Takes null, so a panel that was not built needs no test at the call.
void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// The result is also the index into unitBuildButtons, since both follow the order of BUILD_TYPES:
// HOPLAN gives 3. A type without a button gives -1.
int IndexOfType(Unit::Type type) {
  for (int i = 0; i < Hud::BUILD_BUTTON_COUNT; ++i)
    if (Hud::BUILD_TYPES[static_cast<size_t>(i)] == type) return i;
  return -1;
}

// READOUT is the normal colour of the gold and population numbers, SHORT their colour while a
// shortage flash runs.
const engine::Color READOUT{1, 1, 1, 1};
const engine::Color SHORT{1, 0.3f, 0.25f, 1};

}  // namespace

// ---- Start and every step ----

void Hud::OnStart() {
  ClaimInstance(this);
  // These calls use SetShown and not SetPanelShown, so the BattleHud base is not told of any panel
  // change at the start.
  SetShown(pauseMenu, false);
  SetShown(winScreen, false);
  SetShown(unitUnlockedMenu, false);
  SetShown(defeatScreen, false);
  SetShown(endlessRotlingsDefeatScreen, false);
  SetShown(tapPrompt, false);
  HideUnitControls();
}

void Hud::OnDestroy() {
  // The clock's speed belongs to the battle: the next scene starts at 1x.
  if (engine::World* w = engine::World::CurrentOrNull()) w->clock().SetSpeed(1);
  ReleaseInstance();
}

void Hud::OnPhysicsStep() { UpdateHud(); }

// Writes a number only when it differs from the last one written. The stored values start at -1,
// so the first step with a team writes even a total of 0.
void Hud::UpdateHud() {
  Team* team = Friendly();
  if (!team) return;
  if (gold && team->gold != shownGold_) {
    shownGold_ = team->gold;
    gold->SetText(std::to_string(team->gold));
  }
  if (population && team->population != shownPopulation_) {
    shownPopulation_ = team->population;
    population->SetText(PopulationText(team->population, Game::POPULATION_LIMIT));
  }
}

// A value of 7 with a limit of 50 gives "7/50".
std::string Hud::PopulationText(int value, int limit) { return std::to_string(value) + "/" + std::to_string(limit); }

// Both the tap and Enter end up here. Once the scroll is hidden, a further call does nothing.
void Hud::CloseStartScroll() {
  if (startOfGameScroll && startOfGameScroll->object().activeInHierarchy()) startOfGameScroll->Close();
}

void Hud::OnFrame() {
  // The fight button covers the whole screen, so it must follow the scroll exactly: left on, it
  // would go on catching taps meant for the battle.
  const bool scrollUp = startOfGameScroll && startOfGameScroll->object().activeInHierarchy();
  if (fightButton && fightButton->activeSelf() != scrollUp) fightButton->SetActive(scrollUp);
  if (scrollUp && engine::Input::GetKeyDown("Return")) CloseStartScroll();
  // NotEnough and ShowNotice store their end times by Clock::Real, so the comparison has to use
  // the same clock.
  const double now = engine::Clock::Real();
  if (gold) gold->color = now < goldFlashUntil_ ? SHORT : READOUT;
  if (population) population->color = now < populationFlashUntil_ ? SHORT : READOUT;
  if (notEnoughNotice && notEnoughNotice->activeSelf() && now >= noticeUntil_) notEnoughNotice->SetActive(false);
  if (speedText) {
    const int speed = world().clock().speed();
    speedText->SetText(std::to_string(speed) + "\xC3\x97");  // "2x" with a multiplication sign
  }
  // Run each frame because the neighbours change: the window can be resized, and the selected-unit
  // panel and the arrow camera come and go.
  FitRows();
  Unit* controlled = UserInterface::instance ? UserInterface::instance->UnitSelected() : nullptr;
  // With no unit selected the old name stays in the hidden text; the next selection replaces it.
  // The term is set only when the type changes.
  if (selectedUnitName && controlled) {
    const std::string term = std::string("unit_") + Unit::TypeName(controlled->type);
    if (selectedUnitName->term() != term) selectedUnitName->SetTerm(term);
  }
}

// ---- Layout ----

namespace {
// Places `row` (anchored at the top centre, `content` canvas units of it drawn) between the
// screen x `left` and `right` of its neighbours: centred on the screen when that clears
// them, else centred in the gap, shrunk when even the gap is too narrow.
void FitBetween(engine::SceneObject& row, const engine::Canvas& canvas, float content, float left, float right) {
  // The limits are in screen pixels, while the content width and the anchored position are in
  // canvas units; perUnit converts. At scale 1 on a 1920 wide screen, a row of 600 spans 660 to
  // 1260. With limits 700 and 1800 it would start too far left, so its centre moves to 1250, an
  // offset of 290. With limits 700 and 1000 it is also scaled to 300 / 600 = 0.5.
  auto* rt = row.GetComponent<engine::RectTransform>();
  if (!rt || content <= 0) return;
  const float perUnit = canvas.ScaleFactor();
  const float screenWidth = static_cast<float>(engine::Screen::width());
  const float gap = right - left;
  float scale = 1, centre = screenWidth / 2;
  const float width = content * perUnit;
  if (centre - width / 2 < left || centre + width / 2 > right) {
    centre = (left + right) / 2;
    // With no gap left the division would give zero or a negative scale, which would hide or
    // mirror the row, so a small fixed scale is used.
    if (width > gap) scale = gap > 0 ? gap / width : 0.1f;
  }
  // Written on every call, so a row that was shrunk or moved returns to full size in the centre
  // when there is room again. The vertical position is kept.
  row.SetLocalScale({scale, scale, 1});
  rt->SetAnchoredPosition({(centre - screenWidth / 2) / perUnit, rt->anchoredPosition().y});
}

// `otherwise` is the limit when the neighbour is missing or has no screen rectangle; the callers
// pass the edge of the screen.
float RightEdge(const engine::SceneObject* o, float otherwise) {
  engine::UiRect r;
  return o && engine::UiLayout::ScreenRect(*o, r) ? r.x + r.width : otherwise;
}
float LeftEdge(const engine::SceneObject* o, float otherwise) {
  engine::UiRect r;
  return o && engine::UiLayout::ScreenRect(*o, r) ? r.x : otherwise;
}
}  // namespace

void Hud::FitRows() {
  if (!canvas) return;
  // The margin is 16 canvas units turned into pixels, to match the edges it is added to: 8 pixels
  // at a canvas scale of 0.5.
  const float margin = 16 * canvas->ScaleFactor();
  const float screenWidth = static_cast<float>(engine::Screen::width());
  if (stancesRow)
    if (auto* rt = stancesRow->GetComponent<engine::RectTransform>())
      FitBetween(*stancesRow, *canvas, rt->sizeDelta.x, RightEdge(populationReadout, 0) + margin,
                 LeftEdge(pauseButton ? &pauseButton->object() : nullptr, screenWidth) - margin);
  if (buildButtonsRow) {
    int shown = 0;
    for (engine::Button* button : unitBuildButtons)
      if (button && button->object().activeSelf()) ++shown;
    // One gap fewer than buttons: four shown give 4 * 150 - 10 = 590. With none shown the result
    // is -10, and FitBetween leaves the row alone for anything not above 0.
    const float content = shown * (BUILD_BUTTON_WIDTH + BUILD_BUTTON_GAP) - BUILD_BUTTON_GAP;
    const engine::SceneObject* arrowCam = archerControls ? archerControls->arrowCam : nullptr;
    FitBetween(*buildButtonsRow, *canvas, content, RightEdge(selectedUnit, 0) + margin,
               LeftEdge(arrowCam, screenWidth) - margin);
  }
}

// ---- Build buttons ----

std::string Hud::PriceText(Unit::Type type) {
  const Unit* data = Unit::GetUnitData(type);
  if (!data) return "";
  Unit::Type avatar;
  // `avatar` holds no value until GetAvatarType has filled it, so the order of the tests matters.
  // A giant then costs three quarters, with halves rounded to the even number: 1250 gives 937.5
  // and shows 938, 1750 gives 1312.5 and shows 1312.
  if (type == Unit::GIANT && CampaignData::IsInTournamentMode() && BattleHooks::Get().GetAvatarType(avatar) &&
      avatar == Unit::GIANT)
    return std::to_string(engine::RoundHalfEven(data->cost * 0.75));
  return std::to_string(data->cost);
}

// Switches all build buttons off first and then opens those of the level's types, so a type left
// over from an earlier call cannot stay open. Without a Level they all stay hidden.
void Hud::UpdateHudForLockedUnits() {
  for (engine::Button* button : unitBuildButtons) {
    if (!button) continue;
    button->SetInteractable(false);
    button->object().SetActive(false);
    if (auto* queue = button->GetComponent<HudUnitButton>())
      if (queue->cancelButton) queue->cancelButton->object().SetActive(false);
  }
  if (!Level::instance) return;
  for (Unit::Type type : Level::instance->friendlyTeam.unitTypes) {
    const int i = IndexOfType(type);
    // A level may list a type that has no build button; it is passed over.
    if (i < 0) continue;
    engine::Button* button = unitBuildButtons[static_cast<size_t>(i)];
    if (!button) continue;
    button->SetInteractable(true);
    button->object().SetActive(true);
    if (auto* queue = button->GetComponent<HudUnitButton>())
      if (queue->cost) queue->cost->SetText(PriceText(type));
  }
  // The shown buttons close up, in their fixed order, centred in the row.
  int shown = 0;
  // Counting active buttons, not the level's list, keeps the spacing right when a type is listed
  // twice.
  for (engine::Button* button : unitBuildButtons)
    if (button && button->object().activeSelf()) ++shown;
  const float step = BUILD_BUTTON_WIDTH + BUILD_BUTTON_GAP;
  const float rowWidth = BUILD_BUTTON_COUNT * step - BUILD_BUTTON_GAP;
  int k = 0;
  for (engine::Button* button : unitBuildButtons) {
    if (!button || !button->object().activeSelf()) continue;
    auto* rt = button->GetComponent<engine::RectTransform>();
    // Positions are measured from the row's left end. The full row is 6 * 150 - 10 = 890 wide, so
    // three shown buttons land at 295, 445 and 595, around the middle at 445.
    if (rt) rt->SetAnchoredPosition({rowWidth / 2 + (k - (shown - 1) / 2.0f) * step, 0});
    ++k;
  }
}

void Hud::Build(Unit::Type type) {
  // Not while paused or slowed: only at a time scale of exactly 1.
  if (engine::Clock::Scale() != 1) return;
  if (Team* team = Friendly()) team->QueueUnit(type);
  // What QueueUnit makes of the order is not looked at here, so the sound answers the press and
  // not a purchase.
  UnitBuildSound();
}

void Hud::UnitBuildSound() {
  SoundHooks::PlayRandomSound("UnitCreate", SoundHooks::cameraPosition, 0.25f, false, 0, SoundHooks::MIXER_GROUP::UI);
}

// ---- Stances ----

void Hud::Defend(bool) {
  // The toggle's change event also comes when it goes off, and only the stance being switched on
  // may give an order. The state is read from the toggle itself, so the argument has no effect.
  // Attack and Garrison work the same way.
  if (defendButton && defendButton->isOn())
    if (Team* team = Friendly()) team->Defend();
}

void Hud::Attack(bool) {
  if (attackButton && attackButton->isOn())
    if (Team* team = Friendly()) team->Attack();
}

void Hud::Garrison(bool) {
  if (garrisonButton && garrisonButton->isOn())
    if (Team* team = Friendly()) team->Garrison();
}

// ---- Control panels ----

std::array<Controls*, 5> Hud::AllControls() const {
  return {bladekinControls, minerControls, hoplanControls, archerControls, hexmarControls};
}

void Hud::ActivateUnitControls(Unit::Type type) {
  // Types without a case of their own, such as the giant, get the Bladekin panel.
  Controls* chosen = bladekinControls;
  switch (type) {
    case Unit::ARCHER: chosen = archerControls; break;
    case Unit::HOPLAN: chosen = hoplanControls; break;
    case Unit::HEXMAR: chosen = hexmarControls; break;
    case Unit::MINER: chosen = minerControls; break;
    default: break;
  }
  for (Controls* c : AllControls())
    if (c && c != chosen) c->object().SetActive(false);
  if (chosen) chosen->object().SetActive(true);
  currentControls = chosen;
}

// Clears currentControls too, so that it does not go on pointing at a hidden panel.
void Hud::HideUnitControls() {
  for (Controls* c : AllControls())
    if (c) c->object().SetActive(false);
  currentControls = nullptr;
}

// ---- Desktop: speed and pause ----

void Hud::SetSpeed(int speed) { world().clock().SetSpeed(speed); }

// Steps 1, 2, 4 and back to 1. The text on the button follows in the next OnFrame.
void Hud::CycleSpeed() {
  const int speed = world().clock().speed();
  SetSpeed(speed >= 4 ? 1 : speed * 2);
}

void Hud::RequestPause() {
  Game* game = Game::instance;
  // As the Escape key: only over a running battle.
  if (!game || !game->hasStarted || game->winningTeam || engine::Clock::Scale() != 1) return;
  SetPanelShown(Panel::PAUSE_MENU, true);
}

// ---- Feedback ----

void Hud::NotEnough(bool isGold) {
  // Only the end time is set here; OnFrame does the colouring. Another refusal during a flash
  // starts its time again.
  const double until = engine::Clock::Real() + NOT_ENOUGH_FLASH;
  (isGold ? goldFlashUntil_ : populationFlashUntil_) = until;
}

void Hud::ShowNotice(const std::string& term) {
  // The notice stays for two seconds and is taken away by OnFrame. A second call replaces the text
  // and starts the time again.
  if (notEnoughText) notEnoughText->SetTerm(term);
  SetShown(notEnoughNotice, true);
  noticeUntil_ = engine::Clock::Real() + 2.0;
}

// ---- BattleHud ----

engine::SceneObject* Hud::PanelObject(Panel panel) const {
  // The result may be null: SetShown accepts that, and IsPanelShown then asks the base class.
  switch (panel) {
    case Panel::PAUSE_MENU: return pauseMenu;
    case Panel::WIN_SCREEN: return winScreen;
    case Panel::DEFEAT_SCREEN: return defeatScreen;
    case Panel::ENDLESS_ROTLINGS_DEFEAT_SCREEN: return endlessRotlingsDefeatScreen;
    case Panel::UNIT_UNLOCKED_MENU: return unitUnlockedMenu;
    case Panel::PERSONALITY_MESSAGE: return personalityMessage;
  }
  return nullptr;
}

void Hud::SetPanelShown(Panel panel, bool shown) {
  BattleHud::SetPanelShown(panel, shown);
  SetShown(PanelObject(panel), shown);
}

void Hud::ShowPersonalityMessage(const std::string& text) {
  // The line is the opponent's own text in the chosen language, not a term.
  if (personalityText) personalityText->SetText(text);
  BattleHud::ShowPersonalityMessage(text);
}

bool Hud::IsPanelShown(Panel panel) const {
  engine::SceneObject* o = PanelObject(panel);
  // activeInHierarchy also counts the parents, so a panel under a hidden canvas is reported as not
  // shown.
  return o ? o->activeInHierarchy() : BattleHud::IsPanelShown(panel);
}

void Hud::HideAllChildren() {
  BattleHud::HideAllChildren();
  // Everything of the HUD sits on its canvas: keep the canvas, hide its parts.
  if (canvasRoot) {
    // A panel shown later, such as the win screen, would stay invisible under an inactive canvas.
    canvasRoot->SetActive(true);
    for (engine::SceneObject* child : canvasRoot->children()) child->SetActive(false);
  }
}

void Hud::SetWinText(WinText which, const std::string& text) {
  BattleHud::SetWinText(which, text);
  engine::Text* target = which == WinText::TIME_TEXT   ? winTime
                         : which == WinText::GEMS_TEXT ? winGems
                                                       : winMessage;
  if (!target) return;
  // The win message is a term to be looked up, while time and gems arrive as finished text.
  if (which == WinText::WIN_MESSAGE_TEXT) target->SetTerm(text);
  else target->SetText(text);
}

void Hud::SetWinPartShown(WinPart part, bool shown) {
  BattleHud::SetWinPartShown(part, shown);
  if (part == WinPart::TIME_TEXT && winTime) winTime->object().SetActive(shown);
  if (part == WinPart::TOURNAMENT_MODE_PROFILES && tournamentModeProfiles) tournamentModeProfiles->SetActive(shown);
}

void Hud::ShowTournamentProfile(const std::string& lowerName) {
  BattleHud::ShowTournamentProfile(lowerName);
  if (!tournamentModeProfiles) return;
  bool found = false;
  for (engine::SceneObject* child : tournamentModeProfiles->children()) {
    std::string name = child->name();
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values other than EOF.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    child->SetActive(name == lowerName);
    found = found || name == lowerName;
  }
  // An empty name hides all the faces and draws none.
  if (found || lowerName.empty()) return;
  // The first win over this opponent in this scene: draw its face.
  std::string upper = lowerName;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto type = Personality::TypeFromName(upper);
  const Personality* opponent = type ? Personalities::Find(*type) : nullptr;
  if (!opponent) return;
  // The new face is named after the opponent, so the loop above finds it by its lower-case name
  // next time and no second one is drawn.
  engine::SceneObject& face = screens::Stretched(*tournamentModeProfiles, upper);
  screens::Picture(face, PortraitSprite(opponent->portrait)).raycastTarget = false;
}

void Hud::SetInputEnabled(bool enabled) {
  BattleHud::SetInputEnabled(enabled);
  if (canvas) canvas->receivesInput = enabled;
}

// Inside this class Button means the BattleHud enum, which is why the widget type is written
// engine::Button. A missing toggle, or one without a screen rectangle, gives the zero vector.
engine::Vec3 Hud::ButtonPosition(Button button) const {
  const engine::Toggle* toggle = button == Button::ATTACK   ? attackButton
                                 : button == Button::DEFEND ? defendButton
                                                            : garrisonButton;
  engine::UiRect rect;
  if (!toggle || !engine::UiLayout::ScreenRect(toggle->object(), rect)) return {};
  return ScreenToWorldPoint(rect.centre());
}

void Hud::SetInteractionsEnabled(bool enabled) {
  BattleHud::SetInteractionsEnabled(enabled);
  for (engine::Toggle* t : {attackButton, defendButton, garrisonButton})
    if (t) t->SetInteractable(enabled);
  for (engine::Button* b : unitBuildButtons) {
    // Hidden buttons belong to types the level does not allow; skipping them keeps them locked
    // when the HUD is opened.
    if (!b || !b->object().activeSelf()) continue;
    b->SetInteractable(enabled);
    // A lesson may have switched a button off altogether; opening the HUD switches it back on.
    if (enabled) b->SetEnabled(true);
  }
}

}  // namespace veloria
