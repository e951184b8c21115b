// Draws the scene every frame: finds the main camera and every active renderer component,
// collects their draw items (plus any extra submitters, such as the interface), sorts and
// draws them. The game decides depth (z = y in the battle); this only sorts.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"

namespace engine {

class RenderDevice;

class RenderSystem : public WorldSystem {
 public:
  RenderSystem(World& world, Renderer& renderer, RenderDevice* device = nullptr);

  // The first active, enabled camera in the scene (none: a default view at the origin).
  Camera* MainCamera();
  // The view used for the last (or next) frame.
  const Camera2D& view() const { return view_; }
  void SetViewport(int width, int height);

  // Extra items each frame (e.g. the interface canvas); called after the components.
  using Submitter = std::function<void(DrawList&, const Camera2D&)>;
  void AddSubmitter(Submitter submitter) { submitters_.push_back(std::move(submitter)); }

  // Gathers this frame's items into drawList() (sorted when drawn).
  void Collect();
  // Collect, then build and submit the triangles. The device frame must have begun.
  void Render();
  // Render into the device: clears with the camera's background, draws; no present.
  void RenderFrame();

  DrawList& drawList() { return list_; }
  Renderer& renderer() { return renderer_; }

 private:
  // The frame's camera is looked for once: finding it walks the whole scene.
  void CollectThrough(Camera* camera);

  World& world_;
  Renderer& renderer_;
  RenderDevice* device_;
  Camera2D view_;
  DrawList list_;
  std::vector<RendererComponent*> found_;
  std::vector<Camera*> cameras_;
  std::vector<Submitter> submitters_;
};

}  // namespace engine
