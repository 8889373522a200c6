#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// What a window is opened with.
struct WindowSettings {
  std::string title = "Chomp City";
  /// Size in screen points (pixels on a normal display).
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool highDpi = true;
  /// Samples per pixel for smooth edges where the GPU is real (0 = off).
  /// The window itself is never multisampled: the renderer draws the world
  /// into a target of its own and picks multisampling or, on a software
  /// renderer, a cheaper edge filter once it knows the driver.
  int msaa = 4;
  /// Share of the window's width and height a software renderer draws the
  /// world at (0: its own choice); the interface is always at full size.
  float worldScale = 0.0f;
  /// Wait for the display's refresh when swapping.
  bool vsync = false;
};

/// A desktop window with an OpenGL 3.3 core context, made current on the
/// calling thread. SDL and GL stay inside the .cpp; closing the window
/// destroys the context.
class Window {
 public:
  /// Opens a window, or returns null (with an error logged) when no display
  /// or no GL 3.3 is available.
  static std::unique_ptr<Window> Open(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Size of the drawable area in pixels (larger than the window on high-DPI screens).
  void DrawableSize(int& width, int& height) const;
  /// Size of the window in screen points.
  void WindowSize(int& width, int& height) const;
  /// Shows the drawn frame.
  void Swap();
  void SetFullscreen(bool fullscreen);
  bool isFullscreen() const { return fullscreen_; }
  /// The SDL window id, to match events to this window.
  uint32_t id() const;

 private:
  struct Token {};

 public:
  /// Made by Open only (the token is private).
  explicit Window(Token);

 private:
  // Full screen as a borderless window over the display, with the windowed
  // place and size kept to come back to.
  bool CoverDisplay(bool cover);

  struct Handles;
  std::unique_ptr<Handles> handles_;
  bool fullscreen_ = false;
  struct Place {
    int x = 0, y = 0, width = 0, height = 0;
  } windowed_;
};

}  // namespace engine
