// Window, renderer and screenshots over SDL2.
#include "engine/render/RenderDevice.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/core/Log.h"
#include "engine/render/WindowSize.h"

namespace engine {
namespace {

void SetError(std::string* error, const std::string& message) {
  Log::Error(message);
  if (error) *error = message;
}

// Without a graphics card an "accelerated" renderer is GL emulated on the processor (Mesa):
// it maps tens of megabytes and takes longer to start than our own rasteriser on SDL's
// software renderer, which draws the same picture. A renderer the user asked SDL for by name
// is left alone.
bool NoGraphicsCard() {
  if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && *asked) return false;
#if defined(__linux__)
  std::error_code ec;
  // NVIDIA's own driver, and the graphics card WSL shares with Windows.
  for (const char* device : {"/dev/nvidia0", "/dev/dxg"})
    if (std::filesystem::exists(device, ec)) return false;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return false;
  }
  return true;
#else
  return false;
#endif
}

}  // namespace

RenderDevice::~RenderDevice() { Close(); }

void RenderDevice::SetHeadlessDefaults() {
  // Headless always means the offscreen driver, whatever a desktop session exports.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // Without this a software renderer on a window loads the GL stack (leaks and slow presents).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool RenderDevice::Open(const RenderDeviceDef& def, std::string* error) {
  Close();
  headless_ = def.headless;
  if (headless_) SetHeadlessDefaults();
  const bool software = def.software || headless_ || NoGraphicsCard();
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SetError(error, std::string("Cannot start SDL video: ") + SDL_GetError());
    return false;
  }
  videoInitialised_ = true;

  Uint32 flags = headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (def.resizable && !headless_) flags |= SDL_WINDOW_RESIZABLE;
  if (def.fullscreen && !headless_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                             def.height, flags);
  if (!window_) {
    SetError(error, std::string("Cannot open the window: ") + SDL_GetError());
    Close();
    return false;
  }
  // Headless there is no screen to fill, but the wish is kept, so a run can report it.
  fullscreen_ = def.fullscreen;

  if (!software) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (def.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) Log::Warning(std::string("No accelerated renderer, using software: ") + SDL_GetError());
  }
  if (!renderer_) {
    Uint32 rflags = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
  }
  if (!renderer_) {
    SetError(error, std::string("Cannot create a renderer: ") + SDL_GetError());
    Close();
    return false;
  }
  SDL_RendererInfo info;
  vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  SDL_DisplayMode mode;
  refreshRate_ = 60;
  if (!headless_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
    refreshRate_ = mode.refresh_rate;

  if (headless_) {
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, def.width, def.height);
    if (!target_) {
      SetError(error, std::string("Cannot create the drawing target: ") + SDL_GetError());
      Close();
      return false;
    }
    width_ = def.width;
    height_ = def.height;
  } else {
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  }
  return true;
}

void RenderDevice::Close() {
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  target_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInitialised_ = false;
}

void RenderDevice::RefreshSize() {
  if (!renderer_ || target_) return;
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  if (fullscreenChecks_ <= 0) return;
  int trueWidth = 0, trueHeight = 0, sdlWidth = 0, sdlHeight = 0;
  if (!TrueWindowSize(window_, trueWidth, trueHeight)) {
    fullscreenChecks_ = 0;
    return;
  }
  SDL_GetWindowSize(window_, &sdlWidth, &sdlHeight);
  if (trueWidth == sdlWidth && trueHeight == sdlHeight) {
    fullscreenChecks_ = 0;  // the window manager did what was asked
    return;
  }
  // Meanwhile lay out for what is really on the screen (output pixels per window unit kept).
  width_ = sdlWidth > 0 ? trueWidth * width_ / sdlWidth : trueWidth;
  height_ = sdlHeight > 0 ? trueHeight * height_ / sdlHeight : trueHeight;
  if (--fullscreenChecks_ > 0) return;
  // Nobody resized the window (no window manager): back to the window it really is.
  Log::Warning("fullscreen was not granted by the desktop; staying in a window");
  SDL_SetWindowFullscreen(window_, 0);
  fullscreen_ = false;
  SDL_SetWindowSize(window_, trueWidth, trueHeight);
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
}

void RenderDevice::BeginFrame(Color clear) {
  if (!renderer_) return;
  if (target_) {
    SDL_SetRenderTarget(renderer_, target_);
  } else {
    RefreshSize();
  }
  const SDL_Color c{Uint8(Clamp01(clear.r) * 255 + 0.5f), Uint8(Clamp01(clear.g) * 255 + 0.5f),
                    Uint8(Clamp01(clear.b) * 255 + 0.5f), 255};
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool RenderDevice::ReadPixels(std::vector<uint8_t>& rgb, int& width, int& height) {
  if (!renderer_) return false;
  width = width_;
  height = height_;
  rgb.resize(static_cast<size_t>(width) * height * 3);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) == 0;
}

bool RenderDevice::SaveScreenshot(const std::string& path, std::string* error) {
  int w = 0, h = 0;
  if (!ReadPixels(pixels_, w, h)) {
    SetError(error, std::string("Cannot read the frame for ") + path + ": " + SDL_GetError());
    return false;
  }
  if (!stbi_write_png(path.c_str(), w, h, 3, pixels_.data(), w * 3)) {
    SetError(error, "Cannot write the screenshot " + path);
    return false;
  }
  return true;
}

void RenderDevice::Present() {
  if (!renderer_) return;
  if (target_) {
    // Headless: nobody looks at the window; the frame stays in the target for screenshots.
    SDL_RenderFlush(renderer_);
    return;
  }
  SDL_RenderPresent(renderer_);
}

void RenderDevice::SetFullscreen(bool fullscreen) {
  if (!window_) return;
  if (headless_) {
    fullscreen_ = fullscreen;
    return;
  }
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  fullscreen_ = fullscreen;
  // A window manager answers within a few frames; watch for about half a second.
  fullscreenChecks_ = fullscreen ? 60 : 0;
}

void RenderDevice::SetWindowSize(int width, int height) {
  // Headless the drawing target keeps the size it was opened with (screenshots stay comparable).
  if (!window_ || headless_) return;
  SDL_SetWindowSize(window_, width, height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace engine
