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

/// Runs the engine without a window at a fixed 1/30 s per frame on a virtual
/// 1080 x 1920 screen, so that the same seed and build give the same run.
class HeadlessRunner {
 public:
  static constexpr double kFrameTime = 1.0 / 30.0;
  static constexpr int kScreenWidth = 1080;
  static constexpr int kScreenHeight = 1920;

  /// Puts the engine into headless mode (batch mode, virtual screen).
  explicit HeadlessRunner(Engine& engine);

  /// Runs frames until maxFrames have run (-1: no limit), the app asks to
  /// quit, or keepGoing answers false (checked after every frame).
  HeadlessRunSummary Run(int64_t maxFrames, const std::function<bool()>& keepGoing = {});

 private:
  Engine& engine_;
};

}  // namespace engine
