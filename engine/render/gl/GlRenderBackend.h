#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/EdgeSmoothing.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class GlSceneRenderer;
class GlCanvasRenderer;
class GlFrameTarget;
class Camera;

/// Drawing into the window's GL context: every camera by depth (world, then
/// its world-space canvases) into the frame target, which smooths its edges
/// into the window, then the screen canvases and the overlay. Needs a
/// current GL 3.3 (or ES 3.0) context for its whole life.
class GlRenderBackend : public RenderBackend {
 public:
  /// Size in pixels of what is drawn into, asked each frame.
  using SizeSource = std::function<void(int& width, int& height)>;
  /// samples: the multisampling wanted where the GPU is real; a software
  /// renderer gets the edge filter instead (the choice is logged once).
  /// worldScale: the share of the window's sides the world is drawn at on
  /// a software renderer (0: the renderer's own choice).
  explicit GlRenderBackend(SizeSource size, int samples = 4, float worldScale = 0.0f);
  ~GlRenderBackend() override;

  /// False when the shaders did not build (no usable GL).
  bool ok() const;
  void Draw() override;
  int drawCallsLastFrame() const override { return drawCalls_; }
  bool isWindowed() const override { return true; }
  /// How this context smooths edges, chosen when the backend was made.
  /// Every shader a frame can ask for is built (a few frames after the first).
  bool shadersReady() const;
  EdgeSmoothing::Mode edgeSmoothing() const;
  /// The world's size in pixels in the last frame drawn.
  void WorldSize(int& width, int& height) const;
  /// Frees every GL object now, while the context is still current; the
  /// backend draws nothing afterwards.
  void ReleaseGl();
  /// Reads the last drawn frame as RGBA rows, top row first.
  std::vector<uint8_t> ReadPixels(int& width, int& height) const;

 private:
  SizeSource size_;
  std::unique_ptr<GlSceneRenderer> scene_;
  std::unique_ptr<GlCanvasRenderer> canvas_;
  std::unique_ptr<GlFrameTarget> target_;
  int drawCalls_ = 0;
  // Frames drawn so far: the shaders no frame has needed are built after the first.
  unsigned framesDrawn_ = 0;
  // The cameras of the frame in drawing order, kept to spare an allocation a frame.
  std::vector<const Camera*> cameras_;
};

}  // namespace engine
