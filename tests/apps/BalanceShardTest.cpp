/*
 * Checks that splitting a balance sweep into shards loses, doubles and changes no match. The
 * in-process tests turn option words into parsed options through Sweep and hand them to
 * BalanceJobs, which maps match numbers to jobs, or to SlurmSweep, which writes the batch scripts.
 * The later tests start the built program and compare the files it leaves, so shard runs must
 * finish before the merge that reads their folders. The numbering ties the parts together: match n
 * of a sweep belongs to shard n % shards + 1.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "apps/chompcity/BalanceJobs.h"
#include "apps/chompcity/SlurmSweep.h"
#include "platform/ChildProcess.h"
#include "support/FileText.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// Puts the "balance" word in front, so callers list just the options. A failed parse is reported
// with EXPECT, since ASSERT cannot be used in a function that returns a value; the test then runs
// on with whatever options came back, and later failures may follow from the first.
CommandLineOptions Sweep(std::vector<std::string> args) {
  args.insert(args.begin(), "balance");
  CommandLineResult r = CommandLine::Parse(args);
  EXPECT_TRUE(r.ok()) << r.error;
  return r.options;
}

// Each shard holds its share, and the shards together hold every match once,
// in the sweep's own numbering: also when there are more shards than matches.
TEST(BalanceJobs, ShardsHoldEveryMatchExactlyOnce) {
  // Seven shards split 18 matches unevenly (four hold 3, three hold 2), and with 40 the shards
  // from 19 on are empty: Count() must be 0 there, or numbers past the sweep's end would enter the
  // set.
  for (int shards : {1, 2, 3, 7, 40}) {
    std::set<uint64_t> seen;
    for (int k = 1; k <= shards; ++k) {
      CommandLineOptions o = Sweep({"--matches", "3", "--stages", "2-4", "--upgrades", "1,1,1/2,2,2", "--out",
                                    "d", "--shard", std::to_string(k) + "/" + std::to_string(shards)});
      const BalanceJobs jobs(o);
      for (uint64_t n = 0; n < jobs.Count(); ++n) {
        const BalanceJobs::Job job = jobs.At(n);
        EXPECT_TRUE(seen.insert(job.number).second) << "match " << job.number << " twice";
        // Shards are counted from 1 but remainders from 0: shard 2 of 7 holds matches 1, 8 and 15.
        EXPECT_EQ(job.number % static_cast<uint64_t>(shards), static_cast<uint64_t>(k - 1));
      }
    }
    // 3 matches for each of 3 stages and 2 upgrade settings make 18.
    EXPECT_EQ(seen.size(), 18u) << shards << " shards";
  }
  const BalanceJobs whole(Sweep(
      {"--matches", "3", "--stages", "2-4", "--upgrades", "1,1,1/2,2,2", "--seed", "10", "--out", "d"}));
  // The match index runs fastest, then the upgrade setting, then the stage. 17 = 5 * 3 + 2 is
  // index 2 of the last group, while 7 = 2 * 3 + 1 is index 1 of group 2, which is the first
  // setting of the second stage.
  const BalanceJobs::Job last = whole.Nth(17), seventh = whole.Nth(7);
  EXPECT_EQ(last.stage, 4);
  EXPECT_EQ(last.setting, 1);
  EXPECT_EQ(last.index, 2);
  // A seed is the base plus the index within the group, not the match number: 10 + 2, not 10 + 17.
  // Groups therefore play the same seeds and can be compared.
  EXPECT_EQ(last.seed, 12u);
  EXPECT_EQ(whole.GroupName(seventh), "stage 3, upgrades 1,1,1");
  EXPECT_EQ(seventh.seed, 11u);
}

// The list of a sweep is worked out from each match's number, so the largest
// sweep the command takes (a hundred million matches) costs nothing to make
// and its last match is found at once. A list built whole would take 3 GB.
TEST(BalanceJobs, TheLargestSweepNeedsNoListInMemory) {
  // Twenty settings, "1,1,1" to "20,1,1", times 5 stages times 1000000 matches reach the limit
  // exactly.
  std::string upgrades;
  for (int s = 1; s <= 20; ++s) upgrades += (s > 1 ? "/" : "") + std::to_string(s) + ",1,1";
  CommandLineOptions o = Sweep({"--matches", "1000000", "--stages", "1-5", "--upgrades", upgrades, "--seed",
                                "3", "--out", "d", "--shard", "7/9"});
  const BalanceJobs jobs(o);
  EXPECT_EQ(jobs.Total(), BalanceOptions::MaxSweep);
  // Shard 7 starts at number 6, so its share is (total - 6) / 9 rounded up; adding 8 does the
  // rounding. For a hundred million that is 11111111.
  EXPECT_EQ(jobs.Count(), (BalanceOptions::MaxSweep - 6 + 8) / 9);
  const BalanceJobs::Job last = jobs.At(jobs.Count() - 1);
  // Steps back from the last number of the sweep to the nearest one with remainder 6: 99999999 - 3
  // = 99999996.
  EXPECT_EQ(last.number, BalanceOptions::MaxSweep - 1 - (BalanceOptions::MaxSweep - 1 - 6) % 9);
  EXPECT_EQ(jobs.Nth(BalanceOptions::MaxSweep - 1).stage, 5);
  EXPECT_EQ(jobs.Nth(BalanceOptions::MaxSweep - 1).seed, 3u + 999999u);
}

TEST(BalanceCommandLine, ShardMergeAndSlurmOptions) {
  const CommandLineOptions shard = Sweep({"--matches", "4", "--out", "d", "--shard", "2/3"});
  EXPECT_EQ(shard.balance.shard, 2);
  EXPECT_EQ(shard.balance.shards, 3);
  const CommandLineResult merge = CommandLine::Parse({"balance", "merge", "a", "b", "--out", "c"});
  ASSERT_TRUE(merge.ok()) << merge.error;
  EXPECT_EQ(merge.options.balance.mergeDirs, (std::vector<std::string>{"a", "b"}));
  const CommandLineOptions slurm = Sweep(
      {"--matches", "4", "--out", "d", "--slurm", "--partition", "batch", "--shards", "9", "--no-wait"});
  EXPECT_TRUE(slurm.balance.slurm && slurm.balance.noWait);
  EXPECT_EQ(slurm.balance.partition, "batch");
  EXPECT_TRUE(CommandLine::Parse({"balance", "--matches", "1000000", "--stages", "1-5", "--out", "d"}).ok())
      << "a big sweep is legitimate";

  // Besides values out of range, these rows hold options that contradict or lack each other:
  // --slurm with a chosen --shard, --partition or --no-wait without --slurm, and merge with
  // options that describe a sweep. The second row has --matches at its own limit, but 1000000 * 99
  // * 2 matches exceed the limit on the whole sweep.
  const std::vector<std::vector<std::string>> bad = {
      {"balance", "--matches", "999999999", "--out", "d"},
      {"balance", "--matches", "1000000", "--stages", "1-99", "--upgrades", "1,1,1/2,2,2", "--out", "d"},
      {"balance", "--matches", "2", "--out", "d", "--shard", "0/3"},
      {"balance", "--matches", "2", "--out", "d", "--shard", "4/3"},
      {"balance", "--matches", "2", "--out", "d", "--shard", "1/0"},
      {"balance", "--matches", "2", "--out", "d", "--shard", "2"},
      {"balance", "--matches", "2", "--out", "d", "--slurm", "--shard", "2/3"},
      {"balance", "--matches", "2", "--out", "d", "--partition", "batch"},
      {"balance", "--matches", "2", "--out", "d", "--no-wait"},
      {"balance", "--matches", "2", "--out", "d", "--slurm", "--partition", "a;b"},
      {"balance", "--matches", "2", "--out", "d", "--slurm", "--partition", "--no-wait"},
      {"balance", "--matches", "2", "--out", "d", "--slurm", "--shards", "1001"},
      {"balance", "--matches", "2", "--out", "a\nb", "--slurm"},
      {"balance", "--matches", "2", "--out", "a\\b", "--slurm"},
      {"balance", "merge", "--out", "c"},
      {"balance", "merge", "a", "b"},
      {"balance", "merge", "a", "--matches", "3", "--out", "c"},
      {"balance", "merge", "a", "--stages", "1-2", "--out", "c"},
      {"--shard", "1/2"},
  };
  for (const auto& args : bad) {
    const CommandLineResult r = CommandLine::Parse(args);
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_FALSE(r.ok()) << joined;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  }
  // The same refusal seen from outside the process: a bad command line ends with status 2, where a
  // sweep or merge that fails later ends with 1.
  ProgramOutcome absurd = RunChompcity("balance --matches 999999999 --out /nonexistent/x", true);
  EXPECT_EQ(absurd.status, 2) << absurd.output;
  EXPECT_NE(absurd.output.find("--matches needs a whole number from 1 to 1000000"), std::string::npos)
      << absurd.output;
}

// The batch script passes every value as one word, whatever the folder's
// name holds, and hands each array task its own shard and folder.
TEST(SlurmSweep, ScriptsQuoteEveryValue) {
  TempDir dir;
  // A quote, a command substitution, backticks and a percent sign in one name. Were the shell to
  // expand it, `touch pwned` would leave a file in the folder the scripts run from, which is
  // looked for below.
  const std::string out = dir / "it's $(touch pwned) `x` \"q\" 100%";
  const std::string echo = dir / "args";
  // Stands in for the game and prints each argument on its own line, so a value split into two
  // words shows up as an extra line. The fixed '%s' format keeps the percent sign in the folder
  // name from being read as a conversion.
  Write(echo, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done\n");
  ASSERT_EQ(::chmod(echo.c_str(), 0755), 0);
  CommandLineOptions o =
      Sweep({"--matches", "4", "--stages", "1-2", "--out", out, "--slurm", "--shards", "3"});
  const SlurmSweep sweep(o);
  EXPECT_EQ(sweep.ShardCount(), 3);
  Write(dir / "shard.sh", sweep.ShardScript(echo));
  Write(dir / "merge.sh", sweep.MergeScript(echo));
  // Sets by hand the variable Slurm gives each array task; 2 must come back both in "2/3" and as
  // the folder shards/2.
  const ProgramOutcome shard = RunCommand("cd " + dir.path() + " && SLURM_ARRAY_TASK_ID=2 sh shard.sh");
  EXPECT_EQ(shard.output,
            "balance\n--matches\n4\n--stages\n1-2\n--seed\n1\n--jobs\n1\n--log-level\nwarning\n--shard\n2/"
            "3\n--out\n" +
                out + "/shards/2\n");
  const ProgramOutcome merge = RunCommand("cd " + dir.path() + " && sh merge.sh");
  EXPECT_EQ(merge.output, "balance\nmerge\n" + out + "/shards/1\n" + out + "/shards/2\n" + out +
                              "/shards/3\n--out\n" + out + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

  // An empty search path makes sbatch impossible to find, even on a machine that has Slurm. The
  // game itself is started by its path.
  const ProgramOutcome noSlurm =
      RunCommand("PATH=/nonexistent " CHOMPCITY_BINARY " balance --matches 1 --slurm --out " +
                 SlurmSweep::Quote(out) + " 2>&1");
  EXPECT_EQ(noSlurm.status, 1);
  EXPECT_NE(noSlurm.output.find("sbatch is not on PATH"), std::string::npos) << noSlurm.output;
  EXPECT_FALSE(std::filesystem::exists(out)) << "nothing is written without a cluster to submit to";

  EXPECT_EQ(SlurmSweep::JobId("123\n"), "123");
  // With a cluster name the answer is "id;cluster", and warnings may come before it, so the id has
  // to be picked out of the text.
  EXPECT_EQ(SlurmSweep::JobId("sbatch: warning: x\n456;cluster\n"), "456");
  EXPECT_EQ(SlurmSweep::JobId("sbatch: error: Batch job submission failed\n"), std::nullopt);
  EXPECT_EQ(SlurmSweep::JobId(""), std::nullopt);
  // 20 shards of 25 are 500 matches: without --stages and --upgrades the sweep has five groups of
  // 100.
  EXPECT_EQ(SlurmSweep(Sweep({"--matches", "100", "--out", "d", "--slurm"})).ShardCount(), 20)
      << "25 matches a shard";
  // At 25 a shard this would take 200000 shards, so the count stops at 1000, and each shard gets
  // more matches.
  EXPECT_EQ(SlurmSweep(Sweep({"--matches", "1000000", "--out", "d", "--slurm"})).ShardCount(), 1000);
  // Two matches cannot fill nine shards, so the count asked for is lowered and no array task is
  // left without work.
  EXPECT_EQ(SlurmSweep(Sweep({"--matches", "2", "--stages", "1-1", "--out", "d", "--slurm", "--shards", "9"}))
                .ShardCount(),
            2);
}

// The log level goes last, after the caller's options, and keeps lesser log lines out of the
// output the tests search.
ProgramOutcome Balance(const std::string& args) {
  return RunChompcity("balance " + args + " --log-level error", true);
}

// Three shards joined give the files one run of the whole sweep writes, and
// a merge that cannot be whole says why in one line instead of writing a
// report with holes.
TEST(BalanceShards, MergedShardsEqualTheWholeRun) {
  TempDir dir;
  const std::string sweep = "--matches 2 --stages 1-2 --upgrades 1,1,1/2,1,1 --seed 4";
  ASSERT_EQ(Balance(sweep + " --jobs 3 --out " + (dir / "whole")).status, 0);
  std::string shards;
  // Eight matches give shards of 3, 3 and 2. These runs use two jobs and the whole run three, so
  // the comparison below also shows that the number of jobs leaves no trace in the files.
  for (int k = 1; k <= 3; ++k) {
    const std::string folder = dir / ("s" + std::to_string(k));
    const ProgramOutcome run =
        Balance(sweep + " --jobs 2 --shard " + std::to_string(k) + "/3 --out " + folder);
    ASSERT_EQ(run.status, 0) << run.output;
    shards += " " + folder;
  }
  const ProgramOutcome merged = Balance("merge" + shards + " --out " + (dir / "merged"));
  ASSERT_EQ(merged.status, 0) << merged.output;
  EXPECT_NE(merged.output.find("stage 2, upgrades 2,1,1"), std::string::npos) << merged.output;
  const std::string csv = Read(dir / "whole/balance.csv");
  // A heading and 2 * 2 * 2 = 8 matches.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 9);
  EXPECT_EQ(Read(dir / "merged/balance.csv"), csv);
  EXPECT_EQ(Read(dir / "merged/balance.html"), Read(dir / "whole/balance.html"));
  EXPECT_NE(Read(dir / "s2/balance.csv"), csv) << "a shard writes its own share";

  // Damaged copies of shard 3: of another sweep, cut short, without a manifest.
  std::filesystem::copy(dir / "s3", dir / "other");
  std::string manifest = Read(dir / "other/balance.json");
  // Nine is the length of the text replaced. Were the manifest written differently, find would
  // give npos and replace would throw, so the test cannot pass with an unchanged copy.
  manifest.replace(manifest.find("\"seed\": 4"), 9, "\"seed\": 5");
  Write(dir / "other/balance.json", manifest);
  std::filesystem::copy(dir / "s3", dir / "short");
  const std::string rows = Read(dir / "short/balance.jsonl");
  // Keeps the first line and its line break, so what remains is well formed and the loss shows
  // just in the number of rows.
  Write(dir / "short/balance.jsonl", rows.substr(0, rows.find('\n') + 1));
  std::filesystem::create_directory(dir / "empty");
  const std::string s1 = dir / "s1", s2 = dir / "s2";
  // Shards 1 and 2 are sound in each row, so the reason can come from nothing but the third folder
  // or its absence.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {s1 + " " + s2, "shard 3 of 3 is missing"},
      {s1 + " " + s2 + " " + s2, "shard 2 is given twice"},
      {s1 + " " + s2 + " " + (dir / "other"), "is a shard of another sweep"},
      {s1 + " " + s2 + " " + (dir / "short"), "is damaged or cut short"},
      {s1 + " " + s2 + " " + (dir / "empty"), "holds no finished shard"},
  };
  for (const auto& [folders, reason] : refused) {
    const ProgramOutcome run = Balance("merge " + folders + " --out " + (dir / "refused"));
    EXPECT_EQ(run.status, 1) << folders;
    EXPECT_NE(run.output.find(reason), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "refused/balance.csv")) << folders;
  }
  // Writing into s2 would replace the shard's own balance.csv with the merged one, so an input
  // folder is refused as the output.
  const ProgramOutcome into = Balance("merge" + shards + " --out " + s2);
  EXPECT_EQ(into.status, 1);
  EXPECT_NE(into.output.find("--out must be a folder of its own"), std::string::npos) << into.output;
}

// A one-match shard of the largest sweep the command takes holds no more
// memory than a sweep of that one match (a job list built whole would add
// 3 GB), and plays the same match.
TEST(BalanceShards, MemoryDoesNotGrowWithTheSweep) {
  TempDir dir;
  std::string upgrades;
  for (int s = 1; s <= 20; ++s) upgrades += (s > 1 ? "/" : "") + std::to_string(s) + ",1,1";
  // Starts the program from an argument list, since the peak memory of that one process is what
  // gets compared.
  auto run = [&](const std::vector<std::string>& sweep, const std::string& out) {
    std::vector<std::string> args = {CHOMPCITY_BINARY, "balance", "--jobs", "1",      "--seed", "2",
                                     "--log-level",    "error",   "--out",  dir / out};
    args.insert(args.end(), sweep.begin(), sweep.end());
    return platform::ChildProcess::Run(args);
  };
  const platform::ChildProcess::Result small =
      run({"--matches", "1", "--stages", "1-1", "--upgrades", "1,1,1"}, "small");
  // With as many shards as matches, shard 1 holds match 0 alone: stage 1, upgrades 1,1,1 and seed
  // 2, just what the small sweep plays.
  const platform::ChildProcess::Result big = run(
      {"--matches", "1000000", "--stages", "1-5", "--upgrades", upgrades, "--shard", "1/100000000"}, "big");
  ASSERT_EQ(small.status, 0);
  ASSERT_EQ(big.status, 0);
  // 32 MB of slack absorbs the ordinary difference between two runs and is still about a hundredth
  // of what a full list would take.
  EXPECT_LT(big.peakKb, small.peakKb + 32 * 1024)
      << "small " << small.peakKb << " KB, big " << big.peakKb << " KB";
  EXPECT_EQ(Read(dir / "big/balance.csv"), Read(dir / "small/balance.csv"));
}

}  // namespace
