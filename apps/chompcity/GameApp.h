#pragma once

#include <iosfwd>
#include <memory>

namespace engine {
class Engine;
class HeadlessRunner;
}  // namespace engine

#include "apps/chompcity/CommandLine.h"

namespace platform {
class DesktopLocalNotifications;
}

/// Runs what the command line asked for: sets up logging and the data
/// folder, starts the engine, runs the start-up sequence, loads the scene and
/// drives the frames.
class GameApp {
 public:
  explicit GameApp(CommandLineOptions options);
  ~GameApp();
  /// Runs and answers the exit status (0 success, 1 failure, 2 bad arguments).
  int Run(std::ostream& out, std::ostream& err);

 private:
  int RunHeadless(std::ostream& out, std::ostream& err);
  int RunWindow(std::ostream& out, std::ostream& err);
  int RunMatches(engine::Engine& engine, engine::HeadlessRunner& runner, std::ostream& out);
  void SetUpLogging();
  /// Windowed play by the scripted player (--autoplay).
  void StartScriptedPlayer();
  /// The start-up sequence and the scenes; false (after the usage) for an unknown scene.
  bool StartUp(std::ostream& err);
  /// Region, remote-configuration address, analytics services, notifications and dialog looks, before start-up.
  void SetUpServices();

  CommandLineOptions options_;
  // A headless run keeps the notification schedule but shows nothing on a desktop.
  std::unique_ptr<platform::DesktopLocalNotifications> quietNotifications_;
};
