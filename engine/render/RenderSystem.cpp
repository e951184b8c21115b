// The scene's render pass.
#include "engine/render/RenderSystem.h"

#include "engine/render/RenderDevice.h"

namespace engine {

// Runs the world's drawing pass: each frame one camera sets the view, the enabled renderer
// components and then the extra submitters refill a shared draw list, and the renderer draws that
// list through the view. RenderFrame also starts the device's frame, while Render leaves that to
// its caller.
RenderSystem::RenderSystem(World& world, Renderer& renderer, RenderDevice* device)
    : world_(world), renderer_(renderer), device_(device) {
  found_.reserve(1024);
  if (device_) SetViewport(device_->width(), device_->height());
}

void RenderSystem::SetViewport(int width, int height) { view_.SetViewport(width, height); }

Camera* RenderSystem::MainCamera() {
  cameras_.clear();
  world_.FindComponents<Camera>(cameras_);
  for (Camera* c : cameras_)
    if (c->IsActiveAndEnabled()) return c;
  return nullptr;
}

void RenderSystem::Collect() { CollectThrough(MainCamera()); }

void RenderSystem::CollectThrough(Camera* camera) {
  if (device_) SetViewport(device_->width(), device_->height());
  if (camera) {
    // The camera needs the size first, because the view it returns replaces view_ whole.
    camera->SetViewport(view_.pixelWidth, view_.pixelHeight);
    view_ = camera->View();
  }
  list_.Clear();
  found_.clear();
  world_.FindComponents<RendererComponent>(found_);
  for (RendererComponent* r : found_)
    if (r->IsActiveAndEnabled()) r->Submit(list_, view_);
  for (auto& submit : submitters_) submit(list_, view_);
}

void RenderSystem::Render() {
  Collect();
  renderer_.Draw(list_, view_);
}

void RenderSystem::RenderFrame() {
  Camera* camera = MainCamera();
  // Begins before collecting: this picks up a resized window, whose size CollectThrough then
  // reads.
  if (device_) device_->BeginFrame(camera ? camera->background : Color{0, 0, 0, 1});
  CollectThrough(camera);
  renderer_.Draw(list_, view_);
}

}  // namespace engine
