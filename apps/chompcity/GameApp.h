#pragma once

#include <iosfwd>

namespace engine {
class Engine;
class HeadlessRunner;
}  // namespace engine

#include "apps/chompcity/CommandLine.h"

/// Runs what the command line asked for: sets up logging and the data
/// folder, starts the engine, runs the start-up sequence, loads the scene and
/// drives the frames.
class GameApp {
 public:
  explicit GameApp(CommandLineOptions options);
  /// Runs and answers the exit status (0 success, 1 failure, 2 bad arguments).
  int Run(std::ostream& out, std::ostream& err);

 private:
  int RunHeadless(std::ostream& out, std::ostream& err);
  int RunWindow(std::ostream& out, std::ostream& err);
  int RunMatches(engine::Engine& engine, engine::HeadlessRunner& runner, std::ostream& out);
  void SetUpLogging();
  /// Puts the scripted player in the window, before the scene loads.
  void StartAutoplay();
  /// The start-up sequence and the scenes; false (after the usage) for an unknown scene.
  bool StartUp(std::ostream& err);

  CommandLineOptions options_;
};
