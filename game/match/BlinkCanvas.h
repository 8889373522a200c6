#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

/// Blinks the canvas group on its own object for as long as that group exists.
class BlinkCanvas : public engine::Behaviour {
 public:
  /// Seconds of each fade in and each fade out.
  float blinkInterval = 0.5f;

  void Start() override;

 private:
  static engine::Sequence Blink(engine::Ref<engine::CanvasGroup> group, float interval);
};
