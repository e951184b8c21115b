/*
 * Turns names and difficulty numbers into vector sprites for the tournament's screens. An entrant
 * called "PLAYER" is drawn from the chosen avatar's look, and other type names are resolved to a
 * personality whose portrait is used. Both paths end in the shared PortraitSprite, while crowns
 * are built shape by shape on each call.
 */
#include "game/screens/tournament/TournamentPortraits.h"

#include <memory>

#include "game/ai/personality/Personality.h"
#include "game/ai/personality/PortraitArt.h"

namespace veloria::tournament {

namespace {

using engine::Color;
using engine::Vec2;
using Hair = PortraitLook::Hair;
using Accessory = PortraitLook::Accessory;
using Mouth = PortraitLook::Mouth;

// Scales red, green and blue but keeps alpha: a red of 0.98 with f = 0.5 becomes 0.49.
Color Darker(Color c, float f = 0.6f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// What each avatar looks like as a bust: the soldier's colours and gear.
PortraitLook AvatarLook(const std::string& avatar) {
  // Each branch sets only what differs from a default PortraitLook. An unknown name matches no
  // branch and gives the default bust on the background set here.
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

engine::SpriteRef AvatarSprite(const std::string& avatar) { return veloria::PortraitSprite(AvatarLook(avatar)); }

engine::SpriteRef EntrantSprite(const std::string& type, const std::string& avatar) {
  if (type == "PLAYER") return AvatarSprite(avatar);
  auto t = Personality::TypeFromName(type);
  const Personality* p = t ? Personalities::Find(*t) : nullptr;
  // A type name that does not resolve, or one without a personality, still gets a face: the
  // default look.
  return veloria::PortraitSprite(p ? p->portrait : PortraitLook{});
}

engine::SpriteRef CrownSprite(int difficulty, bool dim) {
  static const Color COLORS[] = {{0.98f, 0.80f, 0.22f, 1}, {0.70f, 0.82f, 0.95f, 1}, {0.90f, 0.25f, 0.30f, 1}};
  // A difficulty outside 0 to 2 falls back to the first colour, which keeps the index within the
  // table.
  Color c = COLORS[difficulty < 0 || difficulty > 2 ? 0 : difficulty];
  // The colour is replaced before anything is drawn, so the outline and the band, both derived
  // from it, turn dull as well.
  if (dim) c = {0.35f, 0.33f, 0.30f, 0.9f};
  auto s = std::make_shared<engine::Sprite>();
  // The bounds have a ratio of 5 to 4; nodes such as 70 by 56 or 260 by 208 keep it and show the
  // crown undistorted.
  s->bounds = {0, 0, 100, 80};
  const Vec2 crown[7] = {{12, 12}, {88, 12}, {94, 66}, {70, 40}, {50, 74}, {30, 40}, {6, 66}};
  s->shapes.Polygon(crown, 7, c, 3, Darker(c, 0.5f));
  s->shapes.Line({14, 20}, {86, 20}, 6, Darker(c, 0.75f));
  // One ball sits on each tip of the outline: the middle tip is at height 74, the outer two at 66.
  for (float x : {6.0f, 50.0f, 94.0f}) s->shapes.Circle({x, x == 50.0f ? 74.0f : 66.0f}, 6, dim ? c : Color{1, 1, 1, 1});
  return s;
}

}  // namespace veloria::tournament
