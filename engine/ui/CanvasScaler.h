#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

/// How a canvas turns screen pixels into canvas units.
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// Keeps a screen-space canvas the same size on every screen: with a
/// reference resolution, the canvas scales by the width ratio, the height
/// ratio, or a blend of the two in log space (matchWidthOrHeight 0 = width,
/// 1 = height).
class CanvasScaler : public Behaviour {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  /// The screen size the interface is laid out for.
  Vector2 referenceResolution{1080, 1920};
  /// 0 follows the width, 1 the height, in between blends.
  float matchWidthOrHeight = 0.0f;
  /// The scale in ConstantPixelSize mode.
  float scaleFactor = 1.0f;

  /// Pixels per canvas unit on a screen of this size.
  float ComputeScaleFactor(int screenWidth, int screenHeight) const;

  void OnEnable() override;
};

}  // namespace engine
