/*
 * Splits a balance sweep into shards, hands them to Slurm as a job array with a dependent merge
 * job, and follows both to an exit status. Run checks for the tools, has Prepare write the two
 * scripts, submits the array and then the merge, since the merge's dependency needs the array's
 * id, and ends in Watch unless told not to wait. Progress travels through the output folder: a
 * shard counts as done once its manifest exists there. The shard count is fixed in the
 * constructor, so scripts, array range and polling agree on it.
 */
#include "apps/chompcity/SlurmSweep.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <thread>

#include "apps/chompcity/BalanceJobs.h"
#include "apps/chompcity/BalanceOutput.h"
#include "apps/chompcity/ProgressBar.h"
#include "platform/ChildProcess.h"
#include "platform/FileCaps.h"
#include "platform/FileSystem.h"

namespace {

// A shard is worth a scheduler's start-up when it plays a few dozen matches.
constexpr uint64_t kMatchesPerShard = 25;
constexpr auto kPollEvery = std::chrono::seconds(2);
// Polls in a row without an answer from the controller before giving up watching.
constexpr int kUnreachablePolls = 30;

// posix_spawn takes a path, so the Slurm tools are looked up on PATH here.
std::string FindOnPath(const std::string& name) {
  // Walks the entries between colons; the last one ends at the string's end, which moves the start
  // past it and stops the loop. An empty entry is skipped, so the current folder is not searched
  // through one. The answer is "" when no entry holds an executable of that name.
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t at = 0; at <= dirs.size();) {
    size_t colon = dirs.find(':', at);
    if (colon == std::string::npos) colon = dirs.size();
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(at, colon - at)) / name;
    if (colon > at && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    at = colon + 1;
  }
  return "";
}

// sbatch reads '%' in a file name as a pattern; "%%" is a plain one.
std::string SlurmPattern(const std::string& path) {
  // Only the folder part goes through here: a folder "50%a" becomes "50%%a", while the "%a" that
  // Run appends afterwards stays a pattern.
  std::string out;
  for (char c : path) out += c == '%' ? std::string("%%") : std::string(1, c);
  return out;
}

// States after which the job will not go on. One missing from this list, such as PENDING or
// RUNNING, keeps Watch polling.
bool Finished(const std::string& state) {
  for (const char* s : {"COMPLETED", "FAILED", "CANCELLED", "TIMEOUT", "NODE_FAIL", "OUT_OF_MEMORY",
                        "PREEMPTED", "BOOT_FAIL", "DEADLINE"}) {
    if (state == s) return true;
  }
  return false;
}

void DrawShards(std::ostream& err, int done, int total, bool terminal) {
  if (terminal) {
    DrawProgressBar(err, static_cast<uint64_t>(done), static_cast<uint64_t>(total), "shards done");
  } else {
    err << "balance: " << done << " of " << total << " shards done\n" << std::flush;
  }
}

}  // namespace

SlurmSweep::SlurmSweep(const CommandLineOptions& options) : options_(options) {
  std::error_code ec;
  // Absolute, because the path is written into scripts and job options that are used on other
  // machines. Normalizing keeps a trailing slash, which is dropped below except for the root
  // itself.
  outDir_ = std::filesystem::absolute(options_.balance.outDir, ec).lexically_normal().string();
  if (outDir_.size() > 1 && outDir_.back() == '/') outDir_.pop_back();
  shards_ = ShardCount();
}

// Without a requested count the division rounds up: 101 matches give (101 + 24) / 25 = 5 shards.
// The cap at the total keeps shards from outnumbering matches, and the final maximum leaves one
// shard for an empty sweep.
int SlurmSweep::ShardCount() const {
  const uint64_t total = BalanceJobs(options_).Total();
  uint64_t shards = options_.balance.slurmShards > 0 ? static_cast<uint64_t>(options_.balance.slurmShards)
                                                     : (total + kMatchesPerShard - 1) / kMatchesPerShard;
  shards = std::min<uint64_t>({shards, total, static_cast<uint64_t>(BalanceOptions::MaxSlurmShards)});
  return static_cast<int>(std::max<uint64_t>(1, shards));
}

std::string SlurmSweep::Quote(const std::string& value) {
  std::string out = "'";
  // A single quote cannot be escaped inside single quotes, so the word is closed, an escaped quote
  // added and the word reopened: it's becomes 'it'\''s'.
  for (char c : value) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::optional<std::string> SlurmSweep::JobId(const std::string& answer) {
  // Warnings may come first; the id is the last line.
  std::string last = answer;
  while (!last.empty() && (last.back() == '\n' || last.back() == '\r')) last.pop_back();
  // For "warning\n123;east\n" the trailing newline is already gone, this keeps "123;east", and the
  // cut at the semicolon leaves "123".
  last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
  const std::string id = last.substr(0, last.find(';'));
  const bool digits = std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
  // The empty check is needed because all_of is true for an empty string.
  if (id.empty() || id.size() > 20 || !digits) return std::nullopt;
  return id;
}

std::string SlurmSweep::Folder(const char* name) const { return platform::FileSystem::Join(outDir_, name); }

// Must name the same folder as the --out path that ShardScript puts together in the shell, or
// finished shards would not be found.
std::string SlurmSweep::ShardFolder(int shard) const {
  return platform::FileSystem::Join(Folder("shards"), std::to_string(shard));
}

// The settings each shard shares. The seed is always spelled out, 1 when none was given, so the
// tasks do not each fall back on a choice of their own.
std::vector<std::string> SlurmSweep::SweepArguments() const {
  const BalanceOptions& b = options_.balance;
  std::vector<std::string> args = {"balance",
                                   "--matches",
                                   std::to_string(options_.matches),
                                   "--stages",
                                   std::to_string(b.firstStage) + "-" + std::to_string(b.lastStage),
                                   "--seed",
                                   std::to_string(options_.seed.value_or(1)),
                                   "--jobs",
                                   std::to_string(std::max(1, b.jobs)),
                                   "--log-level",
                                   "warning"};
  const BalanceJobs jobs(options_);
  std::string upgrades;
  for (size_t s = 0; s < b.upgrades.size(); ++s) {
    upgrades += (s ? "/" : "") + jobs.SettingName(static_cast<int>(s));
  }
  if (!upgrades.empty()) args.insert(args.end(), {"--upgrades", upgrades});
  if (!options_.region.empty()) args.insert(args.end(), {"--region", options_.region});
  return args;
}

std::string SlurmSweep::ShardScript(const std::string& program) const {
  // Paths appear only quoted: a folder's name never becomes a line of its own.
  std::string script = "#!/bin/sh\n# Written by chompcity balance --slurm: array task K plays shard K of " +
                       std::to_string(shards_) + " of the sweep into shards/K.\nexec " + Quote(program);
  for (const std::string& a : SweepArguments()) script += " " + Quote(a);
  const std::string n = std::to_string(shards_);
  // The task id stands in double quotes so that the shell fills it in when the task runs. Quoted
  // pieces that touch form one word: '/data/shards/'"7" is /data/shards/7.
  return script + " '--shard' \"${SLURM_ARRAY_TASK_ID}/" + n + "\" '--out' " + Quote(Folder("shards") + "/") +
         "\"${SLURM_ARRAY_TASK_ID}\"\n";
}

std::string SlurmSweep::MergeScript(const std::string& program) const {
  std::string script =
      "#!/bin/sh\n# Written by chompcity balance --slurm: joins the shards once all of them are done.\n"
      "exec " +
      Quote(program) + " 'balance' 'merge'";
  for (int k = 1; k <= shards_; ++k) script += " " + Quote(ShardFolder(k));
  return script + " '--out' " + Quote(outDir_) + "\n";
}

bool SlurmSweep::Prepare(std::ostream& err) {
  platform::FileSystem& fs = platform::FileSystem::Current();
  std::error_code ec;
  // Old manifests in here would be counted by ShardsDone as shards of this sweep.
  if (std::filesystem::exists(Folder("shards"), ec) && !std::filesystem::is_empty(Folder("shards"), ec)) {
    err << "balance: " << Folder("shards")
        << " holds an earlier sweep; give a fresh --out folder or remove it\n";
    return false;
  }
  const std::string program = platform::ChildProcess::ThisProgram();
  // A report left from an earlier run would read as this merge's.
  fs.Remove(Folder(BalanceOutput::ManifestFile));
  if (program.empty() || !fs.CreateDirectories(Folder("shards")) || !fs.CreateDirectories(Folder("slurm")) ||
      !fs.WriteAtomic(platform::FileSystem::Join(Folder("slurm"), "shard.sh"), ShardScript(program)) ||
      !fs.WriteAtomic(platform::FileSystem::Join(Folder("slurm"), "merge.sh"), MergeScript(program))) {
    err << "balance: cannot write into " << outDir_ << "\n";
    return false;
  }
  return true;
}

// Takes the arguments by value to put the tool in front. The partition goes in at index 2, right
// after --parsable, because sbatch passes whatever follows the script's name to the script.
std::optional<std::string> SlurmSweep::Submit(std::vector<std::string> args, std::ostream& err) const {
  args.insert(args.begin(), {FindOnPath("sbatch"), "--parsable"});
  if (!options_.balance.partition.empty())
    args.insert(args.begin() + 2, "--partition=" + options_.balance.partition);
  const platform::ChildProcess::Result run = platform::ChildProcess::RunWithErrors(args);
  const std::optional<std::string> id = run.status == 0 ? JobId(run.output) : std::nullopt;
  if (!id)
    err << "balance: sbatch refused the job: " << (run.output.empty() ? "no answer" : run.output) << "\n";
  return id;
}

// Counts manifests whatever they say, so a shard with failed matches is done too.
int SlurmSweep::ShardsDone() const {
  int done = 0;
  for (int k = 1; k <= shards_; ++k) {
    done += platform::FileSystem::Current().FileExists(
        platform::FileSystem::Join(ShardFolder(k), BalanceOutput::ManifestFile));
  }
  return done;
}

std::string SlurmSweep::MergeState(const std::string& mergeId, bool& reachable) const {
  const platform::ChildProcess::Result run =
      platform::ChildProcess::RunWithErrors({FindOnPath("scontrol"), "--oneliner", "show", "job", mergeId});
  // "Invalid job id" is still an answer: the controller is up but no longer knows the job. Then
  // the state is empty with reachable true, which Watch takes as the end.
  reachable = run.status == 0 || run.output.find("Invalid job id") != std::string::npos;
  const size_t at = run.output.find("JobState=");
  if (run.status != 0 || at == std::string::npos) return "";
  // Skips the 9 characters of "JobState=", so "JobState=PENDING Reason=..." yields "PENDING".
  const size_t from = at + 9;
  return run.output.substr(from, run.output.find_first_of(" \n", from) - from);
}

std::optional<int> SlurmSweep::Failures(const std::string& dir) {
  const std::optional<std::string> text =
      platform::FileSystem::Current().ReadAll(platform::FileSystem::Join(dir, BalanceOutput::ManifestFile),
                                                 platform::FileCaps::BalanceManifest);
  try {
    // A missing file, a line that does not parse and a missing count all end as nothing, which
    // callers must keep apart from 0 failures.
    if (text) return BalanceOutput::ParseLine(*text).at("failed").get<int>();
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

int SlurmSweep::Outcome(const std::string& state, std::ostream& out, std::ostream& err) const {
  const std::string log = platform::FileSystem::Join(Folder("slurm"), "merge.log");
  // When the controller has forgotten the job, the merge's own manifest decides. Prepare removed
  // an earlier one, so a count of 0 here comes from this run.
  if (state == "COMPLETED" || (state.empty() && Failures(outDir_) == 0)) {
    out << platform::FileSystem::Current().ReadAll(log, platform::FileCaps::JobLog).value_or("");
    return 0;
  }
  err << "balance: the merge job " << (state.empty() ? "left the queue without a report" : "ended " + state)
      << "; see " << log << "\n";
  int named = 0;
  // Names at most five shards, passing over those that finished without a failed match.
  for (int k = 1; k <= shards_ && named < 5; ++k) {
    const std::optional<int> failed = Failures(ShardFolder(k));
    if (failed == 0) continue;
    err << "balance: shard " << k
        << (failed ? ": " + std::to_string(*failed) + " matches failed" : " has not finished") << "; see "
        << platform::FileSystem::Join(Folder("slurm"), "shard-" + std::to_string(k) + ".log") << "\n";
    ++named;
  }
  return 1;
}

int SlurmSweep::Watch(const std::string& arrayId, const std::string& mergeId, std::ostream& out,
                      std::ostream& err) const {
  const bool terminal = ::isatty(STDERR_FILENO) != 0;
  // Starting at -1 makes the first pass report even when no shard is done.
  int shown = -1, silent = 0;
  for (;;) {
    const int done = ShardsDone();
    if (done != shown || terminal) DrawShards(err, done, shards_, terminal);
    if (done != shown && done == shards_)
      err << (terminal ? "\n" : "") << "balance: every shard is done; merging\n";
    shown = done;
    bool reachable = false;
    const std::string state = MergeState(mergeId, reachable);
    // One answer resets the count. Thirty silent polls, with two seconds of sleep between them,
    // make about a minute before giving up.
    silent = reachable ? 0 : silent + 1;
    if (silent >= kUnreachablePolls) {
      err << (terminal ? "\n" : "") << "balance: the Slurm controller does not answer; jobs " << arrayId
          << " and " << mergeId << " may still run (their results go to " << outDir_ << ")\n";
      return 1;
    }
    if (reachable && (state.empty() || Finished(state))) {
      if (terminal && done != shards_) err << "\n";
      return Outcome(state, out, err);
    }
    std::this_thread::sleep_for(kPollEvery);
  }
}

int SlurmSweep::Run(std::ostream& out, std::ostream& err) {
  for (const char* tool : {"sbatch", "scontrol"}) {
    // scontrol is only used for watching, so --no-wait gets by without it.
    if (FindOnPath(tool).empty() && (!options_.balance.noWait || std::string(tool) == "sbatch")) {
      err << "balance: " << tool
          << " is not on PATH: --slurm needs a machine that submits to a Slurm cluster\n";
      return 1;
    }
  }
  if (!Prepare(err)) return 1;
  const std::string slurm = Folder("slurm");
  // Tasks are numbered from 1, like the shard folders. Slurm replaces %a with the task's number,
  // giving the shard-K.log names that Outcome points to.
  const std::optional<std::string> arrayId =
      Submit({"--job-name=chompcity-balance", "--array=1-" + std::to_string(shards_),
              "--cpus-per-task=" + std::to_string(std::max(1, options_.balance.jobs)),
              "--output=" + SlurmPattern(slurm) + "/shard-%a.log", "--chdir=" + outDir_,
              platform::FileSystem::Join(slurm, "shard.sh")},
             err);
  if (!arrayId) return 1;
  // afterok holds the merge until every task has exited with 0. If one fails that can no longer
  // happen, and --kill-on-invalid-dep ends the merge instead of leaving it pending while Watch
  // waits.
  const std::optional<std::string> mergeId =
      Submit({"--job-name=chompcity-balance-merge", "--dependency=afterok:" + *arrayId,
              "--kill-on-invalid-dep=yes", "--output=" + SlurmPattern(slurm) + "/merge.log",
              "--chdir=" + outDir_, platform::FileSystem::Join(slurm, "merge.sh")},
             err);
  if (!mergeId) {
    // Shards nobody will merge would only keep the cluster busy.
    const std::string scancel = FindOnPath("scancel");
    if (!scancel.empty()) platform::ChildProcess::Run({scancel, *arrayId});
    return 1;
  }
  out << "balance: submitted " << shards_ << (shards_ == 1 ? " shard" : " shards") << " as job array "
      << *arrayId << " and their merge as job " << *mergeId << "; the report goes to "
      << Folder(BalanceOutput::HtmlFile) << "\n"
      << std::flush;
  // Here 0 only means that both jobs were accepted.
  if (options_.balance.noWait) {
    out << "balance: follow them with: squeue --jobs " << *arrayId << "," << *mergeId << "\n";
    return 0;
  }
  return Watch(*arrayId, *mergeId, out, err);
}
