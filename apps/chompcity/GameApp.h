#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>

namespace engine {
class Engine;
class HeadlessRunner;
}  // namespace engine
namespace platform {
class SandboxAdNetwork;
}  // namespace platform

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
  /// The start-up sequence and the scenes; false (after the usage) for an unknown scene.
  bool StartUp(std::ostream& err);
  /// The sandbox ad network of this run: lockstep and seeded when scripted
  /// (headless, screenshots), real time when a person plays.
  std::unique_ptr<platform::SandboxAdNetwork> MakeAdNetwork(bool scripted, uint64_t seed) const;

  CommandLineOptions options_;
};
