/*
 * Draws the menu icons as vector shapes and supplies the camera, canvas root and labels that the
 * campaign screens are built from. Both icon functions select a drawing by name and return a new
 * sprite on each call, so nothing is cached or shared between callers. UpgradeIcon hands names it
 * has no drawing for to FamilyIcon, which ends in a default picture, so a caller gets an icon for
 * any name.
 */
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

// Shapes use a 100 by 100 space with y pointing up, and later shapes cover earlier ones, so the
// order of the calls matters. The names are compared exactly; an unknown or empty family gets the
// barricade.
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
    // The castle shares the bow and adds a tower in the lower right corner, drawn last so that it
    // covers the bow there.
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
    // Drawn after body and lid, so the lock lies over the seam between them at y 60.
    sh.Circle({50, 56}, 9, gold);
  } else {  // barricade
    // Four planks 24 apart, each leaning 6 to the right: the first runs from x 14 to 20, the last
    // from 86 to 92. The two rails come afterwards and cross over them.
    for (int i = 0; i < 4; ++i) sh.Line({14.0f + i * 24, 8}, {20.0f + i * 24, 92}, 10, wood);
    sh.Line({6, 35}, {94, 35}, 6, {0.40f, 0.25f, 0.12f, 1});
    sh.Line({6, 65}, {94, 65}, 6, {0.40f, 0.25f, 0.12f, 1});
  }
  return s;
}

// Looks at the upgrade first; the family matters only when the upgrade has no picture of its own.
engine::SpriteRef UpgradeIcon(const std::string& upgrade, const std::string& family) {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  auto& sh = s->shapes;
  const Color steel{0.80f, 0.82f, 0.86f, 1}, wood{0.55f, 0.36f, 0.18f, 1}, gold{0.95f, 0.78f, 0.25f, 1};
  const Color ink{0.25f, 0.18f, 0.10f, 1}, red{0.78f, 0.18f, 0.14f, 1};
  if (upgrade == "miner_bag") {
    sh.Circle({50, 40}, 32, {0.72f, 0.58f, 0.38f, 1}, 4, ink);
    const Vec2 neck[4] = {{38, 66}, {62, 66}, {56, 82}, {44, 82}};
    sh.Polygon(neck, 4, {0.72f, 0.58f, 0.38f, 1}, 3, ink);
    sh.Line({38, 70}, {62, 70}, 5, wood);
    sh.Circle({50, 38}, 10, gold);
  } else if (upgrade == "statue_income") {
    // The crown's outline runs along the base and then back from right to left over three peaks,
    // at x 90, 50 and 10, with the dips at 68 and 32.
    const Vec2 crown[7] = {{15, 25}, {85, 25}, {90, 75}, {68, 50}, {50, 85}, {32, 50}, {10, 75}};
    sh.Polygon(crown, 7, gold, 4, {0.6f, 0.42f, 0.08f, 1});
    sh.Circle({50, 38}, 7, red);
  } else if (upgrade == "bladekin_speed") {
    const Vec2 helm[6] = {{18, 30}, {82, 30}, {80, 60}, {65, 82}, {35, 82}, {20, 60}};
    sh.Polygon(helm, 6, steel, 4, {0.35f, 0.35f, 0.4f, 1});
    sh.Line({50, 30}, {50, 82}, 5, {0.55f, 0.57f, 0.62f, 1});
  } else if (upgrade == "fletchan_arrow") {
    const Vec2 quiver[4] = {{30, 10}, {62, 10}, {70, 70}, {38, 70}};
    sh.Polygon(quiver, 4, wood, 4, ink);
    // The shafts start at y 60, below the quiver's upper edge at 70, and are drawn over it; each
    // arrow ends in a short red stroke. They stand at x 42, 52 and 62.
    for (int i = 0; i < 3; ++i) {
      const float x = 42.0f + 10 * static_cast<float>(i);
      sh.Line({x, 60}, {x + 6, 92}, 4, steel);
      sh.Line({x + 2, 88}, {x + 10, 96}, 6, red);
    }
  } else if (upgrade == "hoplan_helmet") {
    const Vec2 helm[6] = {{22, 20}, {78, 20}, {78, 62}, {64, 74}, {36, 74}, {22, 62}};
    sh.Polygon(helm, 6, gold, 4, {0.6f, 0.42f, 0.08f, 1});
    // The crest starts at y 74, exactly where the helmet's top edge ends, so the two shapes meet
    // without a gap.
    const Vec2 crest[4] = {{30, 74}, {70, 74}, {62, 96}, {38, 96}};
    sh.Polygon(crest, 4, red);
    sh.Line({40, 30}, {40, 55}, 6, ink);
    sh.Line({60, 30}, {60, 55}, 6, ink);
  } else if (upgrade == "hoplan_spear") {
    sh.Line({15, 15}, {78, 78}, 7, wood);
    // The tip overlaps the end of the shaft at 78, 78 and is drawn after it, which hides the
    // joint.
    const Vec2 tip[3] = {{72, 72}, {95, 95}, {84, 66}};
    sh.Polygon(tip, 3, steel, 2, ink);
  } else if (upgrade == "hoplan_shield") {
    sh.Circle({50, 50}, 40, red, 6, gold);
    // A smaller disc in the rim's colour on top makes the boss of the shield.
    sh.Circle({50, 50}, 12, gold);
  } else if (upgrade == "hexmar_stun") {
    sh.Line({35, 8}, {62, 78}, 7, wood);
    sh.Circle({64, 84}, 13, {0.55f, 0.85f, 1.0f, 1}, 3, {0.3f, 0.5f, 0.8f, 1});
    sh.Line({78, 70}, {90, 62}, 3, {1, 1, 0.6f, 1});
    sh.Line({76, 92}, {92, 96}, 3, {1, 1, 0.6f, 1});
  } else {
    // The sword upgrade shows the bladekin icon whatever family is passed. Other names use the
    // family's icon, and the empty sprite made above is dropped.
    return FamilyIcon(upgrade == "bladekin_sword" ? "bladekin" : family);
  }
  return s;
}

// Makes the scene's camera as well as its root, so a scene should call this once; a second call
// would add another object tagged MainCamera. The backdrop flag is passed on, and the map turns it
// off because it draws its own parchment.
SceneObject& CanvasRoot(engine::World& world, const std::string& name, bool backdrop) {
  SceneObject& cameraObject = world.CreateObject("MainCamera");
  cameraObject.SetTag("MainCamera");
  // The camera stands back on the z axis, 10 units from the plane at z 0.
  cameraObject.SetPosition({0, 0, -10});
  cameraObject.AddComponent<engine::Camera>();
  return screens::ScreenRoot(world, name, 0, backdrop);
}

engine::Text& TermText(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                       const std::string& term, float fontSize, Color color) {
  engine::Text& t = Label(Node(parent, name, anchor, position, size), fontSize, engine::TextAlign::CENTRE, color);
  // An empty term means the caller sets the text itself, as the map does with its progress line.
  if (!term.empty()) t.SetTerm(term);
  return t;
}

}  // namespace veloria::menu
