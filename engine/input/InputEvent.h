#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

/// One raw event as the input module applies it at the start of a frame:
/// from the window, the script or a replay tape.
struct InputEvent {
  enum class Kind { Down, Move, Up, Hover, KeyDown, KeyUp, Text, Focus, ScreenSize };
  Kind kind = Kind::Move;
  int pointer = 0;      // pointer events: the pointer id
  Vector2 position;     // pointer events: screen pixels; ScreenSize: width and height
  KeyCode key = KeyCode::None;
  std::string text;     // Text: UTF-8
  bool paused = false;  // Focus: the app went to (true) or came back from (false) the background
};

}  // namespace engine
