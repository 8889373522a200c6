#pragma once

#include <functional>

namespace engine {

/// Drives the frames of a windowed run. On the desktop it is a loop that
/// sleeps out the rest of each frame's period; in the browser the page's
/// animation frames call it (nothing may block the page's thread), frames
/// that come sooner than the period are let pass, and Run does not return:
/// the page keeps the program alive and `done` ends the run.
class FrameLoop {
 public:
  struct Steps {
    /// One frame; false once the run should end.
    std::function<bool()> frame;
    /// The wanted length of the next frame in seconds; 0 runs unpaced.
    std::function<double()> period;
    /// Called once after the last frame.
    std::function<void()> done;
  };
  static void Run(Steps steps);
};

}  // namespace engine
