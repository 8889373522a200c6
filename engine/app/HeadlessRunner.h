#pragma once

#include <string>

namespace engine {

class Engine;

/// What a headless run does.
struct HeadlessOptions {
  /// Frames to run; 0 runs until the app asks to quit.
  int frames = 0;
  /// Scene to load before the first frame ("" loads none).
  std::string scene;
};

/// Runs the engine without a window: a virtual 1080 x 1920 portrait screen,
/// a fixed 1/30 s frame, null drawing and audio, scripted input. The same
/// seed and build give the same run.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(HeadlessOptions options = {}) : options_(std::move(options)) {}

  /// Plugs the headless modules into an engine (input, pointer routing,
  /// null drawing, null audio) and sets up the virtual screen. Tests call
  /// this on their own engine.
  static void InstallModules(Engine& engine);
  /// Installs, loads the scene and runs; 0 on success, 1 when the scene is unknown.
  int Run(Engine& engine);

  static constexpr double kFrameSeconds = 1.0 / 30.0;

 private:
  HeadlessOptions options_;
};

}  // namespace engine
