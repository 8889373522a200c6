#pragma once

#include <memory>

#include "engine/render/EdgeSmoothing.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

/// Where the world is drawn before it reaches the window: a multisampled
/// target resolved into the window, or a plain one that an edge filter
/// copies into the window, or the window itself. The interface is drawn
/// into the window afterwards, so its text stays sharp. Where the world is
/// drawn at a share of the window's pixels, the filter scales it up. GL-only.
class GlFrameTarget {
 public:
  explicit GlFrameTarget(const EdgeSmoothing& smoothing);
  ~GlFrameTarget();
  GlFrameTarget(const GlFrameTarget&) = delete;
  GlFrameTarget& operator=(const GlFrameTarget&) = delete;

  /// False when the filter's shaders did not build.
  bool ok() const;
  /// Binds what this frame's world is drawn into, for a window of this size.
  void Begin(int width, int height);
  /// The world's size in pixels this frame (the window's, or its share).
  int worldWidth() const { return fbo_ ? width_ : windowWidth_; }
  int worldHeight() const { return fbo_ ? height_ : windowHeight_; }
  /// Puts the world into the window and leaves the window's buffer bound.
  void Finish();
  /// The framebuffer the world is drawn into (0: the window's own).
  unsigned framebuffer() const { return fbo_; }
  EdgeSmoothing::Mode mode() const { return mode_; }

 private:
  void Resize(int width, int height);
  void Release();

  EdgeSmoothing smoothing_;
  // The smoothing's mode until a target fails to build (then None).
  EdgeSmoothing::Mode mode_;
  std::unique_ptr<GlProgram> filter_;
  int texelLocation_ = -1, frameLocation_ = -1;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
  int width_ = 0, height_ = 0;
  int windowWidth_ = 0, windowHeight_ = 0;
};

}  // namespace engine
