/*
 * Builds the message box, the skip button, the swipe hint and the arrow under one root, and keeps
 * the box and the hint up to date. The skip button and the hint are stored in the Hud, where the
 * lesson helpers find them to show or hide. The message box instead follows the battle's own
 * message object, which its view reads on each late frame.
 */
#include "game/levels/tutorial/TutorialHud.h"

#include <cmath>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/Game.h"
#include "game/battle/TutorialMessage.h"
#include "game/controls/Hud.h"
#include "game/levels/tutorial/TutorialArrow.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

const Color ARROW_FILL{1.0f, 0.86f, 0.25f, 1};
const Color ARROW_EDGE{0.45f, 0.22f, 0.05f, 1};

// Points along +x with its tip at the right end, so the rectangle's pivot is the tip.
engine::SpriteRef ArrowSprite() {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 160, 80};
  const Vec2 shape[7] = {{0, 28}, {92, 28}, {92, 4}, {158, 40}, {92, 76}, {92, 52}, {0, 52}};
  s->shapes.Polygon(shape, 7, ARROW_EDGE);
  // Drawn after the larger shape and inside it, so that a rim of the edge colour stays visible.
  const Vec2 inner[7] = {{6, 33}, {97, 33}, {97, 14}, {148, 40}, {97, 66}, {97, 47}, {6, 47}};
  s->shapes.Polygon(inner, 7, ARROW_FILL);
  return s;
}

engine::SpriteRef HandSprite() {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 120};
  const Color skin{0.98f, 0.86f, 0.70f, 1}, edge{0.35f, 0.25f, 0.18f, 1};
  s->shapes.Circle({50, 40}, 34, skin, 4, edge);
  s->shapes.Line({50, 60}, {50, 112}, 22, edge);
  // A width of 14 over one of 22 leaves 4 of the edge colour on each side, the same as the
  // circle's outline.
  s->shapes.Line({50, 62}, {50, 110}, 14, skin);
  return s;
}

void BuildMessageBox(Hud& hud, SceneObject& root) {
  // Under the build buttons in the sky, so neither the buttons nor the soldiers are covered.
  SceneObject& box = screens::Node(root, "TutorialMessage", {0.5f, 1}, {0, -350}, {1100, 150}, {0.5f, 1});
  // The box never takes a tap meant for the battlefield under it.
  screens::Picture(box, screens::Plate({1100, 150}, screens::colors::PANEL, screens::colors::PANEL_EDGE)).raycastTarget = false;
  SceneObject& textObject = screens::Node(box, "Text", {0.5f, 0.5f}, {0, 0}, {1040, 130});
  // The view sits on the root and not on the box, so that hiding the box does not also stop the
  // code that has to show it again.
  auto& view = root.AddComponent<TutorialMessageView>();
  view.plate = &box;
  view.text = &screens::Label(textObject, 34);
  // A lesson's sentence may take two lines.
  view.text->wrap = true;
  box.SetActive(false);
  (void)hud;
}

void BuildSkipButton(Hud& hud, SceneObject& root) {
  SceneObject& holder = screens::Node(root, "SkipTutorial", {1, 0}, {-30, 150}, {260, 80}, {1, 0});
  screens::MenuButton(holder, "Skip", {0.5f, 0.5f}, {0, 0}, {260, 80}, "tutorial_skip", screens::colors::BLUE, 34);
  // The holder is what gets shown and hidden; BindSkipButton looks for the buttons under it.
  holder.SetActive(false);
  hud.skipTutorialButton = &holder;
}

void BuildSwipeHint(Hud& hud, SceneObject& root) {
  SceneObject& swipe = screens::Stretched(root, "Swipe");
  auto& hint = swipe.AddComponent<SwipeHint>();
  SceneObject& hand = screens::Node(swipe, "Hand", {0.5f, 0.45f}, {0, 0}, {110, 130});
  screens::Picture(hand, HandSprite()).raycastTarget = false;
  SceneObject& trail = screens::Node(swipe, "Trail", {0.5f, 0.45f}, {0, 80}, {520, 16});
  screens::Picture(trail, nullptr, {1, 1, 1, 0.45f}).raycastTarget = false;
  hint.hand = &hand;
  swipe.SetActive(false);
  hud.swipeAnimation = &swipe;
}

void BuildArrow(SceneObject& root) {
  SceneObject& layer = screens::Stretched(root, "TutorialArrowLayer");
  // The pivot {1, 0.5} is the middle of the right end, where the sprite has its tip, so the arrow
  // is placed and turned about its tip. The anchor {0, 0} matches the lower-left origin that
  // TutorialArrow::Place counts from.
  SceneObject& arrow = screens::Node(layer, "TutorialArrow", {0, 0}, {0, 0}, {100, 50}, {1, 0.5f});
  screens::Picture(arrow, ArrowSprite()).raycastTarget = false;
  // The arrow is not hidden here: its OnStart first claims the shared instance and then hides it.
  auto& component = arrow.AddComponent<TutorialArrow>();
  component.rectTransform = arrow.GetComponent<engine::RectTransform>();
}

}  // namespace

void TutorialMessageView::OnLateFrame() {
  Game* game = Game::instance;
  SceneObject* message = game ? game->tutorialMessage : nullptr;
  // Without a battle or a message object this is false, and the box is hidden.
  const bool shown = message && message->activeSelf();
  if (plate && plate->activeSelf() != shown) plate->SetActive(shown);
  if (!text) return;
  // A hidden box keeps no old sentence to flash up when it shows again.
  auto* box = shown ? message->GetComponentInChildren<TutorialMessage>(true) : nullptr;
  text->SetText(box ? box->text : "");
}

void SwipeHint::OnFrame() {
  if (!hand) return;
  auto* rect = hand->GetComponent<engine::RectTransform>();
  if (!rect) return;
  // Real time: the hint keeps moving while a lesson holds the game still.
  const double t = std::fmod(engine::Clock::Real(), static_cast<double>(SWEEP_SECONDS)) / SWEEP_SECONDS;
  // One sweep takes `t` from 0 to 1. At 0.25 the sine is 1 and the hand stands at -240, at 0.75 it
  // stands at 240, and at 0 and 0.5 it is in the middle, so the loop repeats without a jump.
  const float x = static_cast<float>(std::sin(t * 2 * 3.14159265358979)) * 240;
  rect->SetAnchoredPosition({-x, 0});
}

void BuildTutorialHud(Hud& hud, SceneObject& root) {
  BuildMessageBox(hud, root);
  BuildSkipButton(hud, root);
  BuildSwipeHint(hud, root);
  BuildArrow(root);
}

}  // namespace veloria
