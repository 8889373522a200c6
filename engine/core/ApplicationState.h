#pragma once

#include <string>

namespace engine {

/// Screen orientations an app can be shown in.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// How the device is held.
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

/// What the platform tells the engine about the app and its screen.
struct ApplicationState {
  int targetFrameRate = -1;
  bool quitRequested = false;
  bool paused = false;
  bool batchMode = false;  // headless: no window, no audio device
  int screenWidth = 1080;
  int screenHeight = 1920;
  float dpi = 160.0f;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  bool autorotateToPortrait = true;
  bool autorotateToPortraitUpsideDown = false;
  bool autorotateToLandscapeLeft = false;
  bool autorotateToLandscapeRight = false;
  DeviceOrientation deviceOrientation = DeviceOrientation::Portrait;
  std::string assetsPath;
  std::string persistentDataPath;
};

}  // namespace engine
