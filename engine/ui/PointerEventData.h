#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

/// What a pointer handler is told. The object pointers are good for the
/// call only.
struct PointerEventData {
  int pointerId = 0;
  /// Screen pixels from the bottom left.
  Vector2 position;
  /// Movement since the last frame.
  Vector2 delta;
  /// Where the pointer went down.
  Vector2 pressPosition;
  /// The object whose handler took the press, if any.
  GameObject* pointerPress = nullptr;
  /// The topmost hit object under the pointer, if any.
  GameObject* hovered = nullptr;
  /// True once the pointer moved far enough to drag.
  bool dragging = false;
};

}  // namespace engine
