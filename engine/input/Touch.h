#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

/// One finger on the screen this frame, in pixels from the bottom left.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
