/*
 * Draws the panels' artwork as vector shapes and assembles their small interface pieces. Each
 * sprite function makes a new sprite in a 100 by 100 box whose y axis points up. The other
 * functions add a child object with its rectangle, or put an image or a text on an object, and
 * return a reference so the caller can adjust the result. TermButton chains them: Node places it,
 * Picture and Box frame it, and a Label on a Stretched child carries the term.
 */
#include "game/screens/PanelParts.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace veloria::panel {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

engine::SpriteRef Box(Color fill, Color edge, float edgeWidth) {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  // Corners cut at 45 degrees: reads as a framed plate at any size.
  const Vec2 pts[8] = {{6, 0}, {94, 0}, {100, 6}, {100, 94}, {94, 100}, {6, 100}, {0, 94}, {0, 6}};
  s->shapes.Polygon(pts, 8, fill, edgeWidth, edge);
  return s;
}

engine::SpriteRef Tick() {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  s->shapes.Circle({50, 50}, 46, {0.20f, 0.55f, 0.22f, 1}, 4, {0.85f, 0.95f, 0.80f, 1});
  // The stroke starts at the left, dips to y 31 and rises to y 70 at the right; it is drawn after
  // the disc so that it lies on top.
  const Vec2 mark[3] = {{24, 52}, {43, 31}, {78, 70}};
  s->shapes.Polyline(mark, 3, 11, WHITE);
  return s;
}

engine::SpriteRef AchievementEmblem(const std::string& picturePath) {
  // Only what follows the first slash counts: "achievements_new/FULL" gives "FULL". Without a
  // slash, find returns npos, adding 1 wraps it to 0, and the whole string is the group.
  const std::string group = picturePath.substr(picturePath.find('/') + 1);
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  // A medal per group: its colour and the symbol on it say which kind of deed it was.
  Color medal{0.55f, 0.55f, 0.60f, 1};
  // A group that matches none of these keeps the grey set above and gets the star below. A new
  // group needs a branch both here and in the chain of symbols.
  if (group == "FIRST") medal = {0.75f, 0.22f, 0.18f, 1};
  else if (group == "FINISH") medal = {0.90f, 0.70f, 0.20f, 1};
  else if (group == "FULL") medal = {0.25f, 0.50f, 0.80f, 1};
  else if (group == "ENDLESS") medal = {0.35f, 0.60f, 0.30f, 1};
  else if (group == "UNLOCK") medal = {0.60f, 0.35f, 0.70f, 1};
  else if (group == "WIN") medal = {0.95f, 0.80f, 0.35f, 1};
  s->shapes.Circle({50, 50}, 46, medal, 5, {0.25f, 0.18f, 0.10f, 1});
  const Color mark{1, 1, 1, 0.92f};
  if (group == "FIRST") {  // a sword
    s->shapes.Line({30, 26}, {72, 74}, 8, mark);
    s->shapes.Line({28, 46}, {48, 26}, 7, mark);
  } else if (group == "FINISH") {  // a flag
    s->shapes.Line({34, 22}, {34, 80}, 6, mark);
    const Vec2 flag[3] = {{36, 80}, {74, 66}, {36, 52}};
    s->shapes.Polygon(flag, 3, mark);
  } else if (group == "FULL") {  // an upward arrow
    const Vec2 arrow[7] = {{50, 82}, {76, 54}, {60, 54}, {60, 22}, {40, 22}, {40, 54}, {24, 54}};
    s->shapes.Polygon(arrow, 7, mark);
  } else if (group == "ENDLESS") {  // a moon
    s->shapes.Circle({50, 50}, 26, mark);
    // A second disc in the medal's own colour, set up and to the right, covers part of the white
    // one and leaves a crescent. It must be drawn after it and keep the medal's colour.
    s->shapes.Circle({62, 58}, 22, medal);
  } else if (group == "UNLOCK" || group == "WIN") {  // a crown
    const Vec2 crown[7] = {{24, 30}, {76, 30}, {80, 70}, {64, 52}, {50, 76}, {36, 52}, {20, 70}};
    s->shapes.Polygon(crown, 7, mark);
  } else {  // a star
    const Vec2 star[10] = {{50, 82}, {58, 60}, {82, 60}, {62, 46}, {70, 22},
                           {50, 36}, {30, 22}, {38, 46}, {18, 60}, {42, 60}};
    s->shapes.Polygon(star, 10, mark);
  }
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

engine::Text& Label(SceneObject& o, float size, engine::TextAlign align, Color color) {
  auto& text = o.AddComponent<engine::Text>();
  text.fontSize = size;
  text.align = align;
  text.verticalAlign = engine::TextAnchor::MIDDLE;
  text.outline = 2;
  // Text stays on one line unless the caller turns wrapping on through the returned reference.
  text.wrap = false;
  text.color = color;
  return text;
}

engine::Button& TermButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                           const std::string& term, float fontSize) {
  SceneObject& o = Node(parent, name, anchor, position, size);
  Picture(o, Box(BUTTON, EDGE));
  // The button is returned without a listener; the caller attaches the action.
  auto& button = o.AddComponent<engine::Button>();
  Label(Stretched(o, "Label"), fontSize).SetTerm(term);
  return button;
}

}  // namespace veloria::panel
