#include "apps/chompcity/BalanceCommand.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <ostream>
#include <thread>

#include "apps/chompcity/BalanceMerge.h"
#include "apps/chompcity/BalanceOutput.h"
#include "apps/chompcity/ProgressBar.h"
#include "apps/chompcity/SlurmSweep.h"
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

bool WriteLevels(const std::string& folder, const std::array<int, 3>& levels) {
  std::lock_guard<std::mutex> lock(gPrefsMutex);
  platform::SqlitePreferenceStore store(platform::FileSystem::Join(folder, platform::Preferences::FileName));
  if (!store.IsOpen()) return false;
  store.SetInt(platform::StoredSettings::PowerLevelKey, levels[0]);
  store.SetInt(platform::StoredSettings::SpeedLevelKey, levels[1]);
  store.SetInt(platform::StoredSettings::GrowthLevelKey, levels[2]);
  return store.Save();
}

}  // namespace

BalanceCommand::BalanceCommand(const CommandLineOptions& options) : options_(options) {}

BalanceCommand::Result BalanceCommand::Play(const Job& job) const {
  Result result{job, std::nullopt, {}};
  const std::string folder = MakeTempFolder("chompcity-balance");
  if (folder.empty()) {
    result.failure = "no temporary folder";
    return result;
  }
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
      const size_t start = output.find('{'), end = output.find('\n', start);
      result.report = output.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
  }
  platform::FileSystem::Current().RemoveTree(folder);
  return result;
}

void BalanceCommand::PlayAll(const BalanceJobs& jobs, int workers, std::ostream& err,
                             const std::function<void(const Result&)>& deliver) const {
  const uint64_t count = jobs.Count(), ahead = AheadPerWorker * static_cast<uint64_t>(workers);
  std::mutex mutex;
  std::condition_variable changed;
  std::map<uint64_t, Result> ready;  // played, waiting for those before them
  uint64_t next = 0, delivered = 0;
  std::vector<std::thread> pool;
  for (int w = 0; w < workers; ++w) {
    pool.emplace_back([&] {
      for (;;) {
        uint64_t n = 0;
        {
          std::unique_lock<std::mutex> lock(mutex);
          changed.wait(lock, [&] { return next >= count || next < delivered + ahead; });
          if (next >= count) return;
          n = next++;
        }
        Result result = Play(jobs.At(n));
        std::lock_guard<std::mutex> lock(mutex);
        ready.emplace(n, std::move(result));
        changed.notify_all();
      }
    });
  }
  const bool terminal = ::isatty(STDERR_FILENO) != 0;
  auto drawn = std::chrono::steady_clock::now();
  while (delivered < count) {
    std::unique_lock<std::mutex> lock(mutex);
    if (changed.wait_for(lock, std::chrono::milliseconds(100), [&] { return ready.count(delivered) > 0; })) {
      auto it = ready.find(delivered);
      Result result = std::move(it->second);
      ready.erase(it);
      lock.unlock();
      deliver(result);
      lock.lock();
      ++delivered;
      changed.notify_all();
    }
    lock.unlock();
    if (terminal && std::chrono::steady_clock::now() - drawn >= std::chrono::milliseconds(100)) {
      DrawProgressBar(err, delivered, count, "matches");
      drawn = std::chrono::steady_clock::now();
    }
  }
  for (std::thread& t : pool) t.join();
  if (terminal) {
    DrawProgressBar(err, count, count, "matches");
    err << "\n";
  }
}

int BalanceCommand::Run(std::ostream& out, std::ostream& err) {
  if (options_.balance.merge) return BalanceMerge(options_.balance).Run(out, err);
  if (options_.balance.slurm) return SlurmSweep(options_).Run(out, err);
  return PlaySweep(out, err);
}

int BalanceCommand::PlaySweep(std::ostream& out, std::ostream& err) {
  const BalanceJobs jobs(options_);
  BalanceOutput output(options_, err);
  if (!output.Open()) return 1;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const uint64_t wanted = options_.balance.jobs > 0 ? static_cast<uint64_t>(options_.balance.jobs) : cores;
  const int workers = static_cast<int>(std::max<uint64_t>(1, std::min(wanted, jobs.Count())));
  const auto started = std::chrono::steady_clock::now();
  PlayAll(jobs, workers, err, [&](const Result& r) {
    nlohmann::ordered_json report;
    try {
      if (r.report) report = BalanceOutput::ParseLine(*r.report);
    } catch (const std::exception&) {
      output.Add(r.job, nullptr, "its report is not JSON");
      return;
    }
    output.Add(r.job, r.report ? &report : nullptr, r.failure);
  });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  char timing[160];
  std::snprintf(timing, sizeof timing, "%llu matches in %.1f s with %d workers",
                static_cast<unsigned long long>(jobs.Count()), seconds, workers);
  std::string line = timing;
  if (options_.balance.shards > 1) {
    line += " (shard " + std::to_string(options_.balance.shard) + " of " + std::to_string(options_.balance.shards) + ")";
  }
  return output.Finish(out, line);
}
