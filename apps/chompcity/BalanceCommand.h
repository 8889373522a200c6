#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "apps/chompcity/BalanceJobs.h"
#include "apps/chompcity/CommandLine.h"

/// `chompcity balance`: plays seeded headless matches per stage (and per
/// upgrade setting) with the scripted player in parallel worker processes,
/// each on a temporary data folder of its own, and writes what came out as
/// balance.csv (one row a match) and balance.html (tables and charts), then
/// prints the summary. The same command writes the same CSV, whatever the
/// number of workers. With --shard it plays one share of the sweep; `balance
/// merge` and --slurm hand over to BalanceMerge and SlurmSweep.
class BalanceCommand {
 public:
  using Job = BalanceJobs::Job;
  /// What a worker answered for its job.
  struct Result {
    Job job;
    std::optional<std::string> report;  // the report line, or none when the worker failed
    std::string failure;
  };

  explicit BalanceCommand(const CommandLineOptions& options);
  /// Runs the whole command; 0 when every match played and both files were written.
  int Run(std::ostream& out, std::ostream& err);

  /// Most matches played ahead of the oldest one still running, per worker:
  /// results wait in memory only until the ones before them are in.
  static constexpr uint64_t AheadPerWorker = 4;

 private:
  int PlaySweep(std::ostream& out, std::ostream& err);
  Result Play(const Job& job) const;
  /// Plays every job of the list on `workers` threads and hands the results
  /// over in the list's order, on the calling thread.
  void PlayAll(const BalanceJobs& jobs, int workers, std::ostream& err,
               const std::function<void(const Result&)>& deliver) const;

  CommandLineOptions options_;
};
