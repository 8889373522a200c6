#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/Time.h"
#include "platform/Clock.h"

/// A clock that starts where a recorded run started and moves with the
/// game's own unscaled time, so a replay (and the headless run it was
/// recorded from) read the same dates frame for frame.
class ReplayClock final : public platform::Clock {
 public:
  explicit ReplayClock(int64_t startMicros) : start_(std::chrono::microseconds(startMicros)) {}
  platform::DateTime Now() const override {
    const auto elapsed = std::chrono::microseconds(static_cast<int64_t>(engine::Time::unscaledTimeAsDouble() * 1e6));
    return start_ + std::chrono::duration_cast<platform::DateTime::duration>(elapsed);
  }

 private:
  platform::DateTime start_;
};
