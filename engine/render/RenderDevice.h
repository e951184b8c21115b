// The game's window and its SDL renderer. In a window it draws straight to the back buffer
// at the window's size (any aspect, resizable, fullscreen on F11 / Alt+Enter). Headless it
// uses the offscreen video driver and the software renderer drawing into a target texture
// of a fixed size, so a screenshot is exactly the frame a player would see.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RenderDeviceDef {
  std::string title = "Veloria";
  int width = 1280;   // window size; headless: the size of the drawing target
  int height = 720;
  bool headless = false;
  bool fullscreen = false;  // desktop fullscreen
  bool vsync = true;
  bool resizable = true;
  bool software = false;    // force the software renderer in a window too (a machine without a
                            // graphics card gets it anyway)
};

class RenderDevice {
 public:
  RenderDevice() = default;
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Sets the SDL hints a headless run needs (offscreen video, no framebuffer acceleration)
  // unless the environment already chose otherwise. Open() calls it when def.headless.
  static void SetHeadlessDefaults();

  // Opens the window and renderer; false (and a message in `error`) when SDL cannot.
  bool Open(const RenderDeviceDef& def, std::string* error = nullptr);
  void Close();
  bool isOpen() const { return renderer_ != nullptr; }
  bool headless() const { return headless_; }
  bool vsync() const { return vsync_; }
  // The display's refresh rate (60 when unknown or headless).
  int refreshRate() const { return refreshRate_; }

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The size of what is drawn this frame, in pixels.
  int width() const { return width_; }
  int height() const { return height_; }

  // Picks up the size the window really has now (call at the start of every frame, before
  // anything is laid out). A fullscreen request nobody honours is given up after a moment.
  void RefreshSize();
  // Starts a frame: picks up a resized window, binds the target and clears it.
  void BeginFrame(Color clear = {0, 0, 0, 1});
  // Copies the current frame (call before Present) as tightly packed RGB bytes.
  bool ReadPixels(std::vector<uint8_t>& rgb, int& width, int& height);
  // Writes the current frame to a PNG (call before Present).
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
  void Present();

  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  bool fullscreen() const { return fullscreen_; }
  // The window's size when it is not fullscreen (centred again on the display).
  void SetWindowSize(int width, int height);

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;  // headless drawing target
  bool headless_ = false;
  bool vsync_ = false;
  bool fullscreen_ = false;
  bool videoInitialised_ = false;
  int width_ = 0, height_ = 0;
  int refreshRate_ = 60;
  int fullscreenChecks_ = 0;  // size checks left before an unanswered fullscreen request is undone
  std::vector<uint8_t> pixels_;  // screenshot buffer, reused
};

}  // namespace engine
