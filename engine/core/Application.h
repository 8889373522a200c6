#pragma once

#include <string>

namespace engine {

/// The app as a whole: build kind, frame rate, quitting and the platform's
/// pause, resume and quit reports.
class Application {
 public:
  /// True in development builds (debug logging, test ads, log-only analytics).
  static bool isDevelopmentBuild();
  /// True when running without a window (headless).
  static bool isBatchMode();
  /// Frames per second the frame pacing aims at; -1 is the platform default.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  /// Asks the app to quit after this frame.
  static void Quit();
  static bool isQuitRequested();
  /// True while the app is in the background.
  static bool isPaused();
  /// "LinuxPlayer" on desktop Linux.
  static std::string platform();
  static std::string identifier();
  static std::string productName();
  static std::string version();
  /// Folder of the packaged assets (Settings, scenes).
  static const std::string& assetsPath();
  /// Folder for files the app keeps between runs.
  static const std::string& persistentDataPath();

  /// Platform report: the app went to (true) or came back from (false) the
  /// background. Every running component hears OnApplicationPause.
  static void ReportPause(bool paused);
  /// Platform report: the app is quitting. Every running component hears OnApplicationQuit.
  static void ReportQuit();
};

}  // namespace engine
