/*
 * Reads the current engine's TimeState and hands its doubles out, mostly narrowed to float; no
 * clock advances here. Within a fixed step, deltaTime and time switch to the fixed-step values, so
 * the same game code works in either loop.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {
const TimeState& State() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() {
  const TimeState& t = State();
  return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::time() {
  const TimeState& t = State();
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
// Reads the frame clock in a fixed step too.
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::unscaledTimeAsDouble() { return State().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(State().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::fixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }
int64_t Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return static_cast<float>(State().timeScale); }
// Negative scales are stored as 0: -0.5 becomes 0.
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = std::max(0.0f, scale); }

}  // namespace engine
