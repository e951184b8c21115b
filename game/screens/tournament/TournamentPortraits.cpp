#include "game/screens/tournament/TournamentPortraits.h"

#include <memory>

#include "game/ai/personality/Personality.h"

namespace veloria::tournament {

namespace {

using engine::Color;
using engine::Vec2;
using Hair = PortraitLook::Hair;
using Accessory = PortraitLook::Accessory;
using Mouth = PortraitLook::Mouth;

Color Darker(Color c, float f = 0.6f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The bust in a 100 x 100 box: shoulders, neck, head, then hair, face and gear over it.
void DrawBust(engine::ShapeList& s, const PortraitLook& p) {
  s.Circle({50, 50}, 49, p.background, 2.5f, Darker(p.background, 0.55f));
  const Vec2 shoulders[6] = {{16, 6}, {84, 6}, {80, 24}, {64, 32}, {36, 32}, {20, 24}};
  s.Polygon(shoulders, 6, p.shirt, 1.2f, Darker(p.shirt));
  s.Line({50, 28}, {50, 40}, 12, Darker(p.skin, 0.9f));
  // Hair behind the head.
  if (p.hair == Hair::LONG) {
    const Vec2 back[4] = {{28, 30}, {72, 30}, {74, 62}, {26, 62}};
    s.Polygon(back, 4, p.hairColor);
  }
  if (p.hair == Hair::PONYTAIL) s.Line({70, 64}, {80, 40}, 9, p.hairColor);
  if (p.hair == Hair::BUN) s.Circle({50, 82}, 10, p.hairColor);
  s.Circle({50, 58}, 20, p.skin, 1.2f, Darker(p.skin, 0.7f));
  switch (p.hair) {
    case Hair::BALD: break;
    case Hair::SHORT:
    case Hair::LONG:
    case Hair::BUN:
    case Hair::PONYTAIL: {
      const Vec2 top[6] = {{29, 60}, {32, 72}, {42, 79}, {58, 79}, {68, 72}, {71, 60}};
      s.Polygon(top, 6, p.hairColor);
      break;
    }
    case Hair::MOHAWK:
      for (int i = 0; i < 4; ++i) s.Line({50, 70.0f + 3 * i}, {50, 76.0f + 4 * i}, 7, p.hairColor);
      break;
    case Hair::CURLY:
      for (int i = 0; i < 6; ++i) s.Circle({31 + 7.6f * i, 72 + (i % 2) * 4.0f}, 7, p.hairColor);
      break;
    case Hair::SPIKY:
      for (int i = 0; i < 5; ++i) {
        const float x = 33 + 8.5f * i;
        const Vec2 spike[3] = {{x - 5, 70}, {x + 5, 70}, {x + 1, 86}};
        s.Polygon(spike, 3, p.hairColor);
      }
      break;
  }
  s.Circle({43, 60}, 2.6f, p.eyes);
  s.Circle({57, 60}, 2.6f, p.eyes);
  const Color lips = Darker(p.skin, 0.55f);
  switch (p.mouth) {
    case Mouth::SMILE:
      s.Line({43, 49}, {50, 46}, 2, lips);
      s.Line({50, 46}, {57, 49}, 2, lips);
      break;
    case Mouth::GRIN: {
      const Vec2 grin[4] = {{42, 50}, {58, 50}, {55, 45}, {45, 45}};
      s.Polygon(grin, 4, {1, 1, 1, 1}, 1, lips);
      break;
    }
    case Mouth::FLAT: s.Line({44, 48}, {56, 48}, 2, lips); break;
    case Mouth::SMIRK:
      s.Line({44, 48}, {53, 48}, 2, lips);
      s.Line({53, 48}, {57, 51}, 2, lips);
      break;
    case Mouth::OPEN: s.Circle({50, 47}, 3.5f, lips); break;
  }
  const Color gear = p.accessoryColor;
  switch (p.accessory) {
    case Accessory::NONE: break;
    case Accessory::GLASSES:
      s.Circle({43, 60}, 5.5f, {0, 0, 0, 0}, 1.6f, gear);
      s.Circle({57, 60}, 5.5f, {0, 0, 0, 0}, 1.6f, gear);
      s.Line({48.5f, 60}, {51.5f, 60}, 1.6f, gear);
      break;
    case Accessory::HEADBAND: s.Line({30, 68}, {70, 68}, 5, gear); break;
    case Accessory::BEARD: {
      const Vec2 beard[6] = {{31, 54}, {38, 42}, {50, 37}, {62, 42}, {69, 54}, {50, 44}};
      s.Polygon(beard, 6, gear);
      break;
    }
    case Accessory::HELMET: {
      const Vec2 helm[5] = {{28, 62}, {31, 76}, {50, 84}, {69, 76}, {72, 62}};
      s.Polygon(helm, 5, gear, 1.2f, Darker(gear));
      break;
    }
    case Accessory::HEADPHONES:
      s.Line({30, 62}, {50, 82}, 3, gear);
      s.Line({50, 82}, {70, 62}, 3, gear);
      s.Circle({30, 58}, 6, gear);
      s.Circle({70, 58}, 6, gear);
      break;
    case Accessory::CAP: {
      const Vec2 cap[4] = {{30, 68}, {70, 68}, {66, 80}, {34, 80}};
      s.Polygon(cap, 4, gear);
      s.Line({62, 68}, {82, 66}, 4, gear);
      break;
    }
    case Accessory::EARRINGS:
      s.Circle({30, 53}, 2.5f, gear);
      s.Circle({70, 53}, 2.5f, gear);
      break;
  }
}

// What each avatar looks like as a bust: the soldier's colours and gear.
PortraitLook AvatarLook(const std::string& avatar) {
  PortraitLook p;
  p.background = {0.95f, 0.86f, 0.55f, 1};
  if (avatar == "Miner") {
    p.shirt = {0.55f, 0.40f, 0.22f, 1};
    p.accessory = Accessory::HELMET;
    p.accessoryColor = {0.85f, 0.70f, 0.20f, 1};
    p.mouth = Mouth::GRIN;
  } else if (avatar == "Bladekin") {
    p.shirt = {0.62f, 0.20f, 0.18f, 1};
    p.accessory = Accessory::HEADBAND;
    p.accessoryColor = {0.80f, 0.15f, 0.12f, 1};
    p.hair = Hair::SPIKY;
    p.mouth = Mouth::FLAT;
  } else if (avatar == "Fletchan") {
    p.shirt = {0.25f, 0.50f, 0.25f, 1};
    p.hair = Hair::PONYTAIL;
    p.hairColor = {0.75f, 0.55f, 0.25f, 1};
    p.mouth = Mouth::SMIRK;
  } else if (avatar == "Hoplan") {
    p.shirt = {0.70f, 0.55f, 0.20f, 1};
    p.accessory = Accessory::HELMET;
    p.accessoryColor = {0.72f, 0.72f, 0.78f, 1};
    p.mouth = Mouth::FLAT;
  } else if (avatar == "Hexmar") {
    p.shirt = {0.35f, 0.22f, 0.55f, 1};
    p.accessory = Accessory::BEARD;
    p.accessoryColor = {0.88f, 0.88f, 0.90f, 1};
    p.hair = Hair::BALD;
  } else if (avatar == "Giant") {
    p.skin = {0.75f, 0.62f, 0.50f, 1};
    p.shirt = {0.40f, 0.34f, 0.28f, 1};
    p.hair = Hair::BALD;
    p.mouth = Mouth::OPEN;
    p.accessory = Accessory::BEARD;
    p.accessoryColor = {0.35f, 0.22f, 0.12f, 1};
  }
  return p;
}

}  // namespace

engine::SpriteRef PortraitSprite(const PortraitLook& look) {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  DrawBust(s->shapes, look);
  return s;
}

engine::SpriteRef AvatarSprite(const std::string& avatar) { return PortraitSprite(AvatarLook(avatar)); }

engine::SpriteRef EntrantSprite(const std::string& type, const std::string& avatar) {
  if (type == "PLAYER") return AvatarSprite(avatar);
  auto t = Personality::TypeFromName(type);
  const Personality* p = t ? Personalities::Find(*t) : nullptr;
  return PortraitSprite(p ? p->portrait : PortraitLook{});
}

engine::SpriteRef CrownSprite(int difficulty, bool dim) {
  static const Color COLORS[] = {{0.98f, 0.80f, 0.22f, 1}, {0.70f, 0.82f, 0.95f, 1}, {0.90f, 0.25f, 0.30f, 1}};
  Color c = COLORS[difficulty < 0 || difficulty > 2 ? 0 : difficulty];
  if (dim) c = {0.35f, 0.33f, 0.30f, 0.9f};
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 80};
  const Vec2 crown[7] = {{12, 12}, {88, 12}, {94, 66}, {70, 40}, {50, 74}, {30, 40}, {6, 66}};
  s->shapes.Polygon(crown, 7, c, 3, Darker(c, 0.5f));
  s->shapes.Line({14, 20}, {86, 20}, 6, Darker(c, 0.75f));
  for (float x : {6.0f, 50.0f, 94.0f}) s->shapes.Circle({x, x == 50.0f ? 74.0f : 66.0f}, 6, dim ? c : Color{1, 1, 1, 1});
  return s;
}

}  // namespace veloria::tournament
