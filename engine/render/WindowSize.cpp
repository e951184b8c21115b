/*
 * Asks Xlib for the size of the X11 window behind an SDL window; builds without X11 support just
 * answer false.
 */
#include "engine/render/WindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(VELORIA_HAS_X11)
#include <X11/Xlib.h>
#endif

namespace engine {

bool TrueWindowSize(SDL_Window* window, int& width, int& height) {
#if defined(VELORIA_HAS_X11) && defined(SDL_VIDEO_DRIVER_X11)
  if (!window) return false;
  SDL_SysWMinfo info;
  // SDL reads this version to learn which struct layout the caller was compiled with, so it must
  // be set before the query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
  width = attributes.width;
  height = attributes.height;
  return width > 0 && height > 0;
#else
  (void)window;
  (void)width;
  (void)height;
  return false;
#endif
}

}  // namespace engine
