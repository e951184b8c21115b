// The size of the game's drawing surface in pixels: the window (or the headless target). The
// input maps window events into it and the interface canvases scale to it.
#pragma once

namespace engine {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  // Set by the app whenever the window or the headless target changes size.
  static void SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
  }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
};

}  // namespace engine
