/*
 * Draws the item and gem icons from vector shapes, with no image files involved. Each call starts
 * a fresh sprite from Blank and adds shapes to its list, using the small helpers for motifs that
 * recur. ItemIcon picks the drawing by the catalogue's image name. Nothing is cached, so a caller
 * that needs an icon repeatedly should keep the returned reference.
 */
#include "game/controls/ItemIcons.h"

#include <memory>

namespace veloria {

using engine::Color;
using engine::Vec2;

namespace {

const Color STEEL{0.82f, 0.84f, 0.88f, 1}, WOOD{0.55f, 0.36f, 0.18f, 1}, GOLD{0.98f, 0.78f, 0.22f, 1};
const Color FIRE{0.95f, 0.35f, 0.12f, 1}, DARK{0.15f, 0.12f, 0.1f, 1};

std::shared_ptr<engine::Sprite> Blank() {
  auto s = std::make_shared<engine::Sprite>();
  // Every coordinate below is laid out in this 100 by 100 square; changing it means redrawing all
  // the icons.
  s->bounds = {0, 0, 100, 100};
  return s;
}

void Gem(engine::ShapeList& shapes, Vec2 c, float r, Color fill) {
  // With centre 50, 50 and r 40 the corners are (10, 64), (30, 90), (70, 90), (90, 64) and (50,
  // 10). Edge and line widths scale with r as well.
  const Vec2 pts[5] = {{c.x - r, c.y + r * 0.35f}, {c.x - r * 0.5f, c.y + r}, {c.x + r * 0.5f, c.y + r},
                       {c.x + r, c.y + r * 0.35f}, {c.x, c.y - r}};
  shapes.Polygon(pts, 5, fill, r * 0.1f, {1, 1, 1, 0.8f});
  shapes.Line({c.x - r, c.y + r * 0.35f}, {c.x + r, c.y + r * 0.35f}, r * 0.08f, {1, 1, 1, 0.6f});
}

void Sword(engine::ShapeList& s, Vec2 from, Vec2 to, float w) {
  s.Line(from, to, w, STEEL);
  // The crosspiece sits a quarter of the way from the grip end. Its slant is fixed and does not
  // turn with the blade, so both crossed swords get the same one.
  const Vec2 mid{from.x + (to.x - from.x) * 0.25f, from.y + (to.y - from.y) * 0.25f};
  s.Line({mid.x - 12, mid.y + 4}, {mid.x + 12, mid.y - 4}, w * 0.8f, WOOD);
}

void Spear(engine::ShapeList& s, Vec2 from, Vec2 to, Color head) {
  s.Line(from, to, 5, WOOD);
  s.Circle(to, 7, head);
}

}  // namespace

engine::SpriteRef GemIcon() {
  auto s = Blank();
  Gem(s->shapes, {50, 50}, 40, {0.35f, 0.85f, 0.95f, 1});
  return s;
}

engine::SpriteRef ItemIcon(const std::string& image) {
  auto s = Blank();
  auto& g = s->shapes;
  // These names must match the image field in the catalogue exactly; a new item without a branch
  // here falls through to the gem.
  if (image == "item_gold_rush") {
    g.Line({25, 15}, {60, 80}, 8, WOOD);
    const Vec2 head[3] = {{40, 85}, {92, 68}, {62, 70}};
    g.Polygon(head, 3, STEEL);
    for (Vec2 c : {Vec2{22, 30}, Vec2{40, 22}, Vec2{30, 45}}) g.Circle(c, 11, GOLD, 2, {0.6f, 0.42f, 0.08f, 1});
  } else if (image == "item_bladekin_rage") {
    g.Circle({50, 50}, 44, {0.85f, 0.15f, 0.1f, 0.35f});
    Sword(g, {25, 20}, {78, 85}, 9);
    Sword(g, {75, 20}, {22, 85}, 9);
  } else if (image == "item_arrow_rain") {
    for (int i = 0; i < 4; ++i) {
      // Arrows stand 20 apart at x 18, 38, 58 and 78. The tips reach 12 to the left and the shafts
      // 10 to the right, so the row spans 6 to 88.
      const float x = 18 + i * 20.0f;
      g.Line({x + 10, 90}, {x - 6, 22}, 4, WOOD);
      const Vec2 tip[3] = {{x - 12, 26}, {x, 24}, {x - 8, 10}};
      g.Polygon(tip, 3, STEEL);
    }
  } else if (image == "item_hoplan_madness") {
    g.Circle({50, 50}, 44, {0.55f, 0.1f, 0.6f, 0.35f});
    Spear(g, {15, 15}, {85, 85}, FIRE);
    // Added after the spear so that the disc covers the middle of its shaft.
    g.Circle({42, 45}, 22, {0.75f, 0.2f, 0.15f, 1}, 4, GOLD);
  } else if (image == "item_spawn_salvel") {
    g.Circle({50, 50}, 40, {0.3f, 0.85f, 0.45f, 0.3f});
    g.Line({50, 20}, {50, 80}, 14, {0.3f, 0.85f, 0.45f, 1});
    g.Line({20, 50}, {80, 50}, 14, {0.3f, 0.85f, 0.45f, 1});
  } else if (image == "item_statue_turret") {
    const Vec2 base[4] = {{20, 10}, {80, 10}, {66, 55}, {34, 55}};
    g.Polygon(base, 4, {0.55f, 0.55f, 0.6f, 1}, 3, DARK);
    g.Circle({50, 65}, 20, FIRE, 3, DARK);
    g.Line({62, 70}, {95, 88}, 6, {1, 0.6f, 0.3f, 1});
  } else if (image == "item_golden_hoplan") {
    Spear(g, {15, 20}, {85, 80}, GOLD);
    g.Circle({45, 45}, 26, GOLD, 4, {0.6f, 0.42f, 0.08f, 1});
  } else if (image == "item_the_elite") {
    Spear(g, {12, 15}, {55, 88}, STEEL);
    // The same spear moved 33 to the right, which keeps the pair parallel.
    Spear(g, {45, 15}, {88, 88}, STEEL);
    const Vec2 crown[5] = {{25, 70}, {35, 92}, {50, 76}, {65, 92}, {75, 70}};
    g.Polygon(crown, 5, GOLD);
  } else if (image == "item_ancient_giant") {
    g.Circle({50, 45}, 38, {0.55f, 0.45f, 0.35f, 1}, 5, WOOD);
    g.Line({28, 80}, {72, 80}, 14, WOOD);
    g.Circle({38, 52}, 6, DARK);
    g.Circle({62, 52}, 6, DARK);
  } else {
    // Any unmatched name still gets a visible icon, slightly smaller than GemIcon's: radius 36
    // against 40.
    Gem(g, {50, 50}, 36, {0.35f, 0.85f, 0.95f, 1});
  }
  return s;
}

}  // namespace veloria
