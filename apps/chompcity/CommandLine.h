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
  int jobs = 0;  // worker processes; 0: one per core (with --slurm: CPUs per shard, default 1)
  std::string outDir;
  int shard = 1;   // --shard K/N: play only the K-th of N shares of the sweep
  int shards = 1;
  bool merge = false;                 // balance merge DIR... --out DIR
  std::vector<std::string> mergeDirs;  // the shard folders to join
  bool slurm = false;                 // --slurm: submit the sweep to a Slurm cluster
  std::string partition;              // --partition P
  bool noWait = false;                // --no-wait: return once submitted
  int slurmShards = 0;                // --shards N: array tasks (0: worked out from the sweep)

  /// Most matches per stage and setting: a million, far beyond any sweep a
  /// designer reads, and small enough that a typo of a few digits is caught.
  static constexpr int MaxMatches = 1000000;
  /// Most matches of a whole sweep (a hundred million: years on one machine).
  static constexpr uint64_t MaxSweep = 100000000;
  /// Most shards of a Slurm job array (the scheduler's default array limit).
  static constexpr int MaxSlurmShards = 1000;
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
  int windowWidth = 0, windowHeight = 0;  // --window-size WxH (0: the portrait default)
  double worldScale = 0;  // --world-scale S: share of the window a software renderer draws the world at (0: its own)
  std::string trackingUrl;      // --tracking-url URL: where cross-promotion impressions and clicks go
  std::string analytics;        // --analytics log|all ("" : by the kind of build)
  std::string consentAnswer = "accept";  // --consent-answer accept|refuse|refuse-then-accept (scripted player)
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
