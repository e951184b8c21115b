// Scanline triangle filling with straight-alpha "over" blending.
#include "engine/render/SoftwareRasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

inline uint32_t Pack(int a, int r, int g, int b) {
  return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// src over dst, both straight alpha.
inline uint32_t Over(uint32_t dst, int sa, int sr, int sg, int sb) {
  if (sa >= 255) return Pack(255, sr, sg, sb);
  if (sa <= 0) return dst;
  const int da = int(dst >> 24);
  if (da == 0) return Pack(sa, sr, sg, sb);
  const int dr = int((dst >> 16) & 255), dg = int((dst >> 8) & 255), db = int(dst & 255);
  if (da == 255) {
    const int inv = 255 - sa;
    return Pack(255, (sr * sa + dr * inv + 127) / 255, (sg * sa + dg * inv + 127) / 255,
                (sb * sa + db * inv + 127) / 255);
  }
  // Both partly transparent: the general case, rare (soft edges over soft edges).
  const int dw = da * (255 - sa);  // destination weight, x255
  const int outA = sa * 255 + dw;  // x255
  const int ra = outA / 255;
  return Pack(ra, (sr * sa * 255 + dr * dw) / outA, (sg * sa * 255 + dg * dw) / outA, (sb * sa * 255 + db * dw) / outA);
}

// The first pixel whose centre is at or right of x (half-open spans share edges exactly).
// (std::ceil is a library call on the base x86-64 instruction set; this is not.)
inline int FirstPixel(float x) {
  const float v = x - 0.5f;
  const int i = static_cast<int>(v);
  return i + (v > static_cast<float>(i) ? 1 : 0);
}

}  // namespace

inline void SoftwareRasteriser::Touch(int x0, int x1, int y0, int y1) {
  dirtyX0_ = std::min(dirtyX0_, std::max(0, x0));
  dirtyX1_ = std::max(dirtyX1_, std::min(width_, x1));
  dirtyY0_ = std::min(dirtyY0_, std::max(0, y0));
  dirtyY1_ = std::max(dirtyY1_, std::min(height_, y1));
}

void SoftwareRasteriser::Begin(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    pixels_.assign(size_t(width_) * height_, 0u);
  } else {
    for (int y = dirtyY0_; y < dirtyY1_; ++y)
      std::fill(pixels_.begin() + size_t(y) * width_ + dirtyX0_, pixels_.begin() + size_t(y) * width_ + dirtyX1_, 0u);
  }
  dirtyX0_ = width_;
  dirtyY0_ = height_;
  dirtyX1_ = dirtyY1_ = 0;
}

void SoftwareRasteriser::BeginFrom(int width, int height, const uint32_t* kept, int x0, int y0, int x1, int y1) {
  x0 = std::clamp(x0, 0, std::max(0, width));
  x1 = std::clamp(x1, x0, std::max(0, width));
  y0 = std::clamp(y0, 0, std::max(0, height));
  y1 = std::clamp(y1, y0, std::max(0, height));
  // Clearing pixels that are overwritten at once is wasted: a kept sky covers everything.
  const bool covers = width == width_ && height == height_ && x0 <= dirtyX0_ && y0 <= dirtyY0_ && x1 >= dirtyX1_ &&
                      y1 >= dirtyY1_;
  if (covers) {
    dirtyX0_ = width_;
    dirtyY0_ = height_;
    dirtyX1_ = dirtyY1_ = 0;
  } else {
    Begin(width, height);
  }
  for (int y = y0; y < y1; ++y)
    std::copy(kept + size_t(y) * width_ + x0, kept + size_t(y) * width_ + x1, pixels_.begin() + size_t(y) * width_ + x0);
  if (x1 > x0 && y1 > y0) Touch(x0, x1, y0, y1);
}

SDL_Rect SoftwareRasteriser::dirty() const {
  if (dirtyX1_ <= dirtyX0_ || dirtyY1_ <= dirtyY0_) return {0, 0, 0, 0};
  return {dirtyX0_, dirtyY0_, dirtyX1_ - dirtyX0_, dirtyY1_ - dirtyY0_};
}

void SoftwareRasteriser::Triangles(const SDL_Vertex* v, const int* idx, size_t count) {
  for (size_t i = 0; i + 2 < count; i += 3) Triangle(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
}

void SoftwareRasteriser::Triangle(const SDL_Vertex& va, const SDL_Vertex& vb, const SDL_Vertex& vc) {
  if (va.color.a == 0 && vb.color.a == 0 && vc.color.a == 0) return;
  // A battle is wider than the screen and nothing culls the figures beyond its sides: their
  // triangles cross the screen's rows, so without this every row of them would be walked.
  const float minX = std::min({va.position.x, vb.position.x, vc.position.x});
  const float maxX = std::max({va.position.x, vb.position.x, vc.position.x});
  const int colFirst = FirstPixel(minX), colEnd = FirstPixel(maxX);
  if (!(colEnd > 0 && colFirst < width_)) return;
  // Top to bottom (left first on a level edge), by selects rather than branches: which
  // vertex is highest is anybody's guess, and a wrong guess costs more than the rest of a
  // small triangle's setup.
  // A corner that is no number would make the places below collide: such a triangle draws nothing.
  const float all = va.position.x + va.position.y + vb.position.x + vb.position.y + vc.position.x + vc.position.y;
  if (!(all - all == 0)) return;
  const SDL_Vertex* const in[3] = {&va, &vb, &vc};
  const auto above = [&](int l, int r) {
    const SDL_Vertex& a = *in[l];
    const SDL_Vertex& b = *in[r];
    return int(a.position.y < b.position.y) | (int(a.position.y == b.position.y) & int(a.position.x < b.position.x));
  };
  // Each vertex's place is the number of vertices before it; of two at the same point the
  // one given first stays first, as a stable sort leaves them.
  const int ba = above(1, 0), ab = above(0, 1), ca = above(2, 0), ac = above(0, 2), cb = above(2, 1), bc = above(1, 2);
  const int tieAB = (1 - ab) & (1 - ba), tieAC = (1 - ac) & (1 - ca), tieBC = (1 - bc) & (1 - cb);
  const SDL_Vertex* p[3];
  p[ba + ca] = in[0];
  p[ab + tieAB + cb] = in[1];
  p[ac + tieAC + bc + tieBC] = in[2];
  const float x0 = p[0]->position.x, y0 = p[0]->position.y;
  const float x1 = p[1]->position.x, y1 = p[1]->position.y;
  const float x2 = p[2]->position.x, y2 = p[2]->position.y;
  const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  if (std::fabs(area) < 1e-6f || !(y2 > y0)) return;
  // Thin soft edges often fall between two pixel rows: nothing more to work out for those.
  const int rowFirst = std::max(0, FirstPixel(y0));
  const int rowEnd = std::min(height_, FirstPixel(y2));
  if (rowFirst >= rowEnd) return;

  const SDL_Color c0 = p[0]->color, c1 = p[1]->color, c2 = p[2]->color;
  uint32_t w0, w1, w2;  // the colours as words: r, g, b in the low bytes, alpha on top
  std::memcpy(&w0, &c0, 4);
  std::memcpy(&w1, &c1, 4);
  std::memcpy(&w2, &c2, 4);
  const bool uniform = w0 == w1 && w0 == w2;
  // Colour planes: value = base + dx * (x - x0) + dy * (y - y0).
  float grad[4][2] = {};
  const float base[4] = {float(c0.r), float(c0.g), float(c0.b), float(c0.a)};
  // Soft edges change only in alpha: interpolate that alone.
  const bool alphaOnly = !uniform && (((w0 ^ w1) | (w0 ^ w2)) & 0x00FFFFFFu) == 0;
  if (!uniform) {
    const float v1[4] = {float(c1.r), float(c1.g), float(c1.b), float(c1.a)};
    const float v2[4] = {float(c2.r), float(c2.g), float(c2.b), float(c2.a)};
    for (int k = alphaOnly ? 3 : 0; k < 4; ++k) {
      const float d1 = v1[k] - base[k], d2 = v2[k] - base[k];
      grad[k][0] = (d1 * (y2 - y0) - d2 * (y1 - y0)) / area;
      grad[k][1] = (d2 * (x1 - x0) - d1 * (x2 - x0)) / area;
    }
  }
  const uint32_t flat = Pack(c0.a, c0.r, c0.g, c0.b);

  Touch(colFirst, colEnd + 1, rowFirst, rowEnd);
  // Edges are always walked top to bottom, so two triangles sharing an edge compute the same
  // crossing and every pixel along it is filled exactly once.
  const float longSlope = (x2 - x0) / (y2 - y0);
  const float upperSlope = y1 > y0 ? (x1 - x0) / (y1 - y0) : 0.0f;
  const float lowerSlope = y2 > y1 ? (x2 - x1) / (y2 - y1) : 0.0f;
  // The rows whose centres lie above the middle vertex: row y is one of them exactly when
  // y + 0.5 < y1, which is what the first pixel at or below y1 - 0.5 says.
  const int rowMid = std::clamp(FirstPixel(y1), rowFirst, rowEnd);
  const int width = width_;
  uint32_t* const pixels = pixels_.data();
  // `fill` draws one row's span (none when it is empty). A triangle is mostly a few short
  // rows of a pixel or two, so the row loop is all there is to it: `fill` is inlined, and
  // nothing is decided per row that the triangle decided.
  const auto walk = [&](auto fill) __attribute__((always_inline)) {
    int y = rowFirst;
    for (; y < rowMid; ++y) {
      const float yc = float(y) + 0.5f;
      const float xl = x0 + (yc - y0) * longSlope;
      const float xs = x0 + (yc - y0) * upperSlope;
      const int xa = std::max(0, FirstPixel(std::min(xl, xs))), xb = std::min(width, FirstPixel(std::max(xl, xs)));
      if (xa < xb) fill(pixels + size_t(y) * width, xa, xb, yc);
    }
    for (; y < rowEnd; ++y) {
      const float yc = float(y) + 0.5f;
      const float xl = x0 + (yc - y0) * longSlope;
      const float xs = x1 + (yc - y1) * lowerSlope;
      const int xa = std::max(0, FirstPixel(std::min(xl, xs))), xb = std::min(width, FirstPixel(std::max(xl, xs)));
      if (xa < xb) fill(pixels + size_t(y) * width, xa, xb, yc);
    }
  };
  if (uniform) {
    if (c0.a == 255)
      walk([flat](uint32_t* row, int xa, int xb, float) __attribute__((always_inline)) {
        for (int x = xa; x < xb; ++x) row[x] = flat;
      });
    else
      walk([&](uint32_t* row, int xa, int xb, float) __attribute__((always_inline)) {
        for (int x = xa; x < xb; ++x) row[x] = Over(row[x], c0.a, c0.r, c0.g, c0.b);
      });
    return;
  }
  if (alphaOnly) {
    const float ga = grad[3][0], gb = grad[3][1], a00 = base[3];
    const int32_t da = static_cast<int32_t>(ga * 65536.0f);
    const int r = c0.r, g = c0.g, b = c0.b;
    walk([&](uint32_t* row, int xa, int xb, float yc) __attribute__((always_inline)) {
      // 16.16 fixed point alpha along the span.
      const float fx = float(xa) + 0.5f - x0, fy = yc - y0;
      const float a0 = a00 + ga * fx + gb * fy;
      int32_t a = static_cast<int32_t>(a0 * 65536.0f + 32768.0f);
      for (int x = xa; x < xb; ++x, a += da) {
        const int alpha = a <= 0 ? 0 : (a >> 16) >= 255 ? 255 : (a >> 16);
        row[x] = Over(row[x], alpha, r, g, b);
      }
    });
    return;
  }
  walk([&](uint32_t* row, int xa, int xb, float yc) {
    const float fx = float(xa) + 0.5f - x0, fy = yc - y0;
    float ch[4];
    for (int k = 0; k < 4; ++k) ch[k] = base[k] + grad[k][0] * fx + grad[k][1] * fy;
#if defined(__SSE2__)
    // All four channels at once, in the byte order of a little-endian ARGB word (b, g, r, a):
    // clamping before the rounding add gives what the scalar rounding below gives, bit for
    // bit, so the sky's gradient looks the same on every machine.
    __m128 lanes = _mm_setr_ps(ch[2], ch[1], ch[0], ch[3]);
    const __m128 step = _mm_setr_ps(grad[2][0], grad[1][0], grad[0][0], grad[3][0]);
    const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
    const bool opaque = c0.a == 255 && c1.a == 255 && c2.a == 255;
    for (int x = xa; x < xb; ++x, lanes = _mm_add_ps(lanes, step)) {
      const __m128i q = _mm_cvttps_epi32(_mm_add_ps(_mm_min_ps(_mm_max_ps(lanes, zero), top), half));
      const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(q, q), _mm_setzero_si128());
      const uint32_t argb = static_cast<uint32_t>(_mm_cvtsi128_si32(bytes));
      row[x] = opaque ? argb : Over(row[x], int(argb >> 24), int((argb >> 16) & 255), int((argb >> 8) & 255), int(argb & 255));
    }
#else
    for (int x = xa; x < xb; ++x) {
      const auto q = [](float f) { return f <= 0 ? 0 : f >= 255 ? 255 : int(f + 0.5f); };
      row[x] = Over(row[x], q(ch[3]), q(ch[0]), q(ch[1]), q(ch[2]));
      for (int k = 0; k < 4; ++k) ch[k] += grad[k][0];
    }
#endif
  });
}

void SoftwareRasteriser::Quads(const SDL_Vertex* v, const int* idx, size_t count, const SDL_Surface* tex) {
  if (!tex || tex->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  const int tw = tex->w, th = tex->h;
  for (size_t i = 0; i + 5 < count; i += 6) {
    const SDL_Vertex& tl = v[idx[i]];
    const SDL_Vertex& br = v[idx[i + 2]];
    const SDL_Color col = tl.color;
    if (col.a == 0) continue;
    const int dx0 = FirstPixel(tl.position.x), dy0 = FirstPixel(tl.position.y);
    const int dx1 = FirstPixel(br.position.x), dy1 = FirstPixel(br.position.y);
    if (dx1 <= dx0 || dy1 <= dy0) continue;
    Touch(dx0, dx1, dy0, dy1);
    const float su0 = tl.tex_coord.x * tw, sv0 = tl.tex_coord.y * th;
    const float sx = (br.tex_coord.x - tl.tex_coord.x) * tw / float(dx1 - dx0);
    const float sy = (br.tex_coord.y - tl.tex_coord.y) * th / float(dy1 - dy0);
    for (int y = std::max(0, dy0); y < std::min(height_, dy1); ++y) {
      const int ty = std::clamp(int(sv0 + (float(y - dy0) + 0.5f) * sy), 0, th - 1);
      const uint32_t* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(tex->pixels) + size_t(ty) * tex->pitch);
      uint32_t* row = pixels_.data() + size_t(y) * width_;
      for (int x = std::max(0, dx0); x < std::min(width_, dx1); ++x) {
        const int tx = std::clamp(int(su0 + (float(x - dx0) + 0.5f) * sx), 0, tw - 1);
        const uint32_t s = src[tx];
        const int a = int(s >> 24) * col.a / 255;
        if (a == 0) continue;
        // Glyphs are white: the vertex colour gives the colour, the glyph its coverage.
        row[x] = Over(row[x], a, int((s >> 16) & 255) * col.r / 255, int((s >> 8) & 255) * col.g / 255,
                      int(s & 255) * col.b / 255);
      }
    }
  }
}

}  // namespace engine
