#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

/// Blinks the text on its own object between two opacities for as long as
/// that text exists.
class BlinkText : public engine::Behaviour {
 public:
  /// Lowest opacity.
  float min = 0.0f;
  /// Highest opacity.
  float max = 1.0f;
  /// Seconds of each fade in and each fade out.
  float blinkInterval = 0.5f;

  void Start() override;

 private:
  static engine::Sequence Blink(engine::Ref<engine::Text> text, engine::Color c, float min, float max,
                                float interval);
};
