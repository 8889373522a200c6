#include "render/XServerWindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

std::pair<int, int> XServerWindowSize(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {0, 0};
  // Every request SDL sent is answered before the size is read.
  XSync(info.info.x11.display, False);
  XWindowAttributes a{};
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return {0, 0};
  return {a.width, a.height};
}
