/*
 * Turns a match number into its stage, setting, index and seed by arithmetic alone; At strides
 * over one shard's numbers and Nth decodes them.
 */
#include "apps/chompcity/BalanceJobs.h"

#include <algorithm>

BalanceJobs::BalanceJobs(const CommandLineOptions& options)
    : balance_(options.balance),
      matches_(static_cast<uint64_t>(std::max(0, options.matches))),
      settings_(options.balance.upgrades.empty() ? 1 : options.balance.upgrades.size()),
      seed_(options.seed.value_or(1)) {
  // A reversed stage range counts as zero stages instead of wrapping to a huge unsigned number.
  const uint64_t stages = static_cast<uint64_t>(std::max(0, balance_.lastStage - balance_.firstStage + 1));
  total_ = stages * settings_ * matches_;
}

uint64_t BalanceJobs::Count() const {
  const uint64_t first = static_cast<uint64_t>(balance_.shard - 1),
                 of = static_cast<uint64_t>(balance_.shards);
  // Rounds up: for 10 matches, shard 2 of 3 gets (10 - 1 + 2) / 3 = 3, namely numbers 1, 4 and 7.
  return first < total_ ? (total_ - first + of - 1) / of : 0;
}

BalanceJobs::Job BalanceJobs::At(uint64_t n) const {
  return Nth(static_cast<uint64_t>(balance_.shard - 1) + n * static_cast<uint64_t>(balance_.shards));
}

// Needs number < Total(), which also rules out dividing by zero matches. With 5 matches and 2
// settings, number 17 is index 2 of group 3: setting 1, one stage after the first.
BalanceJobs::Job BalanceJobs::Nth(uint64_t number) const {
  Job job;
  job.number = number;
  job.index = static_cast<int>(number % matches_);
  const uint64_t group = number / matches_;
  job.setting = balance_.upgrades.empty() ? -1 : static_cast<int>(group % settings_);
  job.stage = balance_.firstStage + static_cast<int>(group / settings_);
  job.seed = seed_ + static_cast<uint64_t>(job.index);
  return job;
}

std::string BalanceJobs::SettingName(int setting) const {
  if (setting < 0) return "fresh";
  const auto& l = balance_.upgrades.at(static_cast<size_t>(setting));
  return std::to_string(l[0]) + "," + std::to_string(l[1]) + "," + std::to_string(l[2]);
}

std::string BalanceJobs::GroupName(const Job& job) const {
  std::string group = "stage " + std::to_string(job.stage);
  if (job.setting >= 0) group += ", upgrades " + SettingName(job.setting);
  return group;
}
