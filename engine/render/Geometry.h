// Triangles ready for SDL_RenderGeometry: vertices in pixels with colour and texture
// coordinates, and indices. Buffers are cleared and refilled every frame, never shrunk.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct GeometryBuffer {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  void Clear() { vertices.clear(); indices.clear(); }
  size_t TriangleCount() const { return indices.size() / 3; }
};

inline SDL_Color ToSDLColor(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
