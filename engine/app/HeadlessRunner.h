#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Engine;

/// What a headless run did.
struct HeadlessRunSummary {
  int64_t frames = 0;
  int64_t fixedSteps = 0;
  double gameTime = 0.0;
};

/// Runs the engine without a window: a virtual 1080 x 1920 portrait screen,
/// a fixed 1/30 s frame, null drawing and audio, scripted input. The same
/// seed and build give the same run.
class HeadlessRunner {
 public:
  static constexpr double kFrameTime = 1.0 / 30.0;
  static constexpr int kScreenWidth = 1080;
  static constexpr int kScreenHeight = 1920;

  /// Puts the engine into headless mode and plugs in the headless modules.
  explicit HeadlessRunner(Engine& engine);

  /// Plugs the headless modules into an engine (input, pointer routing,
  /// null drawing, null audio) and sets up the virtual screen. Tests call
  /// this on their own engine.
  static void InstallModules(Engine& engine);

  /// Runs frames until maxFrames have run (-1: no limit), the app asks to
  /// quit, or keepGoing answers false (checked after every frame).
  HeadlessRunSummary Run(int64_t maxFrames, const std::function<bool()>& keepGoing = {});

  /// When set, gives the length of the n-th frame run (0-based) instead of
  /// the fixed 1/30 s: a replay of a windowed run steps its recorded frames.
  std::function<double(int64_t)> frameTime;

 private:
  Engine& engine_;
};

}  // namespace engine
