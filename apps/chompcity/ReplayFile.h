#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputTape.h"

/// What a replay knows about the run besides its input: enough to start the
/// same run again on the same build.
struct ReplayHeader {
  std::string version;     // the build that recorded it
  uint64_t seed = 0;
  int stage = 0;           // a forced stage, 0 for none
  int matches = 0;         // headless whole matches, 0 for none
  int64_t frames = 0;      // headless title frames, 0 for none
  bool window = false;     // recorded in a window (frame lengths are on the tape)
  bool autoplay = false;   // the scripted player drove the run
  bool shops = true;       // and bought between matches (false: --no-shopping)
  std::string region;
  std::string scene = "Main";
  int screenWidth = 0;
  int screenHeight = 0;
  int64_t startTimeMicros = 0;  // the clock at the start, microseconds since the epoch
  /// The stored data the run started from: paths inside the data folder and their bytes.
  std::vector<std::pair<std::string, std::string>> files;
};

/// What a replay may hold. The checksum only catches a file cut short or
/// changed by accident; a file written to hurt passes it, so the reader also
/// refuses any value a real recording never has before the run uses it.
struct ReplayLimits {
  /// The last frame of a run: a day at 60 frames a second.
  static constexpr int64_t MaxEndFrame = 60LL * 60 * 60 * 24;
  /// Whole matches of a headless run.
  static constexpr int MaxMatches = 1000;
  /// Input events on the tape (a held pointer adds one a frame).
  static constexpr size_t MaxEntries = 1'000'000;
  /// Files of the stored data it starts from.
  static constexpr size_t MaxFiles = 256;
  /// A side of the screen, in pixels.
  static constexpr int MaxScreenSide = 16384;
  /// The clock at the start, microseconds since 1970: up to the year 2200, so
  /// that no conversion of the clock can overflow.
  static constexpr int64_t LatestStartMicros = 7'258'118'400'000'000LL;
  /// A version, scene or stored file name, in bytes.
  static constexpr size_t MaxNameLength = 255;
};

/// A whole replay: header and tape.
struct Replay {
  ReplayHeader header;
  engine::InputTape tape;
};

/// Keeps a replay's text up to date while the run records, so that a crash
/// can still write out the run so far. The text is a first line naming the
/// format, a JSON header, one line per event or frame length, and a last
/// line with the end frame and a checksum of everything before it: a file
/// cut short or changed is refused when read. An event that repeats the one
/// before on the next frame (a held pointer) is a line of its own, "r".
class ReplayWriter {
 public:
  /// Starts the text with the header.
  void Begin(const ReplayHeader& header);
  /// Adds one tape entry / frame length (the tape's onAdd and onFrameTime).
  void Add(const engine::InputTape::Entry& entry);
  void AddFrameTime(double seconds);
  /// The complete text of a replay ending at endFrame.
  std::string Finish(int64_t endFrame) const;
  /// Writes the complete text to an open file with write(2) only: safe in a
  /// signal handler. False when a write fails.
  bool WriteTo(int fd, int64_t endFrame) const;

 private:
  void Append(const std::string& line);
  std::string EndLine(int64_t endFrame) const;

  std::string text_;
  uint64_t hash_ = 0;
  std::optional<engine::InputTape::Entry> last_;  // a held pointer repeats its move every frame
};

/// Reads replay files.
class ReplayReader {
 public:
  /// Parses a replay's text; on a refusal, error holds one line saying why.
  static std::optional<Replay> Parse(const std::string& text, std::string& error);
  /// Parses and checks that this build made it.
  static std::optional<Replay> Load(const std::string& path, const std::string& thisVersion, std::string& error);
};
