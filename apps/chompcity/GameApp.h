#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>

namespace engine {
class Engine;
class HeadlessRunner;
}  // namespace engine
class ScriptedPlayer;
namespace platform {
class SandboxAdNetwork;
}  // namespace platform

#include "apps/chompcity/CommandLine.h"
#include "apps/chompcity/ReplaySession.h"
#include "platform/DataFolderLock.h"

namespace platform {
class StoredLocalNotifications;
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
  int RunHeadless(std::ostream& out);
  int RunWindow(std::ostream& out, std::ostream& err);
  int RunMatches(engine::Engine& engine, engine::HeadlessRunner& runner, std::ostream& out);
  /// Plays a replay back headless, to the recorded run's last frame.
  int RunReplay(engine::Engine& engine, engine::HeadlessRunner& runner, std::ostream& out);
  /// The scripted player, reporting each finished match (as JSON lines with --report json).
  ScriptedPlayer* MakePilot(std::ostream& out);
  /// Keeps a windowed run's replay each time a match ends.
  void WatchMatchEnds(engine::Engine& engine);
  int RunDataReset(std::ostream& out, std::ostream& err);
  void SetUpLogging();
  /// True when a scene of that name is registered.
  static bool SceneExists(const std::string& name);
  /// True when every file the run will write (--audio-out, --record,
  /// --screenshot) can be written; otherwise false after one line naming it.
  bool CheckOutputs(std::ostream& err) const;
  /// Takes the data folder's lock; false (after one line) when another game holds it.
  bool OwnDataFolder(std::ostream& err);
  /// 0 when every save of the run was kept, else 1 after one line naming the
  /// reason; a replay's saves go to a throwaway copy, so there it is a warning.
  int SavedEverything(std::ostream& err);
  /// True when no person plays: headless, a screenshot or the scripted player in a window.
  bool Scripted() const;
  /// The start-up sequence.
  void StartUp();
  /// Region, remote-configuration address, analytics services, notifications and dialog looks, before start-up.
  void SetUpServices();
  /// Puts the scripted player in the window, before the scene loads.
  /// The sandbox ad network of this run: lockstep and seeded when scripted
  /// (headless, screenshots, autoplay), real time when a person plays.
  std::unique_ptr<platform::SandboxAdNetwork> MakeAdNetwork(bool scripted, uint64_t seed) const;
  /// Wraps a window's keep-running test so that the first frame on screen is
  /// logged with the time since the program started.
  std::function<bool()> NoteFirstFrame(std::function<bool()> keepRunning) const;

  CommandLineOptions options_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  platform::DataFolderLock folderLock_;
  // A headless run keeps the notification schedule but shows nothing on a desktop.
  std::unique_ptr<platform::StoredLocalNotifications> quietNotifications_;
  ReplaySession replay_{options_};
};
