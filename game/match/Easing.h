#pragma once

/// Easing curves of time t over duration d, from 0 at t = 0 to 1 at t = d.
class Easing {
 public:
  static constexpr float HALFPI = 1.57079632679489661923f;

  static float SineInOut(float t, float d);
  static float SineIn(float t, float d);
  static float SineOut(float t, float d);
  static float CircInOut(float t, float d);
};
