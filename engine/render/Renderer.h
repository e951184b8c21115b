// Draws a frame's DrawList: sorts it, tessellates every item through the camera (world
// items) or straight in pixels (screen items), and sends the triangles to SDL in as few
// SDL_RenderGeometry calls as the textures allow. Buffers are reused from frame to frame.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Camera2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/Geometry.h"
#include "engine/render/SoftwareRasteriser.h"
#include "engine/render/StillLayers.h"
#include "engine/render/Tessellator.h"
#include "engine/render/TextSystem.h"

namespace engine {

struct RenderStats {
  size_t items = 0;
  size_t triangles = 0;
  size_t vertices = 0;
  int drawCalls = 0;
  size_t keptItems = 0;  // leading items laid down from pixels kept from an earlier frame
  size_t reusedShapes = 0;  // shapes laid down from triangles kept from an earlier frame
};

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* renderer = nullptr) : renderer_(renderer) {}
  // Destroy the Renderer before the RenderDevice closes: its textures belong to SDL's renderer.
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; still_.Forget(); }
  // The software rasteriser blends through a temporary surface per triangle; opaque
  // triangles are much cheaper drawn without blending, so on it the frame is cut into runs
  // of opaque and translucent triangles (in drawing order). On by default for a software
  // renderer, off for a graphics card, where one call is better.
  void SetSplitOpaque(bool split) { splitOpaque_ = split; splitChosen_ = true; }
  // Fill triangles with our own rasteriser and lay the frame over the target in one copy.
  // On by default for a software renderer (several times faster there), off on a GPU.
  void SetSoftwareRasteriser(bool use) { useRasteriser_ = use; rasteriserChosen_ = true; }
  bool usingSoftwareRasteriser() const { return useRasteriser_; }
  SDL_Renderer* renderer() const { return renderer_; }

  Tessellator& tessellator() { return tessellator_; }
  // Text needs Init(renderer) before text items draw; without it they are skipped.
  TextSystem& text() { return text_; }
  bool InitText(std::string* error = nullptr) { return text_.Init(renderer_, error); }

  // Sorts `list` and builds the frame's triangles (glyph uploads are the only SDL calls).
  // On the software rasteriser, leading items whose pixels are kept from an earlier frame
  // make no triangles: each Build is followed by its Submit.
  void Build(DrawList& list, const Camera2D& camera);
  // Sends what Build made to SDL.
  void Submit();
  void Draw(DrawList& list, const Camera2D& camera) { Build(list, camera); Submit(); }

  const RenderStats& stats() const { return stats_; }
  const GeometryBuffer& geometry() const { return geometry_; }

 private:
  struct Batch {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    size_t firstIndex = 0;
    size_t indexCount = 0;
  };
  // Ends the open batch at index `end` and opens one for the next texture and blend mode.
  void CloseBatch(size_t end, SDL_Texture* nextTexture, SDL_BlendMode nextBlend);
  void SplitByOpacity(size_t firstIndex);
  void AddText(const DrawList& list, const DrawItem& item, const Camera2D& camera);

  SDL_Renderer* renderer_;
  Tessellator tessellator_;
  TextSystem text_;
  GeometryBuffer geometry_;
  std::vector<Batch> batches_;
  std::vector<GlyphQuad> quads_;
  SDL_Texture* openTexture_ = nullptr;
  SDL_BlendMode openBlend_ = SDL_BLENDMODE_BLEND;
  size_t openFirstIndex_ = 0;
  RenderStats stats_;
  void SubmitRasterised();
  SoftwareRasteriser raster_;
  // The still leading items' pixels (software rasteriser only), this frame's leading looks,
  // and where in the indices the items to keep end (none: npos).
  StillLayers still_;
  std::vector<ItemLook> lead_;
  size_t keepEndIndex_ = SIZE_MAX;
  bool TargetSize(int& width, int& height) const;
  void PlanStillLayers(const DrawList& list, const Affine2D& view, const Camera2D& camera);
  SDL_Texture* frameTexture_ = nullptr;
  int frameWidth_ = 0, frameHeight_ = 0;
  bool useRasteriser_ = false;
  bool rasteriserChosen_ = false;
  bool splitOpaque_ = true;
  bool splitChosen_ = false;
};

}  // namespace engine
