/*
 * Plays a sweep of seeded matches, each in a child process of this same program, and turns their
 * JSON reports into a CSV, an HTML page and a printed table. Run lists the jobs, hands them to a
 * pool of threads that mostly wait on their children, then parses the answers on its own thread.
 * The threads share two counters and a results vector in which a job's answer sits at the job's
 * own index, so the order of the rows does not depend on which worker finishes first.
 */
#include "apps/chompcity/BalanceCommand.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <thread>

#include <unistd.h>

#include "apps/chompcity/BalanceReport.h"
#include "apps/chompcity/TempFolder.h"
#include "platform/ChildProcess.h"
#include "platform/FileSystem.h"
#include "platform/Preferences.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/StoredSettings.h"

namespace {

// Writing a worker's starting levels goes through the preference store,
// whose logging is not made for several threads at once.
std::mutex gPrefsMutex;

std::string ThisProgram() {
  const std::string self = platform::ChildProcess::ThisProgram();
  return self.empty() ? std::string("chompcity") : self;
}

// Must finish before the worker starts, because the worker gets this folder as its data folder.
// The lock is declared before the store, so the store is also destroyed while the lock is still
// held.
bool WriteLevels(const std::string& folder, const std::array<int, 3>& levels) {
  std::lock_guard<std::mutex> lock(gPrefsMutex);
  platform::SqlitePreferenceStore store(platform::FileSystem::Join(folder, platform::Preferences::FileName));
  if (!store.IsOpen()) return false;
  store.SetInt(platform::StoredSettings::PowerLevelKey, levels[0]);
  store.SetInt(platform::StoredSettings::SpeedLevelKey, levels[1]);
  store.SetInt(platform::StoredSettings::GrowthLevelKey, levels[2]);
  return store.Save();
}

void DrawProgress(std::ostream& err, size_t done, size_t total) {
  constexpr int kWidth = 40;
  // Multiplying before dividing keeps the integer result useful: 30 of 120 gives 40 * 30 / 120 =
  // 10 marks. A total of zero shows a full bar instead of dividing by zero.
  const int filled = total ? static_cast<int>(kWidth * done / total) : kWidth;
  err << "\r[" << std::string(static_cast<size_t>(filled), '#') << std::string(static_cast<size_t>(kWidth - filled), '.')
      << "] " << done << "/" << total << " matches" << std::flush;
}

}  // namespace

BalanceCommand::BalanceCommand(const CommandLineOptions& options) : options_(options) {}

// The seed depends on the match index alone, so every stage and setting meets the same seeds and
// groups can be compared. Stages 1 to 2 with two settings and three matches make 12 jobs, each
// group on seeds 1, 2 and 3 when no seed is given.
std::vector<BalanceCommand::Job> BalanceCommand::Jobs() const {
  std::vector<Job> jobs;
  const BalanceOptions& b = options_.balance;
  const int settings = b.upgrades.empty() ? 1 : static_cast<int>(b.upgrades.size());
  const uint64_t base = options_.seed.value_or(1);
  for (int stage = b.firstStage; stage <= b.lastStage; ++stage) {
    for (int s = 0; s < settings; ++s) {
      for (int i = 0; i < options_.matches; ++i) {
        jobs.push_back({stage, b.upgrades.empty() ? -1 : s, i, base + static_cast<uint64_t>(i)});
      }
    }
  }
  return jobs;
}

std::string BalanceCommand::SettingName(int setting) const {
  if (setting < 0) return "fresh";
  const auto& l = options_.balance.upgrades.at(static_cast<size_t>(setting));
  return std::to_string(l[0]) + "," + std::to_string(l[1]) + "," + std::to_string(l[2]);
}

// Reports trouble through the result's failure text, so one bad match does not stop the sweep.
// Once the folder exists, both branches below run on to its removal.
BalanceCommand::Result BalanceCommand::Play(const Job& job) const {
  Result result{job, std::nullopt, {}};
  const std::string folder = MakeTempFolder("chompcity-balance");
  if (folder.empty()) {
    result.failure = "no temporary folder";
    return result;
  }
  // A setting of -1 writes nothing, and the worker starts on an empty folder.
  if (job.setting >= 0 && !WriteLevels(folder, options_.balance.upgrades.at(static_cast<size_t>(job.setting)))) {
    result.failure = "could not write the upgrade levels";
  } else {
    std::vector<std::string> args = {ThisProgram(), "--headless", "--matches", "1", "--stage", std::to_string(job.stage),
                                     "--seed", std::to_string(job.seed), "--report", "json", "--data-dir", folder,
                                     "--log-level", "error"};
    if (!options_.region.empty()) args.insert(args.end(), {"--region", options_.region});
    const platform::ChildProcess::Result run = platform::ChildProcess::Run(args);
    const std::string& output = run.output;
    if (!run.started) {
      result.failure = "the worker did not start";
    } else if (run.status != 0 || output.find('{') == std::string::npos) {
      result.failure = "the worker ended with status " + std::to_string(run.status);
    } else {
      // Skips whatever the worker printed before the first brace and takes the rest of that line.
      // Without a closing newline the report runs to the end of the output.
      const size_t start = output.find('{'), end = output.find('\n', start);
      result.report = output.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
  }
  platform::FileSystem::Current().RemoveTree(folder);
  return result;
}

std::vector<BalanceCommand::Result> BalanceCommand::PlayAll(const std::vector<Job>& jobs, int workers,
                                                            std::ostream& err) const {
  // Sized before the threads start: each writes only its own elements, so no lock is needed and
  // nothing is reallocated under them.
  std::vector<Result> results(jobs.size());
  std::atomic<size_t> next{0}, done{0};
  std::vector<std::thread> pool;
  for (int w = 0; w < workers; ++w) {
    pool.emplace_back([&] {
      // fetch_add gives each index to exactly one thread. The counter runs past the end by one per
      // thread: 4 workers and 10 jobs leave it at 14.
      for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
        results[i] = Play(jobs[i]);
        done.fetch_add(1);
      }
    });
  }
  const bool terminal = ::isatty(STDERR_FILENO) != 0;
  // Without a terminal this loop is skipped and the calling thread goes straight to the joins,
  // which are what make the results complete to read.
  while (terminal && done.load() < jobs.size()) {
    DrawProgress(err, done.load(), jobs.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (std::thread& t : pool) t.join();
  if (terminal) {
    DrawProgress(err, jobs.size(), jobs.size());
    err << "\n";
  }
  return results;
}

int BalanceCommand::Run(std::ostream& out, std::ostream& err) {
  const std::vector<Job> jobs = Jobs();
  // hardware_concurrency may return 0 when the count is unknown.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // No more workers than jobs, and at least one: 3 matches on 8 cores use 3 workers.
  const int workers = std::max(1, std::min<int>(options_.balance.jobs > 0 ? options_.balance.jobs
                                                                             : static_cast<int>(cores),
                                                 static_cast<int>(jobs.size())));
  const auto started = std::chrono::steady_clock::now();
  const std::vector<Result> results = PlayAll(jobs, workers, err);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::vector<BalanceReport::Row> rows;
  int failed = 0;
  for (const Result& r : results) {
    nlohmann::ordered_json report;
    try {
      // Throwing here sends a worker's failure and unreadable JSON through the same handler, which
      // tells them apart by whether a report is present.
      if (!r.report) throw std::runtime_error(r.failure);
      report = nlohmann::ordered_json::parse(*r.report);
    } catch (const std::exception& e) {
      ++failed;
      err << "balance: stage " << r.job.stage << " match " << r.job.index << " (seed " << r.job.seed
          << ") failed: " << (r.report ? std::string("its report is not JSON") : r.failure) << "\n";
      continue;
    }
    std::string group = "stage " + std::to_string(r.job.stage);
    if (r.job.setting >= 0) group += ", upgrades " + SettingName(r.job.setting);
    rows.push_back({group, r.job.stage, SettingName(r.job.setting), r.job.index, std::move(report)});
  }
  BalanceReport report(std::move(rows));
  platform::FileSystem& fs = platform::FileSystem::Current();
  const std::string& dir = options_.balance.outDir;
  const std::string csv = platform::FileSystem::Join(dir, "balance.csv");
  const std::string html = platform::FileSystem::Join(dir, "balance.html");
  if (!fs.CreateDirectories(dir) || !fs.WriteAtomic(csv, report.Csv()) ||
      !fs.WriteAtomic(html, report.Html("Chomp City balance: " + std::to_string(options_.matches) +
                                        " matches per group, seeds from " +
                                        std::to_string(options_.seed.value_or(1))))) {
    err << "balance: cannot write into " << dir << "\n";
    return 1;
  }
  out << report.Table();
  char timing[160];
  std::snprintf(timing, sizeof timing, "%zu matches in %.1f s with %d workers; wrote %s and %s\n", jobs.size(),
                seconds, workers, csv.c_str(), html.c_str());
  out << timing;
  // The files and the table cover the matches that did play; the exit status still tells a script
  // that some are absent.
  if (failed > 0) {
    err << "balance: " << failed << " of " << jobs.size() << " matches failed\n";
    return 1;
  }
  return 0;
}
