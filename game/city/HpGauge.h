#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Image;
}

/// The floating hit-point bar over a kicked building: the bar itself, a red
/// trail that shows what the last kick took for a moment, and a backing
/// whose alpha fades the whole gauge out.
class HpGauge : public engine::Behaviour {
 public:
  /// The backing; its alpha is the gauge's visibility.
  engine::Ref<engine::Image> background;
  /// The red trail, a horizontal fill.
  engine::Ref<engine::Image> redGauge;
  /// The hit-point bar, a horizontal fill.
  engine::Ref<engine::Image> gauge;

  /// Shows rate of the hit points left; the red trail follows a moment later.
  void SetHpRate(float rate);
  /// The gauge's visibility, 0 to 1; the colour stays.
  void SetAlpha(float v);
  /// Holds the red trail at from for a quarter second, then shrinks it to to.
  engine::Sequence DecreaseRedGauge(float from, float to);

 private:
  static engine::Sequence RedTrail(engine::Ref<HpGauge> self, float from, float to);
};
