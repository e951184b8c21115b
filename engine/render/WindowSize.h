// The size the desktop really gave a window. SDL reports the size it asked for: without a
// window manager to honour a fullscreen request the window keeps its old size while SDL
// already reports the display's, and everything laid out for that size is cut off.
#pragma once

struct SDL_Window;

namespace engine {

// The window's size as the windowing system has it, in pixels; false where that cannot be
// asked (not X11, or built without Xlib), and then SDL's own report is all there is.
bool TrueWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace engine
