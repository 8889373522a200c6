#include "engine/app/Window.h"

#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/gl/GlDialect.h"

namespace engine {

// The SDL video subsystem, the window and the context, released in the
// reverse order of making.
struct Window::Handles {
  // Set only after the subsystem has started, so a failed start is not matched by a quit.
  bool video = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~Handles() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {
void RequestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GlDialect::IsEs() ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, GlDialect::IsEs() ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The world's depth lives in the renderer's own target; the window's
  // depth serves only a renderer that draws straight into it.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& s) {
  auto w = std::make_unique<Window>(Token{});
  w->handles_ = std::make_unique<Handles>();
  Handles& h = *w->handles_;
  // Touches arrive as touches; SDL's mouse copies of them would double every tap.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("No display: ") + SDL_GetError());
    return nullptr;
  }
  h.video = true;
  Uint32 flags = SDL_WINDOW_OPENGL | (s.resizable ? SDL_WINDOW_RESIZABLE : 0) | (s.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
  RequestContext();
  h.window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
  if (h.window) h.context = SDL_GL_CreateContext(h.window);
  if (!h.context) {
    Log::Error(std::string(GlDialect::IsEs() ? "No OpenGL ES 3.0 context: " : "No OpenGL 3.3 context: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(h.window, h.context);
  SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);
  return w;
}

Window::Window(Token) {}

Window::~Window() = default;

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(handles_->window, &width, &height); }

void Window::WindowSize(int& width, int& height) const { SDL_GetWindowSize(handles_->window, &width, &height); }

void Window::Swap() { SDL_GL_SwapWindow(handles_->window); }

void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen == fullscreen_) return;
  // On X11 full screen is a request to the window manager, and with none
  // running nobody acts on it while SDL already reports the screen's size:
  // the game would lay out for a screen its window does not fill. A borderless
  // window over the display's bounds is the same picture under any window
  // manager (they treat it as full screen) and under none.
  const bool ok = std::string_view(SDL_GetCurrentVideoDriver()) == "x11"
                      ? CoverDisplay(fullscreen)
                      : SDL_SetWindowFullscreen(handles_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
  if (ok) {
    fullscreen_ = fullscreen;
  } else {
    Log::Warning(std::string("Full screen could not be changed: ") + SDL_GetError());
  }
}

bool Window::CoverDisplay(bool cover) {
  SDL_Window* w = handles_->window;
  if (!cover) {
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowSize(w, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(w, windowed_.x, windowed_.y);
    return true;
  }
  SDL_Rect screen{};
  const int display = SDL_GetWindowDisplayIndex(w);
  if (display < 0 || SDL_GetDisplayBounds(display, &screen) != 0) return false;
  SDL_GetWindowPosition(w, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(w, &windowed_.width, &windowed_.height);
  SDL_SetWindowBordered(w, SDL_FALSE);
  SDL_SetWindowPosition(w, screen.x, screen.y);
  SDL_SetWindowSize(w, screen.w, screen.h);
  return true;
}

uint32_t Window::id() const { return SDL_GetWindowID(handles_->window); }

}  // namespace engine
