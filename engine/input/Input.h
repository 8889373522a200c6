#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

/// What the player does this frame, read the way game code expects it. The
/// primary pointer is the first finger down or the left mouse button; the
/// mouse calls read it (button 0) on phones and desktops alike. Positions
/// are pixels with the origin at the bottom left, like the viewport. With
/// no input module installed everything reads as idle.
class Input {
 public:
  /// The primary pointer went down, is held, or came up in this frame.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  /// Where the primary pointer is (or the mouse hovers), z = 0.
  static Vector3 mousePosition();

  /// Fingers on the screen this frame (the held mouse counts as finger 0).
  /// Only the primary one while multi-touch is off.
  static int touchCount();
  static Touch GetTouch(int index);
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  /// A key went down, is held, or came up in this frame.
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  /// Text typed in this frame (UTF-8).
  static const std::string& inputString();
};

}  // namespace engine
