#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "apps/chompcity/CommandLine.h"
#include "apps/chompcity/ReplayFile.h"
#include "apps/chompcity/ReplayRecorder.h"

namespace engine {
class Engine;
struct WindowedOptions;
}  // namespace engine

namespace platform {
class RunClock;
}  // namespace platform

/// The replay side of one run of the game. Every run records (the tape is
/// small, and a crash writes it beside the log); --record saves it, and a
/// windowed run keeps it among the player's recent replays. --replay plays a
/// file back instead: from a temporary copy of the stored data it started
/// with, so the player's own data is never touched.
class ReplaySession {
 public:
  explicit ReplaySession(CommandLineOptions& options);
  ~ReplaySession();
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  /// For --replay: reads and checks the file, unpacks its stored data into a
  /// temporary data folder and takes the run's settings from it. False after
  /// one line on err when the file is refused.
  /// The recorded scene must be one sceneExists knows.
  bool Prepare(std::ostream& err, const std::function<bool(const std::string&)>& sceneExists);
  /// True while playing a file back.
  bool IsReplay() const { return replay_.has_value(); }
  /// Before the run opens its stored data: notes the starting state.
  void BeforeRun(const std::string& dataFolder);
  /// Right before the start-up sequence: a recorded or replayed run reads the
  /// clock from the recorded start on, so that what start-up decides by the
  /// time (whether today is a new login day, which game is promoted first)
  /// comes out the same when the run is played back.
  void StartClock();
  /// Once the engine's input exists: records onto the tape or plays it.
  void Attach(engine::Engine& engine);
  /// Hands the tape to a windowed run.
  void Configure(engine::WindowedOptions& windowed);
  /// For a headless replay: true once the recorded run's last frame ran.
  bool ReachedEnd() const;
  /// A windowed match just finished: keeps the run's replay so far.
  void MatchFinished();
  /// At the end of the run, while its engine still exists: saves --record's
  /// file and keeps a windowed run's replay. Answers the run's status, 1 when
  /// --record could not save.
  int End(int status);
  /// The tape being played back (null unless replaying).
  const engine::InputTape* Tape() const { return replay_ ? &replay_->tape : nullptr; }

 private:
  CommandLineOptions& options_;
  std::optional<Replay> replay_;
  std::optional<ReplayHeader> replayHeader_;  // what a recording run will write
  ReplayRecorder recorder_;
  std::unique_ptr<platform::RunClock> clock_;
  std::string dataFolder_;
  std::string tempFolder_;
  bool attached_ = false;

  /// Reads the clock as the recording did: from its start, in game time.
  void UseRunClock(int64_t startMicros);
};
