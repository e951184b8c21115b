// The named colours a figure is painted with ("team", "teamDark", "skin", "metal", ...). Art
// refers to these names and the palette is chosen when the figure is drawn, so one skeleton
// serves both armies.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class ContentFile;

enum class PaletteKey : uint8_t {
  TEAM, TEAM_DARK, TEAM_LIGHT, SKIN, SKIN_DARK, OUTLINE, METAL, METAL_DARK, WOOD, GOLD,
  LEATHER, CLOTH, SHADOW, STAR,
  COUNT
};
constexpr size_t PALETTE_KEY_COUNT = static_cast<size_t>(PaletteKey::COUNT);

// The name used in content files ("teamDark"), and back. Unknown names return false.
std::string_view PaletteKeyName(PaletteKey key);
bool PaletteKeyFromName(std::string_view name, PaletteKey& key);

struct Palette {
  std::array<Color, PALETTE_KEY_COUNT> colors{};
  Color Get(PaletteKey key) const { return colors[static_cast<size_t>(key)]; }
  void Set(PaletteKey key, Color c) { colors[static_cast<size_t>(key)] = c; }
  // A neutral grey palette for tools and tests.
  static const Palette& Neutral();
};

// A colour in art: either a literal or a palette name resolved at draw time.
struct ColorRef {
  static constexpr uint8_t LITERAL = 0xFF;
  uint8_t key = LITERAL;
  Color literal;

  static ColorRef Literal(Color c) { ColorRef r; r.literal = c; return r; }
  static ColorRef Named(PaletteKey k) { ColorRef r; r.key = static_cast<uint8_t>(k); return r; }
  bool IsNamed() const { return key != LITERAL; }
  Color Resolve(const Palette& p) const { return key == LITERAL ? literal : p.colors[key]; }
};

// Reads "#RRGGBB", "#RRGGBBAA" or a palette name. False with a reason when it is neither.
bool ParseColorRef(std::string_view text, ColorRef& out, std::string& error);
bool ParseHexColor(std::string_view text, Color& out);

// The palettes of content/skeletons/palettes.json, by name ("player", "enemy").
class PaletteSet {
 public:
  // Reads the file; false with "file: field: reason" in `error`.
  bool LoadFile(const std::string& path, std::string& error);
  bool LoadText(std::string_view json, const std::string& sourceName, std::string& error);
  const Palette* Find(std::string_view name) const;
  const std::map<std::string, Palette, std::less<>>& palettes() const { return palettes_; }

 private:
  bool Load(const ContentFile& file, std::string& error);
  std::map<std::string, Palette, std::less<>> palettes_;
};

}  // namespace engine
