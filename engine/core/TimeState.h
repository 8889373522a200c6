#pragma once

#include <cstdint>

namespace engine {

/// The engine's clocks. Times are kept in double so that long sessions do
/// not lose precision; Time hands them out as float.
struct TimeState {
  double time = 0.0;           // scaled game time at the start of this frame
  double unscaledTime = 0.0;   // real time since start-up
  double fixedTime = 0.0;      // game time of the last physics step
  double deltaTime = 0.0;      // scaled length of this frame
  double unscaledDeltaTime = 0.0;
  double fixedDeltaTime = 0.02;
  double timeScale = 1.0;
  double fixedAccumulator = 0.0;
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  int maxFixedStepsPerFrame = 10;
  bool inFixedStep = false;
};

}  // namespace engine
