#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

/// Headless drawing: nothing reaches a screen, but overlays still run their
/// paint functions against a painter that draws nothing, so their timers
/// and state behave as in a window.
class NullRenderBackend : public RenderBackend {
 public:
  void Draw() override;
};

}  // namespace engine
