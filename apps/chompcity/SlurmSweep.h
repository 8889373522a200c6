#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "apps/chompcity/CommandLine.h"

/// `chompcity balance … --slurm --out DIR`: hands a sweep to a Slurm
/// cluster. Writes two batch scripts into DIR/slurm/, submits a job array
/// whose task K plays shard K of N into DIR/shards/K/, and a merge job that
/// starts once every task succeeded and writes DIR/balance.csv and .html;
/// then shows how many shards are done until the merge ends (or returns at
/// once with --no-wait). DIR and this program must sit on a folder every node
/// sees at the same path. sbatch, squeue and scontrol are run with argument
/// vectors; the scripts quote every value they pass on.
class SlurmSweep {
 public:
  explicit SlurmSweep(const CommandLineOptions& options);
  /// 0 when the merge wrote the report (or, with --no-wait, once submitted).
  int Run(std::ostream& out, std::ostream& err);

  /// Shards of the array: --shards, else one per 25 matches, at most the array limit.
  int ShardCount() const;
  /// The batch script of one array task.
  std::string ShardScript(const std::string& program) const;
  /// The batch script of the merge.
  std::string MergeScript(const std::string& program) const;
  /// A value as one shell word: single-quoted, quotes inside escaped.
  static std::string Quote(const std::string& value);
  /// The job id in sbatch --parsable's answer ("123" or "123;cluster").
  static std::optional<std::string> JobId(const std::string& answer);

 private:
  std::string Folder(const char* name) const;
  std::string ShardFolder(int shard) const;
  std::vector<std::string> SweepArguments() const;
  bool Prepare(std::ostream& err);
  std::optional<std::string> Submit(std::vector<std::string> args, std::ostream& err) const;
  int ShardsDone() const;
  /// The merge job's state: from the queue, else from the controller's memory.
  std::string MergeState(const std::string& mergeId, bool& reachable) const;
  int Watch(const std::string& arrayId, const std::string& mergeId, std::ostream& out,
            std::ostream& err) const;
  /// The failed matches a finished folder's manifest counts; nothing when it has none.
  static std::optional<int> Failures(const std::string& dir);
  int Outcome(const std::string& state, std::ostream& out, std::ostream& err) const;

  CommandLineOptions options_;
  std::string outDir_;  // absolute
  int shards_ = 1;
};
