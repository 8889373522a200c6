#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "apps/chompcity/CommandLine.h"

/// `chompcity balance`: plays seeded headless matches per stage (and per
/// upgrade setting) with the scripted player in parallel worker processes,
/// each on a temporary data folder of its own, and writes what came out as
/// balance.csv (one row a match) and balance.html (tables and charts), then
/// prints the summary. The same command writes the same CSV, whatever the
/// number of workers.
class BalanceCommand {
 public:
  /// One match to play.
  struct Job {
    int stage = 1;
    int setting = -1;  // index into the upgrade settings; -1: a fresh player's levels
    int index = 0;     // the match's number within its stage and setting
    uint64_t seed = 0;
  };
  /// What a worker answered for its job.
  struct Result {
    Job job;
    std::optional<std::string> report;  // the report line, or none when the worker failed
    std::string failure;
  };

  explicit BalanceCommand(const CommandLineOptions& options);
  /// Runs the whole command; 0 when every match played and both files were written.
  int Run(std::ostream& out, std::ostream& err);

  /// The jobs of the command, in the order the files list them.
  std::vector<Job> Jobs() const;
  /// "3,2,1" for a setting, "fresh" for none.
  std::string SettingName(int setting) const;

 private:
  Result Play(const Job& job) const;
  std::vector<Result> PlayAll(const std::vector<Job>& jobs, int workers, std::ostream& err) const;

  CommandLineOptions options_;
};
