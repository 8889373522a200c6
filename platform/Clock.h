#pragma once

#include <chrono>

namespace platform {

/// A point in time on the device's clock.
using DateTime = std::chrono::system_clock::time_point;
/// A length of time.
using TimeSpan = std::chrono::duration<double>;

/// The device's local clock. Code asks Clock::Current() for the time, so that
/// tests can put a fake clock in its place.
class Clock {
 public:
  virtual ~Clock() = default;
  /// The current date and time.
  virtual DateTime Now() const = 0;

  /// The clock in use: the system clock unless a test installed another.
  static const Clock& Current();
  /// Installs a clock (null restores the system clock). The caller keeps it alive.
  static void SetCurrent(const Clock* clock);
};

/// The real system clock.
class SystemClock final : public Clock {
 public:
  DateTime Now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace platform
