/*
 * Writes a run's folder while holding only statistics and column names in memory, not the matches.
 * Open must succeed before the first Add, and Finish comes last. Add appends each match to the
 * rows file and feeds the report; Finish commits that file and reads it back to make the CSV,
 * because the full set of columns is known only after the last match. SweepJson and SweepFrom
 * write and read the description by which shards are later matched.
 */
#include "apps/chompcity/BalanceOutput.h"

#include <ostream>

#include "apps/chompcity/LineReader.h"
#include "platform/FileSystem.h"

namespace {

using Json = nlohmann::ordered_json;

// Our reports nest three deep; anything far deeper is not ours.
constexpr int kMaxDepth = 16;

}  // namespace

BalanceOutput::BalanceOutput(const CommandLineOptions& sweep, std::ostream& err)
    : sweep_(sweep), jobs_(sweep), err_(err) {}

bool BalanceOutput::Open() {
  const std::string& dir = sweep_.balance.outDir;
  if (platform::FileSystem::Current().CreateDirectories(dir)) {
    rows_ = std::make_unique<AtomicLineWriter>(platform::FileSystem::Join(dir, RowsFile));
  }
  // Covers both a folder that could not be made, which leaves rows_ null, and a file that could
  // not be opened.
  if (!rows_ || !rows_->IsOpen()) {
    err_ << "balance: cannot write into " << dir << "\n";
    return false;
  }
  return true;
}

void BalanceOutput::Add(const BalanceJobs::Job& job, const Json* report, const std::string& failure) {
  ++added_;
  Json line = {{"job", job.number}};
  if (report) {
    line["report"] = *report;
    report_.Add({jobs_.GroupName(job), job.stage, jobs_.SettingName(job.setting), job.index, *report});
  } else {
    // A failed match still gets its line, so the numbers in the rows file have no gaps; a merge
    // depends on that.
    line["failure"] = failure;
    ++failed_;
    err_ << "balance: stage " << job.stage << " match " << job.index << " (seed " << job.seed
         << ") failed: " << failure << "\n";
  }
  rows_->Append(line.dump() + "\n");
}

// Needs the rows file committed first, because path() names the final file and not the temporary
// one.
bool BalanceOutput::WriteCsv() {
  AtomicLineWriter csv(platform::FileSystem::Join(sweep_.balance.outDir, CsvFile));
  csv.Append(report_.CsvHeader());
  LineReader rows(rows_->path(), MaxRowLine);
  std::string text;
  while (rows.Next(text)) {
    const Json line = ParseLine(text);
    auto report = line.find("report");
    // Failed matches have no report and so no row in the CSV.
    if (report == line.end()) continue;
    // The rows hold only the match number; stage, setting and index are worked out from it again.
    const BalanceJobs::Job job = jobs_.Nth(line.at("job").get<uint64_t>());
    csv.Append(report_.CsvLine(
        {jobs_.GroupName(job), job.stage, jobs_.SettingName(job.setting), job.index, *report}));
  }
  // The loop may have ended for a reason other than the last row, so that is checked before the
  // commit. If it fails, the writer's destructor removes the unfinished CSV.
  return rows.IsOpen() && !rows.TooLong() && csv.Commit();
}

int BalanceOutput::Finish(std::ostream& out, const std::string& timing) {
  platform::FileSystem& fs = platform::FileSystem::Current();
  const std::string& dir = sweep_.balance.outDir;
  const std::string title = "Chomp City balance: " + std::to_string(sweep_.matches) +
                            " matches per group, seeds from " + std::to_string(sweep_.seed.value_or(1));
  Json manifest = {{"program", program_},
                   {"sweep", SweepJson(sweep_)},
                   {"shard", sweep_.balance.shard},
                   {"shards", sweep_.balance.shards},
                   {"matches", added_},
                   {"failed", failed_}};
  bool written = false;
  try {
    // The order matters: each step runs only if the one before it succeeded, so the manifest is
    // not written for an incomplete folder.
    written = rows_->Commit() && WriteCsv() &&
              fs.WriteAtomic(platform::FileSystem::Join(dir, HtmlFile), report_.Html(title)) &&
              fs.WriteAtomic(platform::FileSystem::Join(dir, ManifestFile), manifest.dump(2) + "\n");
  } catch (const std::exception&) {
    written = false;  // our own rows file read back damaged: the disk lost it
  }
  if (!written) {
    err_ << "balance: cannot write into " << dir << "\n";
    return 1;
  }
  out << report_.Table();
  out << timing << "; wrote " << platform::FileSystem::Join(dir, CsvFile) << " and "
      << platform::FileSystem::Join(dir, HtmlFile) << "\n";
  if (failed_ > 0) {
    err_ << "balance: " << failed_ << " of " << added_ << " matches failed\n";
    return 1;
  }
  return 0;
}

// The seed is written with its default filled in, so a run without a seed and a run with seed 1
// describe the same sweep.
Json BalanceOutput::SweepJson(const CommandLineOptions& o) {
  Json upgrades = Json::array();
  for (const auto& levels : o.balance.upgrades) upgrades.push_back(levels);
  return {{"matches", o.matches},
          {"stages", {o.balance.firstStage, o.balance.lastStage}},
          {"upgrades", upgrades},
          {"seed", o.seed.value_or(1)},
          {"region", o.region}};
}

// at() throws on a missing key and get() on a wrong type; both end as nothing in the handler
// below.
std::optional<CommandLineOptions> BalanceOutput::SweepFrom(const Json& sweep) {
  try {
    CommandLineOptions o;
    o.mode = RunMode::Balance;
    o.matches = sweep.at("matches").get<int>();
    o.balance.firstStage = sweep.at("stages").at(0).get<int>();
    o.balance.lastStage = sweep.at("stages").at(1).get<int>();
    for (const Json& levels : sweep.at("upgrades"))
      o.balance.upgrades.push_back(levels.get<std::array<int, 3>>());
    o.seed = sweep.at("seed").get<uint64_t>();
    o.region = sweep.at("region").get<std::string>();
    // Counts as BalanceJobs does, with no upgrades as one setting: stages 1 to 3, two settings and
    // 100 matches make 600.
    const uint64_t stages = static_cast<uint64_t>(o.balance.lastStage - o.balance.firstStage + 1);
    const uint64_t settings = std::max<size_t>(1, o.balance.upgrades.size());
    if (o.matches < 1 || o.matches > BalanceOptions::MaxMatches || o.balance.firstStage < 1 ||
        o.balance.lastStage < o.balance.firstStage ||
        stages * settings * static_cast<uint64_t>(o.matches) > BalanceOptions::MaxSweep) {
      return std::nullopt;
    }
    return o;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Json BalanceOutput::ParseLine(const std::string& line) {
  // The callback runs during parsing, so deep nesting stops the work early instead of after the
  // whole value is built. Returning true keeps the value.
  return Json::parse(line, [](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth) throw std::runtime_error("nested too deep");
    return true;
  });
}
