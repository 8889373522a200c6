#pragma once

namespace platform {

/// Ends the app. On a phone the OS takes the app down; on the desktop the
/// main loop finishes its frame, tells every component, and returns.
class ApplicationQuit {
 public:
  virtual ~ApplicationQuit() = default;
  /// Asks the app to quit after this frame.
  virtual void Quit() = 0;
};

}  // namespace platform
