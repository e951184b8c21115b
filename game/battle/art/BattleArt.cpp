#include "game/battle/art/BattleArt.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace veloria::art {

using engine::Color;
using engine::ShapeList;
using engine::Vec2;

namespace {

void Poly(ShapeList& out, std::initializer_list<Vec2> pts, Color fill, float outline = 0, Color outlineColor = {}) {
  std::vector<Vec2> v(pts);
  out.Polygon(v.data(), static_cast<uint32_t>(v.size()), fill, outline, outlineColor);
}

void Rect(ShapeList& out, float x0, float y0, float x1, float y1, Color fill, float outline = 0,
          Color outlineColor = {}) {
  Poly(out, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, fill, outline, outlineColor);
}


// A small deterministic hash for the placement of decorations (same art every run).
float Hash(int i) {
  uint32_t x = static_cast<uint32_t>(i) * 2654435761u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  return static_cast<float>(x & 0xFFFF) / 65535.0f;
}

struct Palette {
  Color skyTop, skyBottom, mountain, mountainSnow, hill, hillDark, tree, ground, groundDark, grass, path, stone;
  Color sun;
  bool moon = false;
  bool stars = false;
};

Palette PaletteOf(Theme theme) {
  switch (theme) {
    case Theme::DUSK:
      return {{0.30f, 0.22f, 0.45f},  {0.98f, 0.60f, 0.35f}, {0.42f, 0.30f, 0.42f}, {0.85f, 0.70f, 0.70f},
              {0.38f, 0.36f, 0.30f},  {0.28f, 0.27f, 0.24f}, {0.20f, 0.22f, 0.18f}, {0.46f, 0.40f, 0.26f},
              {0.34f, 0.29f, 0.19f},  {0.42f, 0.45f, 0.22f}, {0.58f, 0.47f, 0.32f}, {0.50f, 0.46f, 0.44f},
              {1.00f, 0.78f, 0.40f},  false,                 false};
    case Theme::NIGHT:
      return {{0.03f, 0.05f, 0.14f},  {0.12f, 0.18f, 0.35f}, {0.12f, 0.15f, 0.26f}, {0.45f, 0.50f, 0.62f},
              {0.12f, 0.20f, 0.22f},  {0.08f, 0.14f, 0.16f}, {0.05f, 0.10f, 0.11f}, {0.20f, 0.26f, 0.24f},
              {0.13f, 0.18f, 0.17f},  {0.17f, 0.30f, 0.25f}, {0.28f, 0.30f, 0.30f}, {0.34f, 0.36f, 0.40f},
              {0.92f, 0.94f, 0.85f},  true,                  true};
    case Theme::DAY:
    default:
      return {{0.33f, 0.58f, 0.92f},  {0.78f, 0.90f, 0.98f}, {0.52f, 0.60f, 0.72f}, {0.95f, 0.97f, 1.00f},
              {0.42f, 0.66f, 0.32f},  {0.32f, 0.52f, 0.25f}, {0.20f, 0.40f, 0.18f}, {0.56f, 0.72f, 0.34f},
              {0.44f, 0.58f, 0.27f},  {0.36f, 0.62f, 0.24f}, {0.76f, 0.66f, 0.45f}, {0.62f, 0.62f, 0.60f},
              {1.00f, 0.95f, 0.65f},  false,                 false};
  }
}

const Color STONE{0.66f, 0.65f, 0.62f};
const Color STONE_DARK{0.46f, 0.45f, 0.43f};
const Color STONE_LIGHT{0.80f, 0.79f, 0.76f};
const Color OUTLINE{0.16f, 0.15f, 0.14f};
const Color GOLD{0.96f, 0.78f, 0.22f};

}  // namespace

SideColors SideColors::Friendly() { return {{0.22f, 0.45f, 0.86f}, {0.12f, 0.25f, 0.55f}, {0.55f, 0.72f, 1.0f}}; }
SideColors SideColors::Enemy() { return {{0.82f, 0.22f, 0.18f}, {0.50f, 0.10f, 0.09f}, {1.0f, 0.55f, 0.45f}}; }

const char* ThemeName(Theme theme) {
  switch (theme) {
    case Theme::DUSK: return "Dusk";
    case Theme::NIGHT: return "Night";
    default: return "Day";
  }
}

void DrawStatue(ShapeList& out, const SideColors& side, bool isMainStatue) {
  // Pedestal: three stepped blocks.
  Rect(out, -1.25f, -0.75f, 1.25f, -0.35f, STONE_DARK, 0.05f, OUTLINE);
  Rect(out, -1.0f, -0.35f, 1.0f, 0.35f, STONE, 0.05f, OUTLINE);
  Rect(out, -0.8f, 0.35f, 0.8f, 0.6f, STONE_LIGHT, 0.05f, OUTLINE);
  // A banner in the side's colours hangs from the pedestal.
  Poly(out, {{-0.45f, 0.3f}, {0.45f, 0.3f}, {0.45f, -0.25f}, {0.0f, -0.05f}, {-0.45f, -0.25f}}, side.main, 0.04f,
       side.dark);
  out.Circle({0, 0.08f}, 0.1f, GOLD);
  // The figure: legs, body with a cloak, head, a raised sword and a shield.
  Poly(out, {{-0.45f, 0.6f}, {-0.2f, 0.6f}, {-0.1f, 1.6f}, {-0.4f, 1.6f}}, STONE, 0.05f, OUTLINE);
  Poly(out, {{0.2f, 0.6f}, {0.45f, 0.6f}, {0.4f, 1.6f}, {0.1f, 1.6f}}, STONE, 0.05f, OUTLINE);
  Poly(out, {{-0.75f, 1.3f}, {-0.5f, 2.9f}, {0.5f, 2.9f}, {0.7f, 1.3f}}, STONE_DARK, 0.05f, OUTLINE);
  Poly(out, {{-0.5f, 1.5f}, {0.5f, 1.5f}, {0.55f, 2.95f}, {-0.55f, 2.95f}}, STONE, 0.05f, OUTLINE);
  Rect(out, -0.55f, 1.6f, 0.55f, 1.8f, side.main, 0.03f, side.dark);  // sash in the side's colour
  out.Circle({0, 3.3f}, 0.38f, STONE_LIGHT, 0.05f, OUTLINE);
  Poly(out, {{-0.4f, 3.35f}, {0.4f, 3.35f}, {0.3f, 3.75f}, {-0.3f, 3.75f}}, STONE, 0.05f, OUTLINE);  // helmet
  if (isMainStatue) {
    // The crown of the player's statue.
    Poly(out, {{-0.32f, 3.72f}, {0.32f, 3.72f}, {0.38f, 4.05f}, {0.18f, 3.88f}, {0.0f, 4.12f}, {-0.18f, 3.88f},
               {-0.38f, 4.05f}},
         GOLD, 0.04f, OUTLINE);
  } else {
    Poly(out, {{-0.1f, 3.75f}, {0.1f, 3.75f}, {0.0f, 4.25f}}, side.main, 0.04f, side.dark);  // crest
  }
  // Sword raised forward (towards +x).
  out.Line({0.55f, 2.7f}, {1.35f, 4.1f}, 0.16f, STONE_LIGHT);
  out.Line({0.4f, 2.55f}, {0.8f, 2.35f}, 0.12f, STONE_DARK);
  out.Circle({0.55f, 2.6f}, 0.12f, STONE_DARK);
  // Shield on the near side.
  Poly(out, {{-0.95f, 2.6f}, {-0.2f, 2.6f}, {-0.25f, 1.7f}, {-0.58f, 1.35f}, {-0.9f, 1.7f}}, side.main, 0.06f,
       side.dark);
  out.Circle({-0.57f, 2.1f}, 0.14f, GOLD);
}

void DrawWall(ShapeList& out) {
  // A palisade of sharpened stakes that crosses the strip, with a stone footing.
  const Color wood{0.55f, 0.38f, 0.22f};
  const Color woodDark{0.36f, 0.24f, 0.14f};
  for (int i = 0; i < 5; ++i) {
    const float x = -0.4f + 0.2f * i;
    const float top = 1.3f + 0.18f * ((i * 7) % 3);
    Poly(out, {{x - 0.09f, -1.2f}, {x + 0.09f, -1.2f}, {x + 0.09f, top}, {x, top + 0.25f}, {x - 0.09f, top}}, wood,
         0.04f, woodDark);
  }
  Rect(out, -0.55f, 0.2f, 0.55f, 0.38f, woodDark);
  Rect(out, -0.55f, 0.95f, 0.55f, 1.1f, woodDark);
  Poly(out, {{-0.7f, -1.35f}, {0.7f, -1.35f}, {0.6f, -0.9f}, {-0.6f, -0.9f}}, STONE_DARK, 0.04f, OUTLINE);
}

void DrawCastle(ShapeList& out, const SideColors& side) {
  // The tower stands on the outer side of the edge (towards -x); its gate faces the field.
  Rect(out, -3.6f, -1.8f, -0.2f, 4.2f, STONE, 0.06f, OUTLINE);
  for (int i = 0; i < 4; ++i) Rect(out, -3.6f + 0.9f * i, 4.2f, -3.1f + 0.9f * i, 4.7f, STONE, 0.06f, OUTLINE);
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 3; ++col) {
      const float x = -3.4f + col * 1.1f + ((row % 2) ? 0.5f : 0.0f);
      const float y = -1.6f + row * 0.95f;
      Rect(out, x, y, x + 0.8f, y + 0.4f, STONE_LIGHT.WithAlpha(0.35f));
    }
  Poly(out, {{-1.8f, -1.8f}, {-0.6f, -1.8f}, {-0.6f, 0.8f}, {-1.2f, 1.3f}, {-1.8f, 0.8f}}, {0.18f, 0.13f, 0.10f});
  Rect(out, -2.6f, 2.4f, -2.1f, 3.2f, {0.1f, 0.1f, 0.12f});
  // A flag in the side's colours.
  out.Line({-1.9f, 4.7f}, {-1.9f, 6.1f}, 0.08f, {0.25f, 0.2f, 0.15f});
  Poly(out, {{-1.86f, 6.05f}, {-0.9f, 5.8f}, {-1.86f, 5.45f}}, side.main, 0.03f, side.dark);
}

void DrawStar(ShapeList& out, Color fill) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float r = (i % 2) ? 0.15f : 0.35f;
    const float a = engine::PI / 2 + i * engine::PI / 5;
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  out.Polygon(pts.data(), static_cast<uint32_t>(pts.size()), fill, 0.04f, OUTLINE);
}

void DrawBackground(ShapeList& out, Theme theme, bool withSun) {
  const Palette p = PaletteOf(theme);
  // The sky is wide and tall enough for the pulled-back overview too.
  out.Gradient({-60, -3.0f}, {60, 12}, p.skyTop, p.skyBottom);
  out.Gradient({-60, 12}, {60, 60}, p.skyTop, p.skyTop);
  if (p.stars)
    for (int i = 0; i < 90; ++i) {
      const float x = -40 + 80 * Hash(i * 3 + 1);
      const float y = 0.5f + 10 * Hash(i * 3 + 2);
      out.Circle({x, y}, 0.025f + 0.035f * Hash(i * 3 + 3), {1, 1, 0.9f, 0.5f + 0.5f * Hash(i)});
    }
  if (!withSun) {
    // A level that moves its own sun (or moon) across this sky.
  } else if (p.moon) {
    out.Circle({4.5f, 3.2f}, 0.75f, p.sun);
    out.Circle({4.85f, 3.4f}, 0.62f, p.skyTop);
  } else {
    out.Circle({4.5f, theme == Theme::DUSK ? 0.4f : 3.0f}, theme == Theme::DUSK ? 1.0f : 0.7f, p.sun);
    out.Circle({4.5f, theme == Theme::DUSK ? 0.4f : 3.0f}, theme == Theme::DUSK ? 1.35f : 0.95f,
               p.sun.WithAlpha(0.25f));
  }
  // Far mountains along the horizon.
  for (int i = -6; i <= 6; ++i) {
    const float x = i * 6.5f + 2 * Hash(i + 50);
    const float h = 1.2f + 1.8f * Hash(i + 80);
    Poly(out, {{x - 4.2f, -2.6f}, {x, -2.6f + h + 0.6f}, {x + 4.2f, -2.6f}}, p.mountain);
    Poly(out, {{x - 0.7f, -2.6f + h - 0.25f}, {x, -2.6f + h + 0.6f}, {x + 0.7f, -2.6f + h - 0.25f}}, p.mountainSnow);
  }
}

void DrawMiddleground(ShapeList& out, Theme theme, float minX, float maxX) {
  const Palette p = PaletteOf(theme);
  const float base = -2.4f;
  // Two rows of rolling hills, drawn as one polyline-topped polygon each.
  for (int layer = 0; layer < 2; ++layer) {
    std::vector<Vec2> pts;
    pts.push_back({minX, base});
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) {
      const float x = minX + (maxX - minX) * i / steps;
      const float h = (layer == 0 ? 1.4f : 0.8f) + 0.6f * std::sin(x * (layer == 0 ? 0.21f : 0.37f) + layer) +
                      0.3f * std::sin(x * 0.73f + 2 * layer);
      pts.push_back({x, base + h});
    }
    pts.push_back({maxX, base});
    out.Polygon(pts.data(), static_cast<uint32_t>(pts.size()), layer == 0 ? p.hillDark : p.hill);
  }
  // Trees dotted along the near hills.
  for (int i = 0; i < 26; ++i) {
    const float x = minX + 0.8f + (maxX - minX - 1.6f) * Hash(i + 200);
    const float y = base + 0.35f + 0.35f * Hash(i + 300);
    const float s = 0.5f + 0.4f * Hash(i + 400);
    out.Line({x, y}, {x, y + 0.6f * s}, 0.1f * s, {0.3f, 0.2f, 0.12f});
    Poly(out, {{x - 0.45f * s, y + 0.45f * s}, {x, y + 1.7f * s}, {x + 0.45f * s, y + 0.45f * s}}, p.tree);
  }
}

void DrawForeground(ShapeList& out, Theme theme, float minX, float maxX) {
  const Palette p = PaletteOf(theme);
  // The ground: from just behind the far edge down below the near edge.
  out.Gradient({minX, -6.2f}, {maxX, -2.05f}, p.ground, p.groundDark);
  // A worn path along the middle of the strip.
  Poly(out, {{minX, -3.9f}, {maxX, -3.9f}, {maxX, -3.15f}, {minX, -3.15f}}, p.path.WithAlpha(0.45f));
  // Grass tufts and stones scattered over the strip.
  // Decorations stay inside the ground so that they never widen the measured field.
  for (int i = 0; i < 140; ++i) {
    const float x = minX + 0.5f + (maxX - minX - 1.0f) * Hash(i + 1000);
    const float y = -2.2f - 3.6f * Hash(i + 2000);
    const float s = 0.12f + 0.12f * Hash(i + 3000);
    out.Line({x - s, y}, {x - s * 0.6f, y + s * 1.6f}, 0.04f, p.grass);
    out.Line({x, y}, {x, y + s * 2.0f}, 0.04f, p.grass);
    out.Line({x + s, y}, {x + s * 0.6f, y + s * 1.5f}, 0.04f, p.grass);
  }
  for (int i = 0; i < 24; ++i) {
    const float x = minX + 0.5f + (maxX - minX - 1.0f) * Hash(i + 4000);
    const float y = -2.3f - 3.4f * Hash(i + 5000);
    const float s = 0.1f + 0.12f * Hash(i + 6000);
    out.Circle({x, y}, s, p.stone, 0.03f, OUTLINE.WithAlpha(0.6f));
  }
  // A grassy lip along the far edge.
  Rect(out, minX, -2.15f, maxX, -2.0f, p.grass);
}

}  // namespace veloria::art
