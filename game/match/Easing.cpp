#include "game/match/Easing.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979323846f;
}

float Easing::SineInOut(float t, float d) { return -0.5f * (std::cos(kPi * t / d) - 1.0f); }

float Easing::SineIn(float t, float d) { return 1.0f - std::cos(HALFPI * t / d); }

float Easing::SineOut(float t, float d) { return std::sin(HALFPI * t / d); }

float Easing::CircInOut(float t, float d) {
  float x = t / (d / 2.0f);
  // Clamp under the roots: a time a hair past the ends must not give NaN.
  if (x < 1.0f) return -0.5f * (std::sqrt(std::max(0.0f, 1.0f - x * x)) - 1.0f);
  float y = x - 2.0f;
  return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - y * y)) + 1.0f);
}
