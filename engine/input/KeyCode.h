#pragma once

namespace engine {

/// Keys the game and the interface listen to. The device back key reads
/// as Escape, as it does on phones.
enum class KeyCode {
  None, Escape, Return, Backspace, Delete, LeftArrow, RightArrow, UpArrow, DownArrow,
  Home, End, Space, Tab, F11, F12
};

/// Where a touch is in its life.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace engine
