#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Vibrator.h"

namespace platform {

/// Rumbles the first game controller that can, through SDL. Controllers are
/// only looked for once the window has switched SDL's controller support on,
/// so a headless run never touches SDL and simply does not vibrate. Patterns
/// play on a worker thread of their own, so the game never waits for a buzz.
class DesktopVibrator : public Vibrator {
 public:
  DesktopVibrator() = default;
  /// Stops the worker; a pattern still playing is cut short.
  ~DesktopVibrator() override;
  DesktopVibrator(const DesktopVibrator&) = delete;
  DesktopVibrator& operator=(const DesktopVibrator&) = delete;

  bool HasVibrator() const override;
  void Vibrate(int milliseconds, float strength) override;
  void VibratePattern(const std::vector<int>& pattern, float strength) override;
  void VibrateDefault() override;

 private:
  struct Step {
    std::chrono::steady_clock::time_point at;
    int milliseconds;
    float strength;
  };
  void Run();
  void EnsureWorker();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Step> steps_;
  std::thread worker_;
  bool stopping_ = false;
};

}  // namespace platform
