/*
 * Joins the rows of several shard folders back into sweep order and feeds them to one
 * BalanceOutput, as if the matches had just been played. Run loads the manifests, and Check must
 * accept them before anything else happens, since it fills the byShard_ and sweep_ that the rest
 * of Run reads. The rows files are then read in step, one line from each in turn. A fault found
 * before Finish returns 1 with no CSV, page or manifest written.
 */
#include "apps/chompcity/BalanceMerge.h"

#include <filesystem>
#include <memory>
#include <ostream>

#include "apps/chompcity/BalanceJobs.h"
#include "apps/chompcity/BalanceOutput.h"
#include "apps/chompcity/LineReader.h"
#include "platform/FileCaps.h"
#include "platform/FileSystem.h"

namespace {

using Json = nlohmann::ordered_json;

// Compares the places themselves, not the spelling of the paths. The error code form gives false,
// not an exception, when a folder does not exist yet, as a new output folder may not.
bool SamePlace(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

BalanceMerge::BalanceMerge(BalanceOptions options) : options_(std::move(options)) {}

std::optional<Json> BalanceMerge::ReadManifest(const std::string& dir) {
  platform::FileSystem& fs = platform::FileSystem::Current();
  const std::string path = platform::FileSystem::Join(dir, BalanceOutput::ManifestFile);
  // The bounded reader refuses a manifest past the cap, a FIFO or a device.
  const std::optional<std::string> text = fs.ReadAll(path, platform::FileCaps::BalanceManifest);
  try {
    if (text) return BalanceOutput::ParseLine(*text);
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// Stops at the first fault and returns its text. manifests[i] belongs to options_.mergeDirs[i],
// because Run loads them in that order without skipping one.
std::string BalanceMerge::Check(const std::vector<Json>& manifests) {
  const Json& first = manifests.front();
  std::optional<CommandLineOptions> sweep = BalanceOutput::SweepFrom(first.value("sweep", Json()));
  const int shards = first.value("shards", 0);
  // The shard count comes from a file, so it is bounded before it sizes byShard_.
  if (!sweep || shards < 1 || static_cast<uint64_t>(shards) > BalanceOptions::MaxSweep) {
    return options_.mergeDirs.front() + " does not describe a balance sweep";
  }
  byShard_.assign(static_cast<size_t>(shards), "");
  for (size_t i = 0; i < manifests.size(); ++i) {
    const Json& m = manifests[i];
    const std::string& dir = options_.mergeDirs[i];
    // Only the first manifest's sweep went through SweepFrom; equality with it covers the others.
    if (m.value("sweep", Json()) != first["sweep"] || m.value("shards", 0) != shards) {
      return dir + " is a shard of another sweep than " + options_.mergeDirs.front();
    }
    if (m.value("program", "") != first.value("program", "")) {
      return dir + " was played by " + m.value("program", "?") + ", " + options_.mergeDirs.front() + " by " +
             first.value("program", "?");
    }
    const int shard = m.value("shard", 0);
    if (shard < 1 || shard > shards) return dir + " names no shard of the sweep";
    // An empty slot means no folder has claimed this shard yet.
    std::string& slot = byShard_[static_cast<size_t>(shard - 1)];
    if (!slot.empty()) return "shard " + std::to_string(shard) + " is given twice: " + slot + " and " + dir;
    slot = dir;
    // Writing there would replace the shard's own rows and manifest with the merged ones.
    if (SamePlace(dir, options_.outDir))
      return "--out must be a folder of its own, not the shard folder " + dir;
  }
  // Duplicates are already refused, so a hole here is a shard nobody gave: folders for shards 1
  // and 3 of 3 report shard 2.
  for (size_t k = 0; k < byShard_.size(); ++k) {
    if (byShard_[k].empty())
      return "shard " + std::to_string(k + 1) + " of " + std::to_string(shards) + " is missing";
  }
  sweep_ = *sweep;
  // The manifest's sweep carries no output folder, so it comes from this command line.
  sweep_.balance.outDir = options_.outDir;
  return "";
}

int BalanceMerge::Run(std::ostream& out, std::ostream& err) {
  std::vector<Json> manifests;
  for (const std::string& dir : options_.mergeDirs) {
    std::optional<Json> m = ReadManifest(dir);
    if (!m) {
      err << "balance merge: " << dir << " holds no finished shard (no readable "
          << BalanceOutput::ManifestFile << ")\n";
      return 1;
    }
    manifests.push_back(std::move(*m));
  }
  if (const std::string reason = Check(manifests); !reason.empty()) {
    err << "balance merge: " << reason << "\n";
    return 1;
  }
  std::vector<std::unique_ptr<LineReader>> readers;
  for (const std::string& dir : byShard_) {
    readers.push_back(std::make_unique<LineReader>(platform::FileSystem::Join(dir, BalanceOutput::RowsFile),
                                                   BalanceOutput::MaxRowLine));
  }
  const BalanceJobs jobs(sweep_);
  BalanceOutput output(sweep_, err);
  output.SetProgram(manifests.front().value("program", CommandLine::VersionLine()));
  if (!output.Open()) return 1;
  // Shard k holds every N-th match from the k-th on, so the sweep's order
  // takes one line from each shard in turn.
  std::string line;
  for (uint64_t number = 0; number < jobs.Total(); ++number) {
    // With 3 shards, match 7 comes from slot 1, which is shard 2, as the third line after matches
    // 1 and 4.
    const size_t shard = static_cast<size_t>(number % readers.size());
    const std::string where = platform::FileSystem::Join(byShard_[shard], BalanceOutput::RowsFile);
    Json row;
    try {
      if (!readers[shard]->Next(line)) throw std::runtime_error("cut short");
      row = BalanceOutput::ParseLine(line);
      // Catches lines dropped, repeated or swapped even when each one still parses.
      if (row.at("job").get<uint64_t>() != number) throw std::runtime_error("out of order");
    } catch (const std::exception&) {
      err << "balance merge: " << where << " is damaged or cut short at match " << number
          << " of the sweep\n";
      return 1;
    }
    auto report = row.find("report");
    // A match that failed in its shard is passed on as a failure, so it counts in the merged
    // totals and exit status too.
    output.Add(jobs.Nth(number), report != row.end() && report->is_object() ? &*report : nullptr,
               row.value("failure", "no report"));
  }
  // Every shard's share has been used up by now, so a further line cannot belong to this sweep.
  for (size_t k = 0; k < readers.size(); ++k) {
    if (readers[k]->Next(line)) {
      err << "balance merge: " << byShard_[k] << " holds more matches than its shard of the sweep\n";
      return 1;
    }
  }
  return output.Finish(
      out, std::to_string(jobs.Total()) + " matches from " + std::to_string(byShard_.size()) + " shards");
}
