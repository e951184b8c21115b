// Building and submitting the frame's geometry.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// True when nothing of `shapes` can reach the target: a battle is several screens wide and
// its far figures would otherwise be tessellated and walked row by row every frame. The box
// is grown by every shape's widest reach (strokes, outlines, radii) and a few pixels of soft
// edge, so a shape touching the border is always kept.
bool WhollyOffTarget(const ShapeList& shapes, const Affine2D& toPixels, int width, int height) {
  // Without points there is no box to judge by, so such a list is reported as possibly visible.
  if (shapes.points.empty()) return false;
  float reach = 0;
  for (const VectorShape& s : shapes.shapes) reach = std::max(reach, s.radius + s.thickness);
  Vec2 lo = shapes.points.front(), hi = lo;
  for (const Vec2& p : shapes.points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  lo = {lo.x - reach, lo.y - reach};
  hi = {hi.x + reach, hi.y + reach};
  // All four corners are mapped, not just two, because a rotation or mirroring can make a
  // different corner the outermost one in pixels.
  const Vec2 corners[4] = {toPixels.Apply(lo), toPixels.Apply({hi.x, lo.y}), toPixels.Apply({lo.x, hi.y}), toPixels.Apply(hi)};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  constexpr float SOFT_EDGE = 4;
  return x1 < -SOFT_EDGE || y1 < -SOFT_EDGE || x0 > float(width) + SOFT_EDGE || y0 > float(height) + SOFT_EDGE;
}

}  // namespace

// Measures the bound render target, or the renderer's output when none is bound. Returns false
// unless both sides are positive, so callers can give up before sizing any buffer.
bool Renderer::TargetSize(int& width, int& height) const {
  width = height = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
    SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
  else
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  return width > 0 && height > 0;
}

// Describes the leading run of shape items, at most StillLayers::MAX_ITEMS of them, and hands it
// to still_, which Build then asks how many items to skip and where to capture. The run ends at
// the first item of another kind, so that item and everything after it is built anew each frame.
void Renderer::PlanStillLayers(const DrawList& list, const Affine2D& view, const Camera2D& camera) {
  keepEndIndex_ = SIZE_MAX;
  int width = 0, height = 0;
  if (!renderer_ || !useRasteriser_ || !TargetSize(width, height)) {
    still_.Forget();
    return;
  }
  lead_.clear();
  for (uint32_t index : list.order()) {
    const DrawItem& item = list.item(index);
    if (item.kind != DrawKind::SHAPES || lead_.size() == StillLayers::MAX_ITEMS) break;
    ItemLook look;
    look.shapes = item.shapes;
    look.content = item.shapes ? ContentHash(*item.shapes) : 0;
    // The final pixel transform is recorded, so a camera move alters the look of world items but
    // leaves screen items unchanged.
    look.toPixels = item.space == DrawSpace::WORLD ? view * item.transform : item.transform;
    look.tint = item.tint;
    lead_.push_back(look);
  }
  // Whatever else changes the pixels of the same items.
  const Tessellator& t = tessellator_;
  const uint64_t key = StillLayers::SettingKey({t.featherPixels, t.arcTolerancePixels, t.cutLongStrips ? 1.0f : 0.0f,
                                                float(width), float(height), float(camera.pixelWidth),
                                                float(camera.pixelHeight)});
  still_.Plan(lead_, key);
}

Renderer::~Renderer() {
  if (frameTexture_) SDL_DestroyTexture(frameTexture_);
}

void Renderer::CloseBatch(size_t end, SDL_Texture* nextTexture, SDL_BlendMode nextBlend) {
  // Ranges are half-open, and an empty one adds no batch: changing texture or blend twice at the
  // same index costs no draw call.
  if (end > openFirstIndex_) batches_.push_back({openTexture_, openBlend_, openFirstIndex_, end - openFirstIndex_});
  openTexture_ = nextTexture;
  openBlend_ = nextBlend;
  openFirstIndex_ = end;
}

// Walks the triangles added since firstIndex and closes the batch wherever the blend mode must
// change, which keeps the drawing order. A triangle is opaque only if all three corners have alpha
// 255. Two opaque triangles and a translucent one starting at index 0 give an unblended batch of 6
// indices, then a blended one opened at 6.
void Renderer::SplitByOpacity(size_t firstIndex) {
  const auto& idx = geometry_.indices;
  const auto& v = geometry_.vertices;
  for (size_t t = firstIndex; t + 2 < idx.size(); t += 3) {
    const bool opaque = v[idx[t]].color.a == 255 && v[idx[t + 1]].color.a == 255 && v[idx[t + 2]].color.a == 255;
    const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (mode != openBlend_ || openTexture_ != nullptr) CloseBatch(t, nullptr, mode);
  }
}

// Lays the text out directly in pixels and appends two triangles per glyph. Consecutive glyphs on
// the same texture share a batch. Without a ready text system nothing is added.
void Renderer::AddText(const DrawList& list, const DrawItem& item, const Camera2D& camera) {
  if (!text_.ready()) return;
  const TextStyle& style = item.text;
  Vec2 anchor{item.transform.tx, item.transform.ty};
  float unitsToPixels = item.transform.MeanScale();
  if (item.space == DrawSpace::WORLD) {
    anchor = camera.WorldToScreen(anchor);
    unitsToPixels *= camera.PixelsPerUnit();
  }
  // Size in units becomes whole pixels: 0.5 units at item scale 1 and 40 pixels per unit is 20.
  const int pixelSize = static_cast<int>(std::lround(style.size * unitsToPixels));
  if (pixelSize < TextSystem::MIN_PIXEL_SIZE) return;  // too small to read: not drawn
  quads_.clear();
  text_.Layout(list.Text(item), anchor, pixelSize, style.wrapWidth * unitsToPixels, style, item.tint, quads_);
  for (const GlyphQuad& q : quads_) {
    float x0 = q.dst.x, y0 = q.dst.y, x1 = q.dst.x + q.dst.w, y1 = q.dst.y + q.dst.h;
    float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.x + q.uv.w, v1 = q.uv.y + q.uv.h;
    if (item.clipped) {
      // Glyph quads are upright rectangles: cutting one is cutting its texture span alike.
      if (x1 <= item.clipX0 || x0 >= item.clipX1 || y1 <= item.clipY0 || y0 >= item.clipY1) continue;
      // Trims one axis to lo..hi and moves the texture coordinates by the same share. A quad from
      // 10 to 30 with u from 0 to 0.5, cut at lo = 15, loses 5 of its 20 pixels, so u0 becomes
      // 0.125.
      auto cut = [](float& a0, float& a1, float& t0, float& t1, float lo, float hi) {
        const float length = a1 - a0, span = t1 - t0;
        if (length <= 0) return;
        if (a0 < lo) {
          t0 += span * (lo - a0) / length;
          a0 = lo;
        }
        if (a1 > hi) {
          t1 -= span * (a1 - hi) / length;
          a1 = hi;
        }
      };
      cut(x0, x1, u0, u1, item.clipX0, item.clipX1);
      cut(y0, y1, v0, v1, item.clipY0, item.clipY1);
    }
    if (q.texture != openTexture_ || openBlend_ != SDL_BLENDMODE_BLEND)
      CloseBatch(geometry_.indices.size(), q.texture, SDL_BLENDMODE_BLEND);
    const int base = static_cast<int>(geometry_.vertices.size());
    geometry_.vertices.push_back({{x0, y0}, q.color, {u0, v0}});
    geometry_.vertices.push_back({{x1, y0}, q.color, {u1, v0}});
    geometry_.vertices.push_back({{x1, y1}, q.color, {u1, v1}});
    geometry_.vertices.push_back({{x0, y1}, q.color, {u0, v1}});
    for (int k : {0, 1, 2, 0, 2, 3}) geometry_.indices.push_back(base + k);
  }
}

// The list must be sorted before PlanStillLayers looks at its leading items. Items covered by kept
// pixels are then passed over, and the rest append to one shared geometry buffer, with batches
// marking where texture or blend changes.
void Renderer::Build(DrawList& list, const Camera2D& camera) {
  geometry_.Clear();
  batches_.clear();
  openTexture_ = nullptr;
  openBlend_ = SDL_BLENDMODE_BLEND;
  openFirstIndex_ = 0;
  // A default is derived here for whichever choice no setter has made, so an explicit choice wins.
  // A failed info query counts as software.
  if (renderer_ && (!splitChosen_ || !rasteriserChosen_)) {
    SDL_RendererInfo info;
    const bool software = SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!rasteriserChosen_) useRasteriser_ = software;
    if (!splitChosen_) splitOpaque_ = software;
  }
  if (useRasteriser_) splitOpaque_ = false;  // our rasteriser needs no runs
  tessellator_.cutLongStrips = !useRasteriser_;
  list.Sort();
  tessellator_.TakeReusedCount();
  const Affine2D view = camera.WorldToScreenTransform();
  PlanStillLayers(list, view, camera);
  const size_t shown = still_.hit() ? still_.kept() : 0, keep = still_.capture();
  size_t position = 0;
  for (uint32_t index : list.order()) {
    // Checked before the item at this position adds anything, so the mark falls exactly behind the
    // first `keep` items.
    if (keep > 0 && position == keep) keepEndIndex_ = geometry_.indices.size();
    if (position++ < shown) continue;
    const DrawItem& item = list.item(index);
    if (item.kind == DrawKind::TEXT) {
      AddText(list, item, camera);
      continue;
    }
    if (!item.shapes || item.tint.a <= 0) continue;
    const size_t first = geometry_.indices.size();
    // Shapes carry no texture, so a preceding run of glyphs has to end before their triangles
    // begin.
    if (openTexture_ != nullptr) CloseBatch(first, nullptr, SDL_BLENDMODE_BLEND);
    const Affine2D toPixels = item.space == DrawSpace::WORLD ? view * item.transform : item.transform;
    if (WhollyOffTarget(*item.shapes, toPixels, camera.pixelWidth, camera.pixelHeight)) continue;
    tessellator_.AddShapes(*item.shapes, toPixels, item.tint, geometry_);
    if (splitOpaque_) SplitByOpacity(first);
  }
  // When every item is to be kept, the loop ends before its check can see that position: with
  // three items and keep = 3, the mark is set here.
  if (keep > 0 && position == keep) keepEndIndex_ = geometry_.indices.size();
  CloseBatch(geometry_.indices.size(), nullptr, SDL_BLENDMODE_BLEND);
  stats_.items = list.size();
  stats_.keptItems = shown;
  stats_.reusedShapes = tessellator_.TakeReusedCount();
  stats_.triangles = geometry_.TriangleCount();
  stats_.vertices = geometry_.vertices.size();
  stats_.drawCalls = static_cast<int>(batches_.size());
}

// Fills the batches in system memory, pausing once if still_ wants a copy of the leading items,
// then brings the touched rectangle to the target through one streaming texture.
void Renderer::SubmitRasterised() {
  int w = 0, h = 0;
  if (!TargetSize(w, h)) return;
  if (still_.hit())
    raster_.BeginFrom(w, h, still_.pixels(), still_.x0(), still_.y0(), still_.x1(), still_.y1());
  else
    raster_.Begin(w, h);
  bool opaque = still_.hit() && still_.opaque();
  const auto fill = [&](const Batch& b, size_t from, size_t to) {
    if (to <= from) return;
    const int* idx = geometry_.indices.data() + from;
    if (b.texture)
      raster_.Quads(geometry_.vertices.data(), idx, to - from, text_.PageSurface(b.texture));
    else
      raster_.Triangles(geometry_.vertices.data(), idx, to - from);
  };
  // Must run after the last item to keep and before the next one is filled, or the copy would hold
  // the wrong pixels. Resetting the mark makes it run once.
  const auto keepNow = [&] {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    raster_.Dirty(x0, y0, x1, y1);
    still_.Keep(raster_.pixels(), w, h, x0, y0, x1, y1);
    opaque = still_.opaque();
    keepEndIndex_ = SIZE_MAX;
  };
  for (const Batch& b : batches_) {
    const size_t end = b.firstIndex + b.indexCount;
    if (keepEndIndex_ <= b.firstIndex) keepNow();
    // The mark may fall inside a batch: with indices 0 to 30 and a mark at 12, 0 to 12 are filled,
    // the pixels copied, then 12 to 30 filled.
    if (keepEndIndex_ < end) {
      fill(b, b.firstIndex, keepEndIndex_);
      // Saved first, because keepNow resets keepEndIndex_.
      const size_t rest = keepEndIndex_;
      keepNow();
      fill(b, rest, end);
    } else {
      fill(b, b.firstIndex, end);
    }
  }
  // A mark at the end of the last batch, or with no batches at all, is still pending here.
  if (keepEndIndex_ != SIZE_MAX) keepNow();
  if (!frameTexture_ || frameWidth_ != w || frameHeight_ != h) {
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    // The pointer is null after a failure, so the next frame tries again.
    if (!frameTexture_) return;
    frameWidth_ = w;
    frameHeight_ = h;
  }
  // An opaque frame replaces what is under it: copied without blending, it looks the same.
  SDL_SetTextureBlendMode(frameTexture_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_Rect dirty = raster_.dirty();
  // The texture may hold older frames' pixels outside this rectangle, so only the rectangle is
  // copied to the target.
  if (dirty.w > 0 && dirty.h > 0) {
    // The source starts at the rectangle's first pixel, but the pitch stays that of a full row: w
    // pixels of 4 bytes.
    SDL_UpdateTexture(frameTexture_, &dirty, raster_.pixels() + size_t(dirty.y) * w + dirty.x, w * 4);
    SDL_RenderCopy(renderer_, frameTexture_, &dirty, &dirty);
  }
  stats_.drawCalls = 1;
}

void Renderer::Submit() {
  if (!renderer_) return;
  if (useRasteriser_) {
    SubmitRasterised();
    return;
  }
  const int vertexCount = static_cast<int>(geometry_.vertices.size());
  for (const Batch& b : batches_) {
    SDL_SetRenderDrawBlendMode(renderer_, b.blend);
    // Indices count from the start of the shared vertex array, so each batch passes all vertices
    // and offsets only the indices.
    SDL_RenderGeometry(renderer_, b.texture, geometry_.vertices.data(), vertexCount,
                       geometry_.indices.data() + b.firstIndex, static_cast<int>(b.indexCount));
  }
  // The last batch may have turned blending off; later drawing starts with it on.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
