// Our own triangle filler for machines without a graphics card. SDL's software renderer
// tests every pixel of each triangle's bounding box and blends through a temporary surface,
// which makes a full battle several times slower than filling spans row by row, as this
// does. It draws the same triangles (per-vertex colour, alpha, glyph quads) into a CPU
// frame that the Renderer uploads and lays over the target in one copy.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class SoftwareRasteriser {
 public:
  // Starts a transparent frame of the given size.
  void Begin(int width, int height);
  // Starts a frame of the given size holding `kept` (a whole frame of that size) inside the
  // half-open rectangle x0..x1, y0..y1 and transparent elsewhere.
  void BeginFrom(int width, int height, const uint32_t* kept, int x0, int y0, int x1, int y1);
  // Fills triangles (three indices each) of untextured vertices.
  void Triangles(const SDL_Vertex* vertices, const int* indices, size_t indexCount);
  // Draws axis-aligned glyph quads (four vertices, six indices each, as the Renderer makes
  // them) from an ARGB8888 surface, modulated by the vertex colour.
  void Quads(const SDL_Vertex* vertices, const int* indices, size_t indexCount, const SDL_Surface* texture);

  int width() const { return width_; }
  int height() const { return height_; }
  // ARGB8888, straight alpha.
  const uint32_t* pixels() const { return pixels_.data(); }
  // The rectangle drawn into since Begin (w or h 0 when nothing was): only it needs
  // uploading, and only it is cleared by the next Begin.
  SDL_Rect dirty() const;
  void Dirty(int& x0, int& y0, int& x1, int& y1) const { x0 = dirtyX0_; y0 = dirtyY0_; x1 = dirtyX1_; y1 = dirtyY1_; }

 private:
  void Triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);

  void Touch(int x0, int x1, int y0, int y1);

  std::vector<uint32_t> pixels_;
  int width_ = 0, height_ = 0;
  int dirtyX0_ = 0, dirtyX1_ = 0, dirtyY0_ = 0, dirtyY1_ = 0;  // half-open
};

}  // namespace engine
