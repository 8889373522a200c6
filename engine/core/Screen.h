#pragma once

#include "engine/core/ApplicationState.h"

namespace engine {

/// The screen the game is drawn on, and the device's orientation.
class Screen {
 public:
  /// Size in pixels (1080 x 1920 when headless).
  static int width();
  static int height();
  static float dpi();
  /// Set by the platform when the window or device changes size.
  static void SetSize(int width, int height);
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation o);
  /// Which orientations automatic rotation may turn to.
  static bool autorotateToPortrait();
  static bool autorotateToPortraitUpsideDown();
  static bool autorotateToLandscapeLeft();
  static bool autorotateToLandscapeRight();
  static void SetAutorotate(bool portrait, bool portraitUpsideDown, bool landscapeLeft, bool landscapeRight);
  /// How the device is held now. On desktop it follows the window's aspect.
  static DeviceOrientation deviceOrientation();
  static void SetDeviceOrientation(DeviceOrientation o);
};

}  // namespace engine
