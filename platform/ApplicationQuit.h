#pragma once

namespace platform {

/// Ends the app. On a phone the OS takes the app down; on the desktop the
/// main loop finishes its frame, tells every component, and returns.
class ApplicationQuit {
 public:
  virtual ~ApplicationQuit() = default;
  /// Asks the app to quit after this frame.
  virtual void Quit() = 0;

  /// The quitter in use: the desktop one unless a test installed another.
  static ApplicationQuit& Current();
  /// Installs a quitter (null restores the desktop one). The caller keeps it alive.
  static void SetCurrent(ApplicationQuit* quit);
};

}  // namespace platform
