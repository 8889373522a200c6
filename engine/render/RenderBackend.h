#pragma once

#include "engine/core/EngineModule.h"
#include "engine/render/OverlayLayer.h"

namespace engine {

/// The drawing module: the GL one in a window, the null one headless. Both
/// carry the overlay layer, so code that adds overlays runs the same.
class RenderBackend : public EngineModule {
 public:
  /// The running engine's backend, or null.
  static RenderBackend* Current();

  OverlayLayer& overlay() { return overlay_; }
  const OverlayLayer& overlay() const { return overlay_; }
  /// Draw calls issued in the last frame (0 headless).
  virtual int drawCallsLastFrame() const { return 0; }
  /// True when frames really reach a screen.
  virtual bool isWindowed() const { return false; }

 private:
  OverlayLayer overlay_;
};

}  // namespace engine
