#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "apps/chompcity/CommandLine.h"

/// `chompcity balance merge DIR... --out DIR`: joins the folders of the
/// shards of one sweep into the folder one run of the whole sweep writes
/// (the same CSV byte for byte, the same page). Refuses, naming the folder,
/// shards of different sweeps or builds, a shard missing or given twice, and
/// a shard whose rows are cut short or damaged.
class BalanceMerge {
 public:
  explicit BalanceMerge(BalanceOptions options);
  /// 0 when the folder was written and no match had failed; 1 otherwise.
  int Run(std::ostream& out, std::ostream& err);

 private:
  /// A shard folder's manifest, read with a bound; nothing when it has none.
  static std::optional<nlohmann::ordered_json> ReadManifest(const std::string& dir);
  /// Checks that the manifests make one whole sweep and orders the folders
  /// by shard; an empty reason when they do.
  std::string Check(const std::vector<nlohmann::ordered_json>& manifests);

  BalanceOptions options_;
  std::vector<std::string> byShard_;  // the folder of shard k at k - 1
  CommandLineOptions sweep_;
};
