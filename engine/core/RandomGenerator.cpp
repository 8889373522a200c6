/*
 * Steps a 64-bit linear congruential state and scrambles its old value into 32 output bits, from
 * which all the other draws are built. Some draws repeat until a value fits, so the number of
 * steps they use varies.
 */
#include "engine/core/RandomGenerator.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void RandomGenerator::Seed(uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the state to pass through all 2^64 values before it repeats.
  increment_ = (seed << 1u) | 1u;
  NextUInt();
  state_ += seed ^ 0x9E3779B97F4A7C15ULL;
  NextUInt();
}

uint32_t RandomGenerator::NextUInt() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  // Rotates right by rot. The mask turns the left shift into 0 when rot is 0, as shifting 32 bits
  // by 32 is undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float RandomGenerator::Value() {
  // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps the distribution even for spans that do not divide 2^32.
  uint64_t limit = (0x100000000ULL / span) * span;
  uint64_t r;
  // With a span of 10 the limit is 4294967290, so the top 6 values are redrawn; they would favour
  // the results 0 to 5.
  do {
    r = NextUInt();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

Vector3 RandomGenerator::InsideUnitSphere() {
  Vector3 p;
  do {
    // Braces fix the evaluation order from left to right, so a seed gives the same point with
    // every compiler.
    p = {Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
  } while (p.sqrMagnitude() > 1.0f);
  return p;
}

Vector3 RandomGenerator::OnUnitSphere() {
  Vector3 p;
  do {
    p = InsideUnitSphere();
  } while (p.sqrMagnitude() < 1e-6f);
  return p.normalized();
}

Vector2 RandomGenerator::InsideUnitCircle() {
  Vector2 p;
  do {
    p = {Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
  } while (p.sqrMagnitude() > 1.0f);
  return p;
}

Quaternion RandomGenerator::Rotation() {
  // Shoemake's method: uniform over the rotation group.
  float u1 = Value(), u2 = Value() * 2.0f * Mathf::PI, u3 = Value() * 2.0f * Mathf::PI;
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.normalized();
}

}  // namespace engine
