/*
 * Turns the screen's dpi into a pixel scale against 160, so 320 gives 2.
 */
#include "framework/ui/DisplayMetricsUtil.h"

#include "engine/core/Screen.h"

namespace Orvane::UI {

float DisplayMetricsUtil::GetDPI() { return engine::Screen::dpi(); }

float DisplayMetricsUtil::GetScale() {
  const float dpi = GetDPI();
  return dpi > 0 ? dpi / DefaultDpi : 1.0f;
}

}  // namespace Orvane::UI
