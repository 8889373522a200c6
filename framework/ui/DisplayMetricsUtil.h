#pragma once

namespace Orvane::UI {

/// Converts between density-independent points and screen pixels.
class DisplayMetricsUtil {
 public:
  static constexpr float DefaultDpi = 160.0f;
  static constexpr float Diff = 0.0f;
  /// The screen's dots per inch.
  static float GetDPI();
  /// Dots per inch / 160; 1 when the device reports none.
  static float GetScale();
  static float DpToPx(float points) { return points * GetScale() + Diff; }
  static float DpToPx(int points) { return DpToPx(static_cast<float>(points)); }
  static float PxToDp(float pixels) { return pixels / GetScale(); }
  static float PxToDp(int pixels) { return PxToDp(static_cast<float>(pixels)); }
};

}  // namespace Orvane::UI
