/*
 * Runs frames on the calling thread, sleeping until each period, counted from the frame's start,
 * is over, and calls done before returning.
 */
#include "engine/app/FrameLoop.h"

#include <chrono>
#include <thread>

namespace engine {

void FrameLoop::Run(Steps steps) {
  using Clock = std::chrono::steady_clock;
  for (;;) {
    const auto start = Clock::now();
    if (!steps.frame()) break;
    const double period = steps.period();
    if (period > 0) {
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period)));
    }
  }
  steps.done();
}

}  // namespace engine
