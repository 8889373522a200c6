/*
 * Computes the pixels per canvas unit and has the canvas refit when the scaler is enabled.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(1e-4f, scaleFactor);
  float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
  float lw = std::log2(static_cast<float>(std::max(1, screenWidth)) / rw);
  float lh = std::log2(static_cast<float>(std::max(1, screenHeight)) / rh);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // For a 1080 by 1920 reference on a 2160 by 1920 screen, lw is 1 and lh is 0, so a match of 0.5
  // gives about 1.41.
  return std::pow(2.0f, lw + (lh - lw) * m);
}

void CanvasScaler::OnEnable() {
  if (auto* canvas = GetComponent<Canvas>()) canvas->Refresh();
}

}  // namespace engine
