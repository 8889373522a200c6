#pragma once

#include <cstdint>
#include <string>

#include "apps/chompcity/ReplayFile.h"
#include "engine/input/InputTape.h"

/// Records a run: the header at the start, then every input event and
/// frame length onto a tape whose file text is kept up to date, so that the
/// replay can be saved at any moment, kept among the player's recent runs,
/// or written out by a crash.
class ReplayRecorder {
 public:
  /// How many replays the data folder keeps; the oldest go first.
  static constexpr int kKept = 20;
  /// The folder inside the data folder that keeps them.
  static constexpr const char* kFolder = "replays";

  ReplayRecorder();
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  /// Starts recording with this header.
  void Start(const ReplayHeader& header);
  /// The tape to record onto.
  engine::InputTape& tape() { return tape_; }
  /// Writes the replay of the run so far (ending at endFrame) to a file.
  bool Save(const std::string& path, int64_t endFrame) const;
  /// Writes it into the data folder's replays under this run's name and
  /// removes all but the newest kKept there.
  bool Keep(const std::string& dataFolder, int64_t endFrame);
  /// Notes the frame the run is in, for a crash replay's end (called once a frame).
  static void NoteFrame(int64_t frame);
  /// The replays kept in a data folder (crash replays beside the log too),
  /// as a JSON object of file name -> size in bytes. Only reads.
  static std::string ListJson(const std::string& dataFolder);
  /// From now on a crash or an uncaught error writes the run so far into
  /// this folder (beside the log) before the program ends.
  void WriteOnCrash(const std::string& folder);

 private:
  engine::InputTape tape_;
  ReplayWriter writer_;
  std::string name_;  // this run's file name: its start time
};
