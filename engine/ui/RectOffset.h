#pragma once

namespace engine {

/// Space kept inside a rectangle's edges, in canvas units.
struct RectOffset {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

}  // namespace engine
