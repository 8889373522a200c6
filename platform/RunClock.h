#pragma once

#include <functional>

#include "platform/Clock.h"

namespace platform {

/// A clock for scripted runs: it reads the real time once, at the start,
/// and then moves on with the run's own elapsed time. A headless run that
/// plays a minute of game in a second then sees a minute pass, and the same
/// seed sees the same times, however fast the machine is.
class RunClock final : public Clock {
 public:
  /// elapsedSeconds: the run's time since it started.
  explicit RunClock(std::function<double()> elapsedSeconds)
      : RunClock(std::chrono::system_clock::now(), std::move(elapsedSeconds)) {}
  /// From a given start: a replay reads the times its recording read.
  RunClock(DateTime start, std::function<double()> elapsedSeconds)
      : start_(start), elapsed_(std::move(elapsedSeconds)) {}
  DateTime Now() const override {
    return start_ + std::chrono::duration_cast<DateTime::duration>(TimeSpan(elapsed_ ? elapsed_() : 0.0));
  }

 private:
  DateTime start_;
  std::function<double()> elapsed_;
};

}  // namespace platform
