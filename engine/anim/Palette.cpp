// Palette names, colour parsing and the palette file loader.
#include "engine/anim/Palette.h"

#include <nlohmann/json.hpp>

#include "engine/anim/LoadError.h"
#include "engine/core/ContentFile.h"

namespace engine {

namespace {
// Position is meaning here: entry i names the PaletteKey with value i, so a new key needs its name
// at the same place in both lists. An extra name fails to compile, but a forgotten one leaves an
// empty entry.
constexpr std::array<std::string_view, PALETTE_KEY_COUNT> KEY_NAMES = {
    "team", "teamDark", "teamLight", "skin", "skinDark", "outline", "metal", "metalDark",
    "wood", "gold", "leather", "cloth", "shadow", "star"};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string_view PaletteKeyName(PaletteKey key) { return KEY_NAMES[static_cast<size_t>(key)]; }

// Matching is exact, including case, and key is written only on a match.
bool PaletteKeyFromName(std::string_view name, PaletteKey& key) {
  for (size_t i = 0; i < KEY_NAMES.size(); ++i)
    if (KEY_NAMES[i] == name) { key = static_cast<PaletteKey>(i); return true; }
  return false;
}

const Palette& Palette::Neutral() {
  static const Palette p = [] {
    Palette n;
    // The grey fill comes first, so the outline and shadow set below survive it.
    for (auto& c : n.colors) c = {0.6f, 0.6f, 0.6f, 1};
    n.Set(PaletteKey::OUTLINE, {0.1f, 0.1f, 0.1f, 1});
    n.Set(PaletteKey::SHADOW, {0, 0, 0, 0.3f});
    return n;
  }();
  return p;
}

bool ParseHexColor(std::string_view text, Color& out) {
  // Only 7 or 9 characters pass, so the digits after the # come in whole pairs and the loop below
  // cannot read past the end.
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  // Alpha starts at 1 and keeps that value when the text has only three pairs.
  float v[4] = {1, 1, 1, 1};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    // Two digits make 0 to 255, scaled to 0 to 1: "80" gives 8 * 16 + 0 = 128, about 0.502.
    v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool ParseColorRef(std::string_view text, ColorRef& out, std::string& error) {
  // A leading # commits the text to being a literal, so a malformed one is reported as bad hex and
  // not as an unknown name. Empty text falls through to the name look-up and fails there.
  if (!text.empty() && text[0] == '#') {
    Color c;
    if (!ParseHexColor(text, c)) { error = "\"" + std::string(text) + "\" is not #RRGGBB or #RRGGBBAA"; return false; }
    out = ColorRef::Literal(c);
    return true;
  }
  PaletteKey key;
  if (!PaletteKeyFromName(text, key)) {
    error = "unknown colour \"" + std::string(text) + "\" (a palette name such as \"team\" or #RRGGBB)";
    return false;
  }
  out = ColorRef::Named(key);
  return true;
}

bool PaletteSet::LoadFile(const std::string& path, std::string& error) {
  try {
    return Load(ContentFile::Load(path), error);
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
}

bool PaletteSet::LoadText(std::string_view text, const std::string& sourceName, std::string& error) {
  try {
    return Load(ContentFile::Parse(text, sourceName), error);
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
}

// Everything is built in a local map and moved into place at the end, so a file with an error
// leaves the palettes loaded earlier as they were.
bool PaletteSet::Load(const ContentFile& file, std::string& error) {
  using animload::LoadError;
  const std::string& sourceName = file.name();
  const auto& root = file.json();
  try {
    if (!root.is_object() || !root.contains("palettes") || !root["palettes"].is_object())
      throw LoadError("palettes", "missing (an object of named palettes)");
    std::map<std::string, Palette, std::less<>> loaded;
    for (auto& [name, body] : root["palettes"].items()) {
      const std::string field = "palettes." + name;
      if (!body.is_object()) throw LoadError(field, "must be an object of colours");
      Palette p;
      // Marks which keys this palette has set. A palette must give them all, because a skipped key
      // would otherwise draw with the default Color unnoticed.
      std::array<bool, PALETTE_KEY_COUNT> seen{};
      for (auto& [keyName, value] : body.items()) {
        PaletteKey key;
        if (!PaletteKeyFromName(keyName, key)) throw LoadError(field + "." + keyName, "unknown palette name");
        Color c;
        // The type is tested first because get<std::string>() on another JSON type throws an
        // exception that the LoadError handler below does not catch.
        if (!value.is_string() || !ParseHexColor(value.get<std::string>(), c))
          throw LoadError(field + "." + keyName, "must be \"#RRGGBB\" or \"#RRGGBBAA\"");
        p.Set(key, c);
        seen[static_cast<size_t>(key)] = true;
      }
      for (size_t i = 0; i < PALETTE_KEY_COUNT; ++i)
        if (!seen[i]) throw LoadError(field + "." + std::string(KEY_NAMES[i]), "missing");
      loaded[name] = p;
    }
    // This destroys the old map, so pointers from an earlier Find must be looked up again after a
    // successful load.
    palettes_ = std::move(loaded);
  } catch (const LoadError& e) {
    error = sourceName + ": " + e.what();
    return false;
  }
  return true;
}

const Palette* PaletteSet::Find(std::string_view name) const {
  auto it = palettes_.find(name);
  return it == palettes_.end() ? nullptr : &it->second;
}

}  // namespace engine
