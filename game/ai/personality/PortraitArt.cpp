// Drawing order matters: hair that falls behind the head, the shoulders, the head, then the
// face and what sits on it (fringe, glasses, helmet) over everything.
#include "game/ai/personality/PortraitArt.h"

#include <cmath>
#include <memory>
#include <vector>

namespace veloria {

namespace {

using engine::Color;
using engine::Vec2;
using Hair = PortraitLook::Hair;
using Accessory = PortraitLook::Accessory;
using Mouth = PortraitLook::Mouth;

constexpr float PI = 3.14159265f;
// Every feature of the head is placed as an offset from this centre, with y up, so adding to
// HEAD.y moves towards the crown. With a radius of 21 the head spans x 29 to 71 and y 35 to 77.
// The shirt, the neck and the lower ends of LONG hair use fixed numbers instead and do not follow
// when HEAD changes.
constexpr Vec2 HEAD{50, 56};
constexpr float HEAD_R = 21;

// Scales the colour and leaves alpha alone. A factor below 1 darkens and one above 1 brightens;
// nothing is clamped, so 0.9 * 1.15 gives 1.035.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Points on a circle from angle a0 to a1 (degrees, counter-clockwise from +x).
std::vector<Vec2> Arc(Vec2 centre, float r, float a0, float a1, int n) {
  // Both ends are included, so n steps give n + 1 points; n must be above 0 because the step
  // divides by it. From 0 to 180 degrees with n = 16 there are 17 points, 11.25 degrees apart,
  // running from the right side over the crown to the left.
  std::vector<Vec2> out;
  for (int i = 0; i <= n; ++i) {
    const float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n)) * PI / 180;
    out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return out;
}

void Poly(engine::ShapeList& s, const std::vector<Vec2>& pts, Color fill, float outline = 0, Color edge = {}) {
  s.Polygon(pts.data(), static_cast<uint32_t>(pts.size()), fill, outline, edge);
}

void Line(engine::ShapeList& s, const std::vector<Vec2>& pts, float width, Color c) {
  s.Polyline(pts.data(), static_cast<uint32_t>(pts.size()), width, c);
}

// The cap of hair over the crown, down to the brow line.
std::vector<Vec2> Fringe(float lowY) {
  // The arc goes over the crown from right to left, so the four brow points must follow from left
  // to right to lead the outline back to its start. The two inner ones sit 4 and 1 units higher
  // than lowY, which makes the hairline uneven.
  std::vector<Vec2> pts = Arc(HEAD, HEAD_R + 1.5f, 0, 180, 16);
  pts.push_back({HEAD.x - HEAD_R - 1, lowY});
  pts.push_back({HEAD.x - 6, lowY + 4});
  pts.push_back({HEAD.x + 8, lowY + 1});
  pts.push_back({HEAD.x + HEAD_R + 1, lowY});
  return pts;
}

// Drawn before the shirt and the head, which then cover the middle of these shapes and leave only
// what sticks out around them.
void HairBehind(engine::ShapeList& s, const PortraitLook& p) {
  const Color c = p.hairColor;
  switch (p.hair) {
    case Hair::LONG:
      Poly(s, {{HEAD.x - HEAD_R - 4, 24}, {HEAD.x + HEAD_R + 4, 24}, {HEAD.x + HEAD_R + 3, 60}, {HEAD.x - HEAD_R - 3, 60}}, c);
      s.Circle({HEAD.x, HEAD.y + 3}, HEAD_R + 4, c);
      break;
    case Hair::BUN:
      s.Circle({HEAD.x, HEAD.y + HEAD_R + 5}, 10, c, 1, Shade(c, 0.7f));
      break;
    case Hair::PONYTAIL:
      Poly(s, {{HEAD.x + HEAD_R - 4, HEAD.y + 10}, {HEAD.x + HEAD_R + 12, HEAD.y - 4},
               {HEAD.x + HEAD_R + 8, HEAD.y - 26}, {HEAD.x + HEAD_R + 1, HEAD.y - 8}}, c);
      break;
    case Hair::CURLY:
      // Nine overlapping curls, 25 degrees apart: i = 0 sits at 200 degrees, just below the centre
      // on the left, and i = 8 at 0 degrees on the right.
      for (int i = 0; i <= 8; ++i) {
        const float a = (200 - 25 * static_cast<float>(i)) * PI / 180;
        s.Circle({HEAD.x + (HEAD_R + 2) * std::cos(a), HEAD.y + 2 + (HEAD_R + 2) * std::sin(a)}, 8, c);
      }
      break;
    // BALD, SHORT, MOHAWK and SPIKY have nothing behind the head; HairOver draws all there is of
    // them.
    default:
      break;
  }
}

void HairOver(engine::ShapeList& s, const PortraitLook& p) {
  const Color c = p.hairColor;
  switch (p.hair) {
    case Hair::BALD:
      s.Circle({HEAD.x - 7, HEAD.y + 14}, 4, Color{1, 1, 1, 0.35f});
      break;
    case Hair::SHORT:
    case Hair::PONYTAIL:
    case Hair::BUN:
      Poly(s, Fringe(HEAD.y + 9), c);
      break;
    case Hair::LONG:
      Poly(s, Fringe(HEAD.y + 7), c);
      break;
    case Hair::CURLY:
      Poly(s, Fringe(HEAD.y + 11), c);
      for (int i = 0; i < 5; ++i) s.Circle({HEAD.x - 12 + 6 * static_cast<float>(i), HEAD.y + 13}, 4.5f, Shade(c, 1.15f));
      break;
    case Hair::MOHAWK:
      // Five narrow triangles side by side, tallest in the middle. For i = 2 the base is at y 74
      // and the tip at 88; for i = 0 the base drops to 68 and the tip to 78, following the curve
      // of the skull.
      for (int i = 0; i < 5; ++i) {
        const float y = HEAD.y + HEAD_R - 3 - 3 * std::fabs(static_cast<float>(i) - 2);
        const float x = HEAD.x - 8 + 4 * static_cast<float>(i);
        Poly(s, {{x - 3, y}, {x + 3, y}, {x + 1, y + 14 - 2 * std::fabs(static_cast<float>(i) - 2)}}, c);
      }
      break;
    case Hair::SPIKY: {
      std::vector<Vec2> pts = Fringe(HEAD.y + 9);
      Poly(s, pts, c);
      // Six spikes from 160 down to 20 degrees, 28 apart. Their bases lie at radius 19, inside the
      // hair cap, so no gap shows; the tips reach radius 31. The side vector is the tangent with
      // length 5, which makes each base 10 units wide.
      for (int i = 0; i < 6; ++i) {
        const float a = (160 - 28 * static_cast<float>(i)) * PI / 180;
        const Vec2 base{HEAD.x + (HEAD_R - 2) * std::cos(a), HEAD.y + (HEAD_R - 2) * std::sin(a)};
        const Vec2 tip{HEAD.x + (HEAD_R + 10) * std::cos(a), HEAD.y + (HEAD_R + 10) * std::sin(a)};
        const Vec2 side{-std::sin(a) * 5, std::cos(a) * 5};
        Poly(s, {{base.x - side.x, base.y - side.y}, {base.x + side.x, base.y + side.y}, tip}, c);
      }
      break;
    }
  }
}

void Face(engine::ShapeList& s, const PortraitLook& p) {
  const Color ink{0.15f, 0.1f, 0.08f, 1};
  // The eyes sit at x 42 and 58. The iris and glint offsets are not multiplied by side, so both
  // eyes look the same way, while the brow's ends are, so the brows mirror each other and rise
  // outwards.
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 eye{HEAD.x + 8 * side, HEAD.y + 2};
    s.Circle(eye, 4.2f, {1, 1, 1, 1}, 0.8f, ink);
    s.Circle({eye.x + 0.6f, eye.y - 0.3f}, 2.3f, p.eyes);
    s.Circle({eye.x + 1.2f, eye.y + 0.6f}, 0.7f, {1, 1, 1, 1});
    Line(s, {{eye.x - 4 * side, eye.y + 6}, {eye.x + 3 * side, eye.y + 7.5f}}, 1.8f, Shade(p.hairColor, 0.8f));
  }
  Line(s, {{HEAD.x + 0.5f, HEAD.y - 1}, {HEAD.x - 2, HEAD.y - 7}, {HEAD.x + 1.5f, HEAD.y - 8}}, 1.4f, Shade(p.skin, 0.7f));
  const float my = HEAD.y - 12;
  switch (p.mouth) {
    case Mouth::SMILE:
      // With y up, the angles 215 to 325 are the bottom of the circle, so the corners end above
      // the middle: about y 44 against 41.
      Line(s, Arc({HEAD.x, my + 4}, 7, 215, 325, 8), 1.8f, ink);
      break;
    case Mouth::GRIN: {
      // The lower half circle; closing the polygon draws the straight upper lip at y 46.
      std::vector<Vec2> pts = Arc({HEAD.x, my + 2}, 8, 180, 360, 10);
      Poly(s, pts, {1, 1, 1, 1}, 1.2f, ink);
      break;
    }
    case Mouth::FLAT:
      Line(s, {{HEAD.x - 5, my}, {HEAD.x + 5, my}}, 1.8f, ink);
      break;
    case Mouth::SMIRK:
      Line(s, {{HEAD.x - 5, my}, {HEAD.x + 2, my - 1}, {HEAD.x + 6, my + 2}}, 1.8f, ink);
      break;
    case Mouth::OPEN:
      s.Circle({HEAD.x, my}, 3.2f, {0.45f, 0.12f, 0.12f, 1}, 1, ink);
      break;
  }
  s.Circle({HEAD.x - 12, HEAD.y - 6}, 3, {0.95f, 0.45f, 0.45f, 0.25f});
  s.Circle({HEAD.x + 12, HEAD.y - 6}, 3, {0.95f, 0.45f, 0.45f, 0.25f});
}

void AccessoryOver(engine::ShapeList& s, const PortraitLook& p) {
  const Color c = p.accessoryColor;
  switch (p.accessory) {
    case Accessory::NONE:
      break;
    case Accessory::GLASSES:
      // The rings share the centres of the eyes that Face draws, so the two must move together.
      // With radius 6 their inner edges are at x 48 and 52, exactly where the bridge below starts
      // and ends.
      for (float side : {-1.0f, 1.0f}) s.Circle({HEAD.x + 8 * side, HEAD.y + 2}, 6, {0.8f, 0.9f, 1, 0.18f}, 1.6f, c);
      Line(s, {{HEAD.x - 2, HEAD.y + 3}, {HEAD.x + 2, HEAD.y + 3}}, 1.6f, c);
      break;
    case Accessory::HEADBAND:
      Line(s, {{HEAD.x - HEAD_R, HEAD.y + 11}, {HEAD.x + HEAD_R, HEAD.y + 11}}, 4, c);
      break;
    case Accessory::BEARD: {
      // From the left jaw round the chin to the right jaw, then back through two points above the
      // mouth.
      std::vector<Vec2> pts = Arc({HEAD.x, HEAD.y - 2}, HEAD_R + 0.5f, 195, 345, 12);
      pts.push_back({HEAD.x + 6, HEAD.y - 10});
      pts.push_back({HEAD.x - 6, HEAD.y - 10});
      Poly(s, pts, c);
      // The beard has just covered the place where Face put the mouth, so a plain dark line stands
      // in for it whatever p.mouth says.
      Line(s, {{HEAD.x - 5, HEAD.y - 13}, {HEAD.x + 5, HEAD.y - 13}}, 1.6f, Shade(c, 0.5f));
      break;
    }
    case Accessory::HELMET: {
      std::vector<Vec2> dome = Arc({HEAD.x, HEAD.y + 5}, HEAD_R + 3, 0, 180, 16);
      Poly(s, dome, c, 1.2f, Shade(c, 0.6f));
      Line(s, {{HEAD.x - HEAD_R - 5, HEAD.y + 5}, {HEAD.x + HEAD_R + 5, HEAD.y + 5}}, 3, Shade(c, 0.75f));
      // The plume starts at y 83, just inside the dome's top at 85, so the two join without a gap.
      Poly(s, {{HEAD.x - 2, HEAD.y + HEAD_R + 6}, {HEAD.x + 2, HEAD.y + HEAD_R + 6}, {HEAD.x, HEAD.y + HEAD_R + 16}}, {0.8f, 0.15f, 0.15f, 1});
      break;
    }
    case Accessory::HEADPHONES:
      Line(s, Arc(HEAD, HEAD_R + 4, 0, 180, 14), 3, Shade(c, 0.5f));
      for (float side : {-1.0f, 1.0f}) s.Circle({HEAD.x + (HEAD_R + 2) * side, HEAD.y}, 6, c, 1.2f, Shade(c, 0.5f));
      break;
    case Accessory::CAP: {
      std::vector<Vec2> dome = Arc({HEAD.x, HEAD.y + 9}, HEAD_R + 1, 0, 180, 14);
      Poly(s, dome, c, 1, Shade(c, 0.6f));
      // The peak reaches out to the right only, which turns the cap sideways on a face seen from
      // the front.
      Poly(s, {{HEAD.x - 4, HEAD.y + 9}, {HEAD.x + HEAD_R + 12, HEAD.y + 7}, {HEAD.x + HEAD_R + 10, HEAD.y + 11}, {HEAD.x - 4, HEAD.y + 12}},
           Shade(c, 0.8f));
      break;
    }
    case Accessory::EARRINGS:
      for (float side : {-1.0f, 1.0f}) s.Circle({HEAD.x + (HEAD_R + 0.5f) * side, HEAD.y - 7}, 2.2f, c);
      break;
  }
}

}  // namespace

engine::SpriteRef PortraitSprite(const PortraitLook& p) {
  // Each call builds a new sprite; nothing is cached here.
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->bounds = {0, 0, 100, 100};
  engine::ShapeList& s = sprite->shapes;
  s.Circle({50, 50}, 49, p.background, 2, Shade(p.background, 0.6f));
  HairBehind(s, p);
  // Shoulders and neck.
  Poly(s, {{14, 4}, {86, 4}, {82, 20}, {64, 28}, {36, 28}, {18, 20}}, p.shirt, 1.2f, Shade(p.shirt, 0.6f));
  // The neck runs up to y 38 while the head's lowest point is 35, so the head drawn later hides
  // its top edge.
  Poly(s, {{44, 26}, {56, 26}, {56, 38}, {44, 38}}, Shade(p.skin, 0.9f));
  Poly(s, {{40, 28}, {50, 18}, {60, 28}}, Shade(p.shirt, 0.8f));
  // Ears, then the head over them.
  for (float side : {-1.0f, 1.0f}) s.Circle({HEAD.x + HEAD_R * side, HEAD.y}, 4.5f, Shade(p.skin, 0.92f));
  s.Circle(HEAD, HEAD_R, p.skin, 1.2f, Shade(p.skin, 0.65f));
  // The fringe must come before the face: the brows lie at y 64 to 65.5, where a low fringe would
  // otherwise cover them.
  HairOver(s, p);
  Face(s, p);
  AccessoryOver(s, p);
  return sprite;
}

}  // namespace veloria
