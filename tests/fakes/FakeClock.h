#pragma once

#include "platform/Clock.h"

namespace platform {

/// A clock that stands still until a test moves it; installs itself while alive.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(DateTime start = DateTime{} + std::chrono::hours(24 * 365 * 56)) : now_(start) {
    SetCurrent(this);
  }
  ~FakeClock() override { SetCurrent(nullptr); }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  DateTime Now() const override { return now_; }
  /// Moves the clock on.
  void Advance(TimeSpan span) { now_ += std::chrono::duration_cast<DateTime::duration>(span); }
  void Set(DateTime t) { now_ = t; }

 private:
  DateTime now_;
};

}  // namespace platform
