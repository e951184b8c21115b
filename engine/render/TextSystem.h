// Text drawing: lays out UTF-8 strings (alignment, wrapping, line breaks), picks the Latin
// or the Chinese face per glyph, and keeps every rasterised glyph in atlas textures, so a
// steady frame only emits textured quads and never rasterises again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontLocator.h"
#include "engine/render/TextStyle.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontFace : uint8_t { LATIN = 0, CHINESE = 1 };

struct TextLine {
  uint32_t begin = 0, end = 0;  // byte range of the line in the text
  float width = 0;              // pixels
};

// One glyph image to draw: a rectangle of an atlas page.
struct GlyphQuad {
  SDL_Texture* texture = nullptr;
  SDL_FRect dst{};  // pixels
  SDL_FRect uv{};   // texture coordinates 0..1
  SDL_Color color{};
};

class TextSystem {
 public:
  static constexpr int ATLAS_SIZE = 1024;
  static constexpr int MIN_PIXEL_SIZE = 4;
  static constexpr int MAX_PIXEL_SIZE = 400;

  TextSystem() = default;
  ~TextSystem();
  TextSystem(const TextSystem&) = delete;
  TextSystem& operator=(const TextSystem&) = delete;

  // Finds and opens the fonts; textures are made on `renderer`.
  bool Init(SDL_Renderer* renderer, std::string* error = nullptr);
  void Shutdown();
  bool ready() const { return renderer_ != nullptr; }

  // The face a code point is drawn with: Latin when DejaVu has it, else Chinese.
  FontFace FaceFor(uint32_t codepoint);
  int LineHeight(int pixelSize);
  float Advance(uint32_t codepoint, int pixelSize);
  // Splits into lines at '\n' and, when wrapWidth > 0, at spaces or between Chinese glyphs
  // so that no line is wider than wrapWidth (a single word wider than that is cut).
  void BreakLines(std::string_view text, int pixelSize, float wrapWidth, std::vector<TextLine>& lines);
  // Width of the widest line and total height, in pixels.
  Vec2 Measure(std::string_view text, int pixelSize, float wrapWidth = 0);
  // Appends the glyph images of `text` anchored at `anchor` (pixels): shadow, outline, fill.
  void Layout(std::string_view text, Vec2 anchor, int pixelSize, float wrapWidth, const TextStyle& style,
              Color tint, std::vector<GlyphQuad>& out);

  // The CPU copy of an atlas page (nullptr for a texture that is not one).
  const SDL_Surface* PageSurface(const SDL_Texture* texture) const;

  // Glyphs rasterised so far (the cache's misses).
  size_t rasterisedGlyphs() const { return rasterised_; }
  const FontFiles& files() const { return files_; }

  static uint32_t DecodeUtf8(std::string_view text, size_t& i);

 private:
  struct Glyph {
    int page = -1;
    SDL_Rect rect{};
    int offsetX = 0, offsetY = 0;  // surface top-left relative to (pen x, line top)
    float advance = 0;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;  // CPU copy for the software rasteriser
    int x = 0, y = 0, shelf = 0;
  };
  TTF_Font* Font(FontFace face, int pixelSize, int outline);
  const Glyph& GetGlyph(uint32_t codepoint, int pixelSize, int outline);
  bool Pack(int w, int h, int& page, SDL_Rect& rect);
  int Ascent(int pixelSize);

  SDL_Renderer* renderer_ = nullptr;
  bool ttfStarted_ = false;
  FontFiles files_;
  std::unordered_map<uint32_t, TTF_Font*> fonts_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::unordered_map<uint32_t, uint8_t> faces_;
  std::vector<Page> pages_;
  std::vector<TextLine> lines_;
  size_t rasterised_ = 0;
};

}  // namespace engine
