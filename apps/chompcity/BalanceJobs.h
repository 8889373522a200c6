#pragma once

#include <cstdint>
#include <string>

#include "apps/chompcity/CommandLine.h"

/// The matches of a balance sweep, worked out one at a time from their
/// number: stage by stage, upgrade setting by setting, match i on seed S+i.
/// Nothing is held per match, so a sweep of millions costs what a sweep of
/// one does. A shard K of N holds every N-th match from the K-th on, so each
/// shard gets its share of every stage, and shards together hold each match
/// exactly once.
class BalanceJobs {
 public:
  /// One match to play.
  struct Job {
    uint64_t number = 0;  // its place in the whole sweep
    int stage = 1;
    int setting = -1;  // index into the upgrade settings; -1: a fresh player's levels
    int index = 0;     // the match's number within its stage and setting
    uint64_t seed = 0;
  };

  explicit BalanceJobs(const CommandLineOptions& options);

  /// Matches in the whole sweep.
  uint64_t Total() const { return total_; }
  /// Matches in this shard (the whole sweep when it is not sharded).
  uint64_t Count() const;
  /// The n-th match of this shard, n < Count().
  Job At(uint64_t n) const;
  /// The match with this number in the whole sweep.
  Job Nth(uint64_t number) const;
  /// "3,2,1" for a setting, "fresh" for none.
  std::string SettingName(int setting) const;
  /// The group a match counts in: "stage 2" or "stage 2, upgrades 3,2,1".
  std::string GroupName(const Job& job) const;

 private:
  BalanceOptions balance_;
  uint64_t matches_ = 0;
  uint64_t settings_ = 1;
  uint64_t seed_ = 1;
  uint64_t total_ = 0;
};
