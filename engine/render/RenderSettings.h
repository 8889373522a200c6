#pragma once

#include "engine/math/Color.h"

namespace engine {

/// Light and air of the whole world: ambient light from the sky and the
/// ground, and distance fog. Scene builders set them; the backend reads them.
class RenderSettings {
 public:
  /// Light that reaches surfaces facing up.
  static Color ambientSkyColor;
  /// Light that reaches surfaces facing down.
  static Color ambientGroundColor;
  /// Fog blends far things into this colour between fogStart and fogEnd metres.
  static bool fog;
  static Color fogColor;
  static float fogStart;
  static float fogEnd;
  /// Puts back the defaults (a fresh scene).
  static void Reset();
};

}  // namespace engine
