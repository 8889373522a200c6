/*
 * Keeps a rectangle's anchors within the 0 to 1 range when the component starts. The rectangle is
 * the assigned container or else the object's own transform. The first ApplySafeArea records the
 * anchors, and later calls restore them before clamping, so repeated calls do not build on one
 * another.
 */
#include "framework/ui/SafeAreaBounds.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "framework/core/ApplicationStatusDetector.h"

namespace Orvane::UI {

engine::RectTransform* SafeAreaBounds::container() {
  if (_container) return _container.Get();
  return dynamic_cast<engine::RectTransform*>(&transform());
}

void SafeAreaBounds::Start() {
  ApplySafeArea();
  if (ApplicationStatusDetector::IsOrientationRotatable()) {
    if (ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance()) {
      orientationHandle = detector->OnChangeOrientation.Add([](engine::DeviceOrientation) {});
    }
  }
}

void SafeAreaBounds::OnDestroy() {
  if (orientationHandle && ApplicationStatusDetector::IsInstantiated()) {
    ApplicationStatusDetector::Instance()->OnChangeOrientation.Remove(orientationHandle);
  }
}

void SafeAreaBounds::ApplySafeArea() {
  engine::RectTransform* rect = container();
  if (!rect) return;
  if (anchorMin && anchorMax) {
    rect->SetAnchors(*anchorMin, *anchorMax);
  } else {
    anchorMin = rect->anchorMin();
    anchorMax = rect->anchorMax();
  }
  // A desktop window has no cut-outs: its safe area is the whole screen.
  const float w = static_cast<float>(std::max(1, engine::Screen::width()));
  const float h = static_cast<float>(std::max(1, engine::Screen::height()));
  // The lower limit of 1 on w and h keeps these divisions defined for a screen size of 0. At 1920
  // by 1080, lo is (0, 0) and hi is (1, 1), so an anchor of 1.2 becomes 1.
  const engine::Vector2 lo{0.0f / w, 0.0f / h}, hi{w / w, h / h};
  auto clamp = [&](const engine::Vector2& v) {
    return engine::Vector2{std::clamp(v.x, lo.x, hi.x), std::clamp(v.y, lo.y, hi.y)};
  };
  rect->SetAnchors(clamp(rect->anchorMin()), clamp(rect->anchorMax()));
}

}  // namespace Orvane::UI
