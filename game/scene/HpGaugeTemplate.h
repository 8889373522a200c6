#pragma once

namespace engine {
class Transform;
}
class HpGauge;

/// Builds the floating hit-point gauges and the world-space canvas that
/// holds them. Sizes are in metres: the gauges hang over the city.
class HpGaugeTemplate {
 public:
  /// The world-space canvas, active, at the origin.
  static engine::Transform* BuildCanvas();
  /// One gauge under parent: a dark backing, a red trail and a green bar.
  static HpGauge* Build(engine::Transform& parent);
};
