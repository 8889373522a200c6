#pragma once

#include "platform/Vibrator.h"

namespace platform {

/// The phone's motor through the browser's navigator.vibrate, where the
/// browser has one (phones' browsers mostly; desktops and some phones not).
/// The browser plays patterns itself, so nothing here waits.
class WebVibrator : public Vibrator {
 public:
  bool HasVibrator() const override;
  void Vibrate(int milliseconds, float strength) override;
  void VibratePattern(const std::vector<int>& pattern, float strength) override;
  void VibrateDefault() override;
};

}  // namespace platform
