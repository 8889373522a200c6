#pragma once

#include <vector>

#include "platform/Vibrator.h"

namespace platform {

/// Records every vibration for tests instead of buzzing.
class FakeVibrator : public Vibrator {
 public:
  /// One recorded call: a pulse (one on time), a pattern, or the default (empty).
  struct Buzz {
    std::vector<int> pattern;
    float strength = 0;
    bool isPattern = false;
  };
  bool HasVibrator() const override { return present; }
  void Vibrate(int milliseconds, float strength) override { buzzes.push_back({{milliseconds}, strength, false}); }
  void VibratePattern(const std::vector<int>& pattern, float strength) override {
    buzzes.push_back({pattern, strength, true});
  }
  void VibrateDefault() override { buzzes.push_back({{}, 1.0f, false}); }

  /// Whether the fake claims a motor.
  bool present = true;
  /// Every call, oldest first.
  std::vector<Buzz> buzzes;
};

}  // namespace platform
