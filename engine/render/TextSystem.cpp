// Glyph cache, atlas packing and text layout over SDL2_ttf.
#include "engine/render/TextSystem.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Geometry.h"

namespace engine {
namespace {

// Turns UTF-8 text into textured quads. Layout splits the text into lines, then walks them once
// per shadow, outline and fill pass, asking GetGlyph for each character; a glyph is rasterised by
// SDL2_ttf on first use, packed into an atlas page and cached. Measure breaks lines through the
// same code, so its widths match what Layout places, and both overwrite the shared lines_ buffer.
// Init must succeed before text can be drawn, and Shutdown drops the fonts, glyphs and pages
// together.
constexpr uint32_t REPLACEMENT = 0xFFFD;

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Chinese text has no spaces: a line may break before or after any of these.
bool IsWide(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

// The face takes bit 0, the size bits 1 to 11 and the outline the bits from 12 up, so a size must
// stay below 2048. Size 16 with outline 2 gives 32 + 8192 = 8224, plus the face bit.
uint32_t FontKey(FontFace face, int size, int outline) {
  return static_cast<uint32_t>(face) | (static_cast<uint32_t>(size) << 1) | (static_cast<uint32_t>(outline) << 12);
}

// A code point up to 0x10FFFF fits in the low 21 bits, which leaves 11 bits for the size before
// the outline starts at bit 32.
uint64_t GlyphKey(uint32_t cp, int size, int outline) {
  return uint64_t(cp) | (uint64_t(size) << 21) | (uint64_t(outline) << 32);
}

}  // namespace

TextSystem::~TextSystem() { Shutdown(); }

// Reads the code point at i, which must be below s.size(), and moves i past it. Malformed input
// yields REPLACEMENT and moves i by one byte, so loops over the text make progress. The bytes E4
// B8 AD start as 4, become 0x138, then 0x4E2D.
uint32_t TextSystem::DecodeUtf8(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t b0 = byte(i);
  int extra = 0;
  uint32_t cp = 0;
  if (b0 < 0x80) { ++i; return b0; }
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
  else { ++i; return REPLACEMENT; }
  if (i + extra >= s.size()) { ++i; return REPLACEMENT; }
  for (int k = 1; k <= extra; ++k) {
    const uint8_t b = byte(i + k);
    // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh by the
    // next call.
    if ((b & 0xC0) != 0x80) { ++i; return REPLACEMENT; }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  // A four-byte sequence can hold values past the Unicode limit; capping them also keeps
  // GlyphKey's fields from overlapping.
  return cp > 0x10FFFF ? REPLACEMENT : cp;
}

bool TextSystem::Init(SDL_Renderer* renderer, std::string* error) {
  Shutdown();
  if (!FontLocator::Locate(files_, error)) {
    if (error) Log::Error(*error);
    return false;
  }
  if (TTF_Init() != 0) {
    if (error) *error = std::string("Cannot start SDL_ttf: ") + TTF_GetError();
    return false;
  }
  ttfStarted_ = true;
  renderer_ = renderer;
  // Opening both faces now makes a bad font file fail here rather than at the first text; FaceFor
  // reuses these two handles.
  if (!Font(FontFace::LATIN, 16, 0) || !Font(FontFace::CHINESE, 16, 0)) {
    if (error) *error = std::string("Cannot open the fonts: ") + TTF_GetError();
    Shutdown();
    return false;
  }
  return true;
}

// Runs on a partly started or already stopped system too. The renderer must still be alive,
// because SDL destroys a renderer's textures along with it.
void TextSystem::Shutdown() {
  for (auto& page : pages_) {
    if (page.texture) SDL_DestroyTexture(page.texture);
    if (page.surface) SDL_FreeSurface(page.surface);
  }
  pages_.clear();
  glyphs_.clear();
  faces_.clear();
  // Fonts have to be closed before TTF_Quit.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
  ttfStarted_ = false;
  renderer_ = nullptr;
}

// Opens each combination of face, size and outline once and keeps it until Shutdown. A failed open
// is not stored, so callers must handle null and the next request tries again.
TTF_Font* TextSystem::Font(FontFace face, int size, int outline) {
  const uint32_t key = FontKey(face, size, outline);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string& path = face == FontFace::LATIN ? files_.latin : files_.chinese;
  const int index = face == FontFace::LATIN ? files_.latinIndex : files_.chineseIndex;
  TTF_Font* font = TTF_OpenFontIndex(path.c_str(), size, index);
  if (!font) {
    Log::Error("Cannot open font " + path + ": " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // The outline is state of the TTF_Font itself, so each width gets its own handle and the plain
  // font never needs resetting.
  if (outline > 0) TTF_SetFontOutline(font, outline);
  fonts_[key] = font;
  return font;
}

// The Latin font wins whenever it has the glyph. A character neither font has stays with Latin,
// and the answer is cached per code point because coverage does not depend on size.
FontFace TextSystem::FaceFor(uint32_t cp) {
  auto it = faces_.find(cp);
  if (it != faces_.end()) return static_cast<FontFace>(it->second);
  FontFace face = FontFace::LATIN;
  TTF_Font* latin = Font(FontFace::LATIN, 16, 0);
  if (latin && !TTF_GlyphIsProvided32(latin, cp)) {
    TTF_Font* chinese = Font(FontFace::CHINESE, 16, 0);
    if (chinese && TTF_GlyphIsProvided32(chinese, cp)) face = FontFace::CHINESE;
  }
  faces_[cp] = static_cast<uint8_t>(face);
  return face;
}

// Taking the larger ascent of the two faces gives mixed text one shared baseline.
int TextSystem::Ascent(int size) {
  TTF_Font* a = Font(FontFace::LATIN, size, 0);
  TTF_Font* b = Font(FontFace::CHINESE, size, 0);
  return std::max(a ? TTF_FontAscent(a) : size, b ? TTF_FontAscent(b) : size);
}

int TextSystem::LineHeight(int size) {
  size = std::clamp(size, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
  TTF_Font* a = Font(FontFace::LATIN, size, 0);
  TTF_Font* b = Font(FontFace::CHINESE, size, 0);
  return std::max(a ? TTF_FontLineSkip(a) : size, b ? TTF_FontLineSkip(b) : size);
}

// Fills the newest page in shelves, left to right and then down, with a one-pixel gap around each
// glyph. On a new page a 10 by 12 glyph lands at (1, 1) and moves x to 12; the next shelf starts
// at y = 1 + 12 + 1 = 14.
bool TextSystem::Pack(int w, int h, int& pageIndex, SDL_Rect& rect) {
  if (w + 2 > ATLAS_SIZE || h + 2 > ATLAS_SIZE) return false;
  // When the first attempt finds no page or no room, a page is added and the second attempt uses
  // it; the size check above ensures the glyph fits there.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!pages_.empty()) {
      Page& p = pages_.back();
      if (p.x + w + 1 > ATLAS_SIZE) {  // next shelf
        p.x = 1;
        p.y += p.shelf + 1;
        p.shelf = 0;
      }
      if (p.y + h + 1 <= ATLAS_SIZE) {
        rect = {p.x, p.y, w, h};
        p.x += w + 1;
        p.shelf = std::max(p.shelf, h);
        pageIndex = static_cast<int>(pages_.size() - 1);
        return true;
      }
    }
    Page page;
    page.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, ATLAS_SIZE,
                                     ATLAS_SIZE);
    if (!page.texture) return false;
    SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    page.surface = SDL_CreateRGBSurfaceWithFormat(0, ATLAS_SIZE, ATLAS_SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
    page.x = 1;
    page.y = 1;
    pages_.push_back(page);
  }
  return false;
}

// Results are cached even when nothing was drawn, so spaces and failed glyphs are not tried again.
// Layout holds one returned reference across a second call, so glyphs_ must keep references valid
// as it grows.
const TextSystem::Glyph& TextSystem::GetGlyph(uint32_t cp, int size, int outline) {
  const uint64_t key = GlyphKey(cp, size, outline);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  const FontFace face = FaceFor(cp);
  TTF_Font* font = Font(face, size, 0);
  TTF_Font* drawFont = outline > 0 ? Font(face, size, outline) : font;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  // Metrics come from the plain font even for an outlined glyph.
  if (font && TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = float(advance);
  if (drawFont && renderer_ && !IsSpace(cp) && cp >= 0x20) {
    // Rendered white so that the quad's colour alone decides the final colour.
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(drawFont, cp, SDL_Color{255, 255, 255, 255});
    if (surface) {
      SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? surface
                              : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb && Pack(argb->w, argb->h, g.page, g.rect)) {
        SDL_UpdateTexture(pages_[g.page].texture, &g.rect, argb->pixels, argb->pitch);
        if (SDL_Surface* copy = pages_[g.page].surface) {
          // Without blending, the alpha values are copied unchanged into the page's surface.
          SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
          // SDL_BlitSurface writes the clipped rectangle back, so it gets a copy and g.rect stays
          // intact.
          SDL_Rect at = g.rect;
          SDL_BlitSurface(argb, nullptr, copy, &at);
        }
        g.offsetX = std::min(0, minx) - outline;
        // Lowers the face with the smaller ascent to the shared baseline, then makes room for the
        // outline: 20 - 17 - 2 = 1.
        g.offsetY = Ascent(size) - TTF_FontAscent(font) - outline;
        ++rasterised_;
      }
      if (argb && argb != surface) SDL_FreeSurface(argb);
      SDL_FreeSurface(surface);
    }
  }
  return glyphs_.emplace(key, g).first->second;
}

const SDL_Surface* TextSystem::PageSurface(const SDL_Texture* texture) const {
  for (const Page& p : pages_)
    if (p.texture == texture) return p.surface;
  return nullptr;
}

float TextSystem::Advance(uint32_t cp, int size) {
  size = std::clamp(size, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
  return GetGlyph(cp, size, 0).advance;
}

// Greedy wrapping into byte ranges, remembering the latest allowed break. With advances of 10 and
// a wrap of 35, "ab cd" overflows at c, so the line ends before the space with width 20 and the
// next starts at c. Empty text still gives one empty line.
void TextSystem::BreakLines(std::string_view text, int size, float wrap, std::vector<TextLine>& lines) {
  lines.clear();
  constexpr size_t NONE = static_cast<size_t>(-1);
  size_t lineStart = 0, i = 0, breakEnd = NONE, breakResume = 0;
  float width = 0, breakWidth = 0;
  const auto skipSpaces = [&](size_t k) {
    while (k < text.size()) {
      size_t j = k;
      if (!IsSpace(DecodeUtf8(text, j))) break;
      k = j;
    }
    return k;
  };
  while (i < text.size()) {
    size_t j = i;
    const uint32_t cp = DecodeUtf8(text, j);
    if (cp == '\n') {
      lines.push_back({uint32_t(lineStart), uint32_t(i), width});
      lineStart = i = j;
      width = 0;
      breakEnd = NONE;
      continue;
    }
    if (cp == '\r') {
      i = j;
      continue;
    }
    const bool space = IsSpace(cp);
    const bool wide = IsWide(cp);
    if ((space || wide) && i > lineStart) {
      breakEnd = i;
      // A space is swallowed by the break, while a wide glyph moves to the next line.
      breakResume = space ? j : i;
      breakWidth = width;
    }
    const float adv = Advance(cp, size);
    // Spaces may hang past the edge, and the first glyph of a line is accepted however wide it is,
    // so the loop cannot stall.
    if (wrap > 0 && !space && width + adv > wrap && i > lineStart) {
      if (breakEnd != NONE) {
        lines.push_back({uint32_t(lineStart), uint32_t(breakEnd), breakWidth});
        i = breakResume;
      } else {
        // No break was seen on this line, so the word is split before the current glyph.
        lines.push_back({uint32_t(lineStart), uint32_t(i), width});
      }
      i = lineStart = skipSpaces(i);
      width = 0;
      breakEnd = NONE;
      continue;
    }
    width += adv;
    i = j;
    if (wide) {  // a break is also allowed right after a Chinese glyph
      breakEnd = j;
      breakResume = j;
      breakWidth = width;
    }
  }
  lines.push_back({uint32_t(lineStart), uint32_t(text.size()), width});
}

Vec2 TextSystem::Measure(std::string_view text, int size, float wrap) {
  size = std::clamp(size, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
  BreakLines(text, size, wrap, lines_);
  float w = 0;
  for (const auto& l : lines_) w = std::max(w, l.width);
  return {w, float(LineHeight(size)) * float(lines_.size())};
}

void TextSystem::Layout(std::string_view text, Vec2 anchor, int size, float wrap, const TextStyle& style, Color tint,
                        std::vector<GlyphQuad>& out) {
  if (!renderer_ || text.empty()) return;
  size = std::clamp(size, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
  BreakLines(text, size, wrap, lines_);
  const float lineStep = float(LineHeight(size)) * style.lineSpacing;
  // Spacing applies between lines only: three lines of height 20 at spacing 1.5 take 2 * 30 + 20 =
  // 80.
  const float height = lineStep * float(lines_.size() - 1) + float(LineHeight(size));
  float top = anchor.y;
  if (style.anchor == TextAnchor::MIDDLE) top -= height * 0.5f;
  if (style.anchor == TextAnchor::BOTTOM) top -= height;
  const int outline = std::clamp(style.outline, 0, 31);

  struct Pass { int outline; Vec2 offset; Color color; };
  Pass passes[3];
  int passCount = 0;
  if (style.shadowColor.a > 0) passes[passCount++] = {0, style.shadowOffset, Multiply(style.shadowColor, tint)};
  if (outline > 0) passes[passCount++] = {outline, {0, 0}, Multiply(style.outlineColor, tint)};
  passes[passCount++] = {0, {0, 0}, Multiply(style.color, tint)};

  const float inv = 1.0f / ATLAS_SIZE;
  // Each pass covers the whole text before the next, back to front, so an outline never covers a
  // neighbouring letter's fill.
  for (int p = 0; p < passCount; ++p) {
    const SDL_Color color = ToSDLColor(passes[p].color);
    if (color.a == 0) continue;
    for (size_t li = 0; li < lines_.size(); ++li) {
      const TextLine& line = lines_[li];
      float x = anchor.x;
      if (style.align == TextAlign::CENTRE) x -= line.width * 0.5f;
      if (style.align == TextAlign::RIGHT) x -= line.width;
      // Whole pixels keep glyphs crisp (the atlas is sampled nearest).
      x = std::round(x + passes[p].offset.x);
      const float y = std::round(top + lineStep * float(li) + passes[p].offset.y);
      for (size_t i = line.begin; i < line.end;) {
        const uint32_t cp = DecodeUtf8(text, i);
        const Glyph& metrics = GetGlyph(cp, size, 0);
        const Glyph& g = passes[p].outline > 0 ? GetGlyph(cp, size, passes[p].outline) : metrics;
        if (g.page >= 0) {
          GlyphQuad q;
          q.texture = pages_[g.page].texture;
          q.dst = {x + g.offsetX, y + g.offsetY, float(g.rect.w), float(g.rect.h)};
          q.uv = {g.rect.x * inv, g.rect.y * inv, g.rect.w * inv, g.rect.h * inv};
          q.color = color;
          out.push_back(q);
        }
        // The plain advance is used in every pass, which keeps shadow, outline and fill aligned.
        x += metrics.advance;
      }
    }
  }
}

}  // namespace engine
