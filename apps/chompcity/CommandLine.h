#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

/// What the player or a tool asked the game to do.
enum class RunMode { Window, Headless, Screenshot, DataShow, DataReset, Balance, Help, Version };

/// What `chompcity balance` plays.
struct BalanceOptions {
  int firstStage = 1;
  int lastStage = 5;
  /// Upgrade settings (power, speed, growth) to play each stage with; none: the stored defaults.
  std::vector<std::array<int, 3>> upgrades;
  int jobs = 0;  // worker processes; 0: one per core
  std::string outDir;
};

/// The parsed command line.
struct CommandLineOptions {
  RunMode mode = RunMode::Window;
  int64_t frames = -1;   // --frames N: frames to run (-1: not given)
  int matches = -1;      // --matches N: whole matches with the scripted player
  std::optional<uint64_t> seed;
  std::optional<int> stage;
  bool reportJson = false;
  bool autoplay = false;  // windowed: the scripted player plays
  bool noShopping = false;  // the scripted player buys nothing between matches
  std::string screenshotFile;
  std::string audioOut;  // --audio-out FILE.wav: the run's sound mix
  bool raw = false;      // data show --raw
  bool yes = false;      // data reset --yes
  std::string dataDir;
  std::string region;
  std::string remoteConfigUrl;  // --remote-config URL
  std::string scene = "Main";
  std::optional<double> adFillRate;  // --ad-fill-rate R: share of ad loads that fill
  engine::LogLevel logLevel = engine::LogLevel::Info;
  std::string recordFile;  // --record FILE
  std::string replayFile;  // --replay FILE
  BalanceOptions balance;  // chompcity balance ...
};

/// The result of parsing: options, or a one-line reason for exit status 2.
struct CommandLineResult {
  CommandLineOptions options;
  std::string error;
  bool ok() const { return error.empty(); }
};

/// Parses the command line of chompcity.
class CommandLine {
 public:
  static CommandLineResult Parse(const std::vector<std::string>& args);
  /// The usage text printed by --help and after a bad argument.
  static std::string Usage();
  /// One line naming the product and version.
  static std::string VersionLine();
};
