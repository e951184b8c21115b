#include "game/screens/campaign/MenuParts.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace veloria::menu {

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

engine::SpriteRef Disc(Color fill, Color edge, float edgeWidth) {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  s->shapes.Circle({50, 50}, 48, fill, edgeWidth, edge);
  return s;
}

engine::SpriteRef GemIcon() {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  const Vec2 gem[6] = {{50, 4}, {92, 52}, {76, 86}, {24, 86}, {8, 52}, {50, 4}};
  s->shapes.Polygon(gem, 5, {0.30f, 0.85f, 0.55f, 1}, 5, {0.10f, 0.45f, 0.28f, 1});
  const Vec2 shine[3] = {{30, 80}, {50, 80}, {36, 56}};
  s->shapes.Polygon(shine, 3, {0.85f, 1, 0.90f, 0.9f});
  return s;
}

engine::SpriteRef FamilyIcon(const std::string& family) {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  const Color steel{0.80f, 0.82f, 0.86f, 1}, wood{0.55f, 0.36f, 0.18f, 1}, gold{0.95f, 0.78f, 0.25f, 1};
  const Color stone{0.62f, 0.60f, 0.56f, 1};
  auto& sh = s->shapes;
  if (family == "miner") {
    sh.Line({30, 15}, {70, 85}, 8, wood);
    const Vec2 head[3] = {{40, 88}, {95, 70}, {62, 72}};
    sh.Polygon(head, 3, steel);
    sh.Circle({25, 25}, 13, gold);
  } else if (family == "bladekin") {
    sh.Line({50, 10}, {50, 90}, 10, steel);
    sh.Line({30, 30}, {70, 30}, 8, wood);
  } else if (family == "fletchan" || family == "castle") {
    const Vec2 bow[5] = {{35, 10}, {55, 30}, {60, 50}, {55, 70}, {35, 90}};
    sh.Polyline(bow, 5, 7, wood);
    sh.Line({35, 10}, {35, 90}, 2, WHITE);
    sh.Line({20, 50}, {88, 50}, 4, steel);
    if (family == "castle") {
      const Vec2 tower[4] = {{62, 4}, {96, 4}, {96, 40}, {62, 40}};
      sh.Polygon(tower, 4, stone, 2, {0.3f, 0.3f, 0.3f, 1});
    }
  } else if (family == "hoplan") {
    sh.Line({20, 15}, {85, 85}, 6, wood);
    sh.Circle({42, 45}, 26, {0.75f, 0.20f, 0.15f, 1}, 5, gold);
  } else if (family == "hexmar") {
    const Vec2 hat[3] = {{20, 35}, {80, 35}, {52, 95}};
    sh.Polygon(hat, 3, {0.35f, 0.25f, 0.65f, 1});
    sh.Circle({50, 20}, 12, {0.55f, 0.85f, 1.0f, 1});
  } else if (family == "giant") {
    sh.Circle({50, 55}, 38, {0.55f, 0.45f, 0.35f, 1}, 5, wood);
    sh.Line({30, 20}, {70, 20}, 14, wood);
  } else if (family == "statue") {
    const Vec2 base[4] = {{20, 5}, {80, 5}, {70, 25}, {30, 25}};
    sh.Polygon(base, 4, stone);
    const Vec2 body[4] = {{36, 25}, {64, 25}, {60, 75}, {40, 75}};
    sh.Polygon(body, 4, stone);
    sh.Circle({50, 84}, 12, stone);
    const Vec2 crown[5] = {{38, 92}, {44, 100}, {50, 94}, {56, 100}, {62, 92}};
    sh.Polyline(crown, 5, 4, gold);
  } else if (family == "chest") {
    const Vec2 body[4] = {{10, 8}, {90, 8}, {90, 60}, {10, 60}};
    sh.Polygon(body, 4, wood, 4, {0.35f, 0.22f, 0.10f, 1});
    const Vec2 lid[4] = {{10, 60}, {90, 60}, {80, 88}, {20, 88}};
    sh.Polygon(lid, 4, {0.62f, 0.42f, 0.22f, 1}, 4, {0.35f, 0.22f, 0.10f, 1});
    sh.Circle({50, 56}, 9, gold);
  } else {  // barricade
    for (int i = 0; i < 4; ++i) sh.Line({14.0f + i * 24, 8}, {20.0f + i * 24, 92}, 10, wood);
    sh.Line({6, 35}, {94, 35}, 6, {0.40f, 0.25f, 0.12f, 1});
    sh.Line({6, 65}, {94, 65}, 6, {0.40f, 0.25f, 0.12f, 1});
  }
  return s;
}

SceneObject& CanvasRoot(engine::World& world, const std::string& name, int sortOrder) {
  SceneObject& root = world.CreateObject(name);
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortOrder = sortOrder;
  return root;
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
  text.wrap = false;
  text.color = color;
  return text;
}

engine::Text& TermText(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                       const std::string& term, float fontSize, Color color) {
  engine::Text& t = Label(Node(parent, name, anchor, position, size), fontSize, engine::TextAlign::CENTRE, color);
  if (!term.empty()) t.SetTerm(term);
  return t;
}

engine::Button& MenuButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                           const std::string& term, Color color, float fontSize) {
  SceneObject& o = Node(parent, name, anchor, position, size);
  Picture(o, Box(color, PANEL_EDGE));
  auto& button = o.AddComponent<engine::Button>();
  engine::Text& label = Label(Stretched(o, "Label", 8), fontSize);
  label.SetTerm(term);
  return button;
}

void Backdrop(SceneObject& root) {
  SceneObject& o = Stretched(root, "Backdrop");
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 1920, 1080};
  auto& sh = s->shapes;
  sh.Gradient({0, 0}, {1920, 1080}, {0.42f, 0.62f, 0.85f, 1}, {0.80f, 0.86f, 0.78f, 1});
  const Vec2 far[6] = {{0, 380}, {380, 560}, {760, 430}, {1200, 600}, {1920, 420}, {1920, 0}};
  const Vec2 farClosed[7] = {far[0], far[1], far[2], far[3], far[4], far[5], {0, 0}};
  sh.Polygon(farClosed, 7, {0.45f, 0.58f, 0.42f, 1});
  const Vec2 near[6] = {{0, 250}, {500, 330}, {1000, 260}, {1500, 340}, {1920, 280}, {1920, 0}};
  const Vec2 nearClosed[7] = {near[0], near[1], near[2], near[3], near[4], near[5], {0, 0}};
  sh.Polygon(nearClosed, 7, {0.33f, 0.48f, 0.26f, 1});
  Picture(o, s).raycastTarget = false;
}

void ScreenCamera(engine::World& world) {
  SceneObject& cameraObject = world.CreateObject("MainCamera");
  cameraObject.SetTag("MainCamera");
  cameraObject.SetPosition({0, 0, -10});
  cameraObject.AddComponent<engine::Camera>();
}

}  // namespace veloria::menu
