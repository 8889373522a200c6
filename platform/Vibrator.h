#pragma once

#include <vector>

namespace platform {

/// The device's vibration motor. Phones buzz; on the desktop a game
/// controller that can rumble stands in, and without one nothing happens.
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  /// True when something can vibrate now.
  virtual bool HasVibrator() const = 0;
  /// One pulse of milliseconds at a strength from 0 to 1.
  virtual void Vibrate(int milliseconds, float strength) = 0;
  /// Alternating off and on times in milliseconds, starting with an off
  /// time, played once at a strength from 0 to 1.
  virtual void VibratePattern(const std::vector<int>& pattern, float strength) = 0;
  /// The device's own default buzz.
  virtual void VibrateDefault() = 0;

  /// The vibrator in use: the desktop one unless a test installed another.
  static Vibrator& Current();
  /// Installs a vibrator (null restores the desktop one). The caller keeps it alive.
  static void SetCurrent(Vibrator* vibrator);
};

}  // namespace platform
