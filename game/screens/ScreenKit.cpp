/*
 * The shared kit the menu screens are built from: artwork, placed objects, labels, buttons,
 * dialogs, music and the change of scene. A screen starts with ScreenRoot, which makes the canvas
 * and, if asked, the backdrop, and hangs everything else beneath it. The larger pieces are made of
 * the smaller ones: Panel is a Node with a Plate picture, Dialog puts a Panel over a dimmed layer,
 * and MenuButton joins a Node, a Plate and a TermLabel. Most builders return a reference to the
 * new piece, so callers can change its defaults or attach listeners.
 */
#include "game/screens/ScreenKit.h"

#include <algorithm>
#include <memory>

#include "engine/audio/MenuMusic.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/Services.h"

namespace veloria::screens {

engine::SpriteRef Box(Color fill, Color edge, float edgeWidth) {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  // Corners cut at 45 degrees: reads as a framed plate at any size.
  const Vec2 pts[8] = {{6, 0}, {94, 0}, {100, 6}, {100, 94}, {94, 100}, {6, 100}, {0, 94}, {0, 6}};
  s->shapes.Polygon(pts, 8, fill, edgeWidth, edge);
  return s;
}

// Drawn at the real size of its rectangle, unlike Box with its fixed 100 by 100 square, so the cut
// corners keep their angle on wide plates.
engine::SpriteRef Plate(Vec2 size, Color fill, Color edge, float edgeWidth) {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, size.x, size.y};
  // The cut is a sixth of the shorter side, at most 18: a 440 by 100 button gets about 16.7, a 500
  // by 560 card gets 18.
  const float c = std::min(18.0f, std::min(size.x, size.y) / 6);
  const Vec2 pts[8] = {{c, 0}, {size.x - c, 0}, {size.x, c}, {size.x, size.y - c},
                       {size.x - c, size.y}, {c, size.y}, {0, size.y - c}, {0, c}};
  s->shapes.Polygon(pts, 8, fill, edgeWidth, edge);
  return s;
}

engine::SpriteRef Disc(Color fill, Color edge, float edgeWidth) {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  s->shapes.Circle({50, 50}, 48, fill, edgeWidth, edge);
  return s;
}

// Painted from back to front: sky, sun, far ridge, near ridge. Each shape covers the ones before
// it, so the order of the calls must stay.
engine::SpriteRef Backdrop(Color top, Color bottom) {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 1920, 1080};
  // An evening sky over two ridges of hills: the country the campaign is fought over.
  s->shapes.Gradient({0, 0}, {1920, 1080}, top, bottom);
  // The sun reaches from y 260 to 500, while the far ridge stands at about 415 at x 1500, so only
  // the upper part shows above the hills.
  s->shapes.Circle({1500, 380}, 120, {1.0f, 0.86f, 0.55f, 0.85f});
  // Both ridges begin and end at y 0, which closes the outline along the bottom edge and fills the
  // ground beneath the crest.
  const Vec2 far[8] = {{0, 0}, {0, 360}, {380, 470}, {760, 390}, {1150, 500}, {1560, 400}, {1920, 460}, {1920, 0}};
  s->shapes.Polygon(far, 8, {0.36f, 0.38f, 0.45f, 1});
  const Vec2 near[7] = {{0, 0}, {0, 230}, {500, 300}, {980, 210}, {1420, 290}, {1920, 220}, {1920, 0}};
  s->shapes.Polygon(near, 7, {0.22f, 0.30f, 0.20f, 1});
  return s;
}

SceneObject& Node(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
  SceneObject& o = parent.world().CreateObject(name, &parent);
  o.AddComponent<engine::RectTransform>().Place(anchor, position, size, pivot);
  return o;
}

SceneObject& Stretched(SceneObject& parent, const std::string& name, float inset) {
  SceneObject& o = parent.world().CreateObject(name, &parent);
  o.AddComponent<engine::RectTransform>().Stretch(inset);
  return o;
}

engine::Image& Picture(SceneObject& o, engine::SpriteRef sprite, Color color) {
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  image.color = color;
  return image;
}

// Wrapping is off, so longer texts need it switched on through the returned reference, as the play
// menu does for its descriptions.
engine::Text& Label(SceneObject& o, float size, engine::TextAlign align, Color color) {
  auto& text = o.AddComponent<engine::Text>();
  text.fontSize = size;
  text.align = align;
  text.verticalAlign = engine::TextAnchor::MIDDLE;
  text.outline = 2;
  text.wrap = false;
  text.color = color;
  return text;
}

engine::Text& TermLabel(SceneObject& parent, const std::string& name, const std::string& term, float size, Color color) {
  engine::Text& t = Label(Stretched(parent, name), size, engine::TextAlign::CENTRE, color);
  t.SetTerm(term);
  return t;
}

SceneObject& ScreenRoot(engine::World& world, const std::string& name, int sortOrder, bool backdrop) {
  SceneObject& root = world.CreateObject(name);
  root.AddComponent<engine::Canvas>().sortOrder = sortOrder;
  if (backdrop) {
    SceneObject& back = Stretched(root, "Backdrop");
    // The backdrop is only a picture and must not catch taps.
    Picture(back, Backdrop()).raycastTarget = false;
  }
  return root;
}

// Centred on its parent, with position as the offset from the middle. The plate ignores taps;
// Dialog turns that around for its own plate.
SceneObject& Panel(SceneObject& parent, const std::string& name, Vec2 size, Vec2 position) {
  SceneObject& plate = Node(parent, name, {0.5f, 0.5f}, position, size);
  Picture(plate, Plate(size, colors::PANEL, colors::PANEL_EDGE, 5)).raycastTarget = false;
  return plate;
}

// Returns the full-screen layer and not the plate, so activating or hiding the result affects the
// dim layer and the plate together. Contents belong on the plate, which DialogPlate finds.
SceneObject& Dialog(SceneObject& parent, const std::string& name, Vec2 plateSize, const std::string& titleTerm) {
  SceneObject& dialog = Stretched(parent, name);
  // The dim layer takes the taps meant for the screen behind.
  Picture(dialog, nullptr, colors::DIM);
  dialog.AddComponent<engine::KeyboardScope>();
  SceneObject& plate = Panel(dialog, "Plate", plateSize);
  // Panel has just switched this off; in a dialog the plate takes taps as well.
  plate.GetComponent<engine::Image>()->raycastTarget = true;
  Title(plate, titleTerm, -70).fontSize = fonts::HEADING;
  // Every dialog starts hidden, and the caller shows it with SetActive(true). Contents can be
  // added while it is hidden.
  dialog.SetActive(false);
  return dialog;
}

// Expects an object made by Dialog. The child is looked up by name and dereferenced without a
// test, so the name here must match the one given there.
SceneObject& DialogPlate(SceneObject& dialog) { return *dialog.FindChild("Plate"); }

// Anchored to the top edge of the parent with y pointing up, so a negative y such as the -70 used
// by Dialog moves the title down.
engine::Text& Title(SceneObject& parent, const std::string& term, float y) {
  SceneObject& o = Node(parent, "Title", {0.5f, 1}, {0, y}, {1400, 110});
  engine::Text& t = Label(o, fonts::TITLE, engine::TextAlign::CENTRE, colors::GOLD_TEXT);
  t.outline = 4;
  t.SetTerm(term);
  return t;
}

engine::Button& MenuButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                           const std::string& term, Color color, float fontSize) {
  SceneObject& o = Node(parent, name, anchor, position, size);
  Picture(o, Plate(size, color, colors::PANEL_EDGE, 3));
  // No action is attached yet: the caller adds its listener to the returned button.
  auto& button = o.AddComponent<engine::Button>();
  // The focused or hovered button lights up rather than dims.
  button.highlightedColor = {1.25f, 1.2f, 1.05f, 1};
  TermLabel(o, "Label", term, fontSize);
  return button;
}

// Sits at the top left of the parent and is marked as the cancel button, like the ones that close
// the dialogs.
engine::Button& BackButton(SceneObject& parent, std::function<void()> action) {
  engine::Button& back = MenuButton(parent, "BackButton", {0, 1}, {150, -70}, {240, 90}, "menu_back");
  back.isCancelButton = true;
  back.onClick.AddListener(std::move(action));
  return back;
}

// Creates a separate object for the music, outside the screen's own root.
void MenuMusicTrack(engine::World& world) {
  SceneObject& o = world.CreateObject("MenuMusic");
  o.AddComponent<engine::MusicPlayer>().Play("MenuMusic");
  o.AddComponent<engine::MenuMusic>();
}

// Screens that leave through here share the same service call and the same last two arguments, so
// a change to them affects every such move.
void GoTo(const std::string& scene) { Services::Get().LoadLevel(scene, true, 0.5f); }

}  // namespace veloria::screens
