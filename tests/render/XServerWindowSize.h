#pragma once

#include <utility>

struct SDL_Window;

/// The window's size as the X server has it, whatever SDL believes; {0, 0}
/// when the window is not an X11 one. Xlib stays in its own file: its macros
/// (None, Bool, Status) clash with the engine's names.
std::pair<int, int> XServerWindowSize(SDL_Window* window);
