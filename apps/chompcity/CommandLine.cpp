/*
 * Turns the argument list into filled-in options or a one-line reason why it was refused. A parser
 * object first settles the leading command word, then walks the remaining arguments one option at
 * a time, and at the end checks the options against each other. These steps share one result, and
 * the first error written to it stops the walk. The command word has to come first because the
 * sweep options and the merge folders are accepted according to what it set. Limits on a single
 * value are checked as it is read, while rules that span several options wait for the end, so they
 * hold whichever option came first.
 */
#include "apps/chompcity/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "BuildSettings.h"
#include "framework/stages/StageScoreManager.h"

namespace {

// Succeeds when the whole text is one number that fits T. from_chars takes no leading space or
// plus sign, and for an unsigned T no minus sign either. On failure out may already hold a partial
// value, so callers must go by the return value.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The end check refuses trailing characters: "12x" parses as 12 but stops at the x, so it fails.
  // A number too large for T comes back with an error code instead of wrapping round.
  return ec == std::errc() && end == text.data() + text.size();
}

bool IsRegionCode(const std::string& s) {
  // The casts matter because isalpha is undefined for a negative char, which a non-ASCII byte can
  // be. Upper and lower case both pass, and the code is stored as typed.
  return s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) &&
         std::isalpha(static_cast<unsigned char>(s[1]));
}

bool IsRemoteConfigAddress(const std::string& s) {
  for (const char* prefix : {"file://", "http://", "https://"}) {
    if (s.size() > std::string(prefix).size() && s.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// Holds the state of one parse. Methods report trouble through Fail and carry on or return, and
// Run looks at the result between options. An instance is good for one Run, because the result is
// never reset.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  // "data" and "balance" count as commands in first position alone; later on they would be read as
  // options. After an error the options may be half filled, so the caller must test ok() before
  // using them.
  CommandLineResult Run() {
    size_t i = 0;
    if (!args_.empty() && args_[0] == "data") {
      if (!ParseDataCommand(i)) return result_;
    } else if (!args_.empty() && args_[0] == "balance") {
      result_.options.mode = RunMode::Balance;
      i = 1;
      if (args_.size() > 1 && args_[1] == "merge") {
        result_.options.balance.merge = true;
        i = 2;
      }
    }
    // ParseOption moves i past a value it consumes, and the loop's own step then goes to the next
    // option. Stopping at the first error keeps later arguments from being interpreted on a bad
    // footing.
    for (; i < args_.size() && result_.ok(); ++i) ParseOption(i);
    if (result_.ok()) CheckCombination();
    return result_;
  }

 private:
  // Keeps the first reason and drops later ones, so the message names the earliest problem. The
  // constant false lets a caller fail and return in one statement.
  bool Fail(std::string reason) {
    if (result_.ok()) result_.error = std::move(reason);
    return false;
  }

  // Sets the mode directly instead of through SetMode, as nothing has been chosen yet. On success
  // i is left at 2, just past both command words.
  bool ParseDataCommand(size_t& i) {
    if (args_.size() < 2) return Fail("'data' needs 'show' or 'reset'");
    if (args_[1] == "show") result_.options.mode = RunMode::DataShow;
    else if (args_[1] == "reset") result_.options.mode = RunMode::DataReset;
    else return Fail("unknown data command '" + args_[1] + "'");
    i = 2;
    return true;
  }

  // Accepts a number from 0 to 1 inclusive. stod stops quietly at the first character it cannot
  // use, so the used count must equal the length: "0.5x" is refused. NaN fails both comparisons.
  // As with ParseNumber, out may be written even when the answer is false.
  static bool ParseRate(const std::string& text, double& out) {
    try {
      size_t used = 0;
      out = std::stod(text, &used);
      return used == text.size() && out >= 0.0 && out <= 1.0;
    } catch (const std::exception&) {
      // stod throws both for text that is no number and for one out of double's range; either is
      // simply a refused value here.
      return false;
    }
  }

  // Takes the next argument as the value whatever it looks like, even if it starts with a dash: in
  // "--seed --raw" the seed's text is "--raw", which then fails as a number. i moves on success
  // alone.
  bool Value(size_t& i, std::string& out) {
    if (i + 1 >= args_.size()) return Fail(args_[i] + " needs a value");
    out = args_[++i];
    return true;
  }

  // Handles the option at i and, where it has one, its value. The usual pattern is to read the
  // value, Fail if it is bad, then store it regardless; the store is harmless after a failure
  // because the recorded error makes the whole result unusable.
  void ParseOption(size_t& i) {
    // Bound to the element before Value moves i, so it still names the flag in the calls that
    // follow.
    const std::string& a = args_[i];
    CommandLineOptions& o = result_.options;
    std::string v;
    if (a == "--help" || a == "-h") o.mode = RunMode::Help;
    else if (a == "--version") o.mode = RunMode::Version;
    else if (a == "--headless") SetMode(RunMode::Headless, a);
    else if (a == "--raw") o.raw = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--no-shopping") o.noShopping = true;
    else if (a == "--yes") o.yes = true;
    else if (a == "--screenshot") {
      if (Value(i, v)) {
        o.screenshotFile = v;
        SetMode(RunMode::Screenshot, a);
      }
    } else if (a == "--audio-out") {
      if (Value(i, v) && v.empty()) Fail("--audio-out needs a file name");
      o.audioOut = v;
    } else if (a == "--frames") {
      // Refusing 0 and below keeps -1 free to mean "not given", and the later checks rely on that
      // by testing for a value above 0.
      if (Value(i, v) && (!ParseNumber(v, o.frames) || o.frames <= 0)) Fail("--frames needs a whole number above 0");
    } else if (a == "--matches") {
      if (Value(i, v) && (!ParseNumber(v, o.matches) || o.matches <= 0)) Fail("--matches needs a whole number above 0");
    } else if (a == "--seed") {
      // Unsigned, so "-1" is refused rather than turned into a huge seed. Seed 0 is valid, and
      // since the option is an optional, the later checks see it as given.
      uint64_t seed = 0;
      if (Value(i, v) && !ParseNumber(v, seed)) Fail("--seed needs a whole number of 0 or more");
      o.seed = seed;
    } else if (a == "--stage") {
      int stage = 0;
      if (Value(i, v) && (!ParseNumber(v, stage) || stage <= 0 || stage > Orvane::StageScoreManager::MaxStageId)) {
        Fail("--stage needs a whole number from 1 to " + std::to_string(Orvane::StageScoreManager::MaxStageId));
      }
      o.stage = stage;
    } else if (a == "--report") {
      if (Value(i, v) && v != "json") Fail("--report supports only 'json'");
      o.reportJson = true;
    } else if (a == "--data-dir") {
      if (Value(i, v) && v.empty()) Fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (a == "--region") {
      if (Value(i, v) && !IsRegionCode(v)) Fail("--region needs a two-letter country code such as DE");
      o.region = v;
    } else if (a == "--remote-config") {
      if (Value(i, v) && !IsRemoteConfigAddress(v)) Fail("--remote-config needs a file://, http:// or https:// address");
      o.remoteConfigUrl = v;
    } else if (a == "--window-size") {
      int w = 0, h = 0;
      if (Value(i, v)) {
        const auto at = v.find('x');
        // The text is split at the first x: "960x540" gives 960 and 540. In "960x540x2" the second
        // part is "540x2", which is not a whole number and fails. The missing-x test must come
        // first, because the substr calls depend on a real position.
        if (at == std::string::npos || !ParseNumber(v.substr(0, at), w) || !ParseNumber(v.substr(at + 1), h) || w < 200 ||
            h < 200 || w > 8192 || h > 8192) {
          Fail("--window-size needs WIDTHxHEIGHT, each from 200 to 8192, such as 960x540");
        }
      }
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (a == "--world-scale") {
      double scale = 0;
      // ParseRate already caps the value at 1, so just the lower bound is added here. A stored 0
      // therefore still means that no scale was given.
      if (Value(i, v) && (!ParseRate(v, scale) || scale < 0.25)) Fail("--world-scale needs a number from 0.25 to 1");
      o.worldScale = scale;
    } else if (a == "--tracking-url") {
      if (Value(i, v) && !IsRemoteConfigAddress(v)) Fail("--tracking-url needs a file://, http:// or https:// address");
      o.trackingUrl = v;
    } else if (a == "--analytics") {
      if (Value(i, v) && v != "log" && v != "all") Fail("--analytics must be log or all");
      o.analytics = v;
    } else if (a == "--consent-answer") {
      if (Value(i, v) && v != "accept" && v != "refuse" && v != "refuse-then-accept") {
        Fail("--consent-answer must be accept, refuse or refuse-then-accept");
      }
      o.consentAnswer = v;
    } else if (a == "--scene") {
      if (Value(i, v) && v.empty()) Fail("--scene needs a scene name");
      o.scene = v;
    } else if (a == "--record") {
      if (Value(i, v) && v.empty()) Fail("--record needs a file");
      o.recordFile = v;
    } else if (a == "--replay") {
      if (Value(i, v) && v.empty()) Fail("--replay needs a file");
      o.replayFile = v;
    } else if (a == "--stages" || a == "--upgrades" || a == "--jobs" || a == "--out" || a == "--shard" ||
               a == "--partition" || a == "--shards") {
      if (Value(i, v)) ParseBalanceOption(a, v);
    } else if (a == "--slurm" || a == "--no-wait") {
      // These flags take no value. The empty string is a filler, and ParseBalanceOption matches
      // both names before it reaches the branch that rejects an empty value.
      ParseBalanceOption(a, "");
    } else if (o.balance.merge && !a.empty() && a[0] != '-') {
      // Bare words are folders once "balance merge" has been seen: "balance merge a b --out c"
      // gives folders a and b and output c. Words with a leading dash fall through to the
      // remaining options or the unknown-option error.
      o.balance.mergeDirs.push_back(a);
    } else if (a == "--ad-fill-rate") {
      double rate = -1;
      if (Value(i, v) && (!ParseRate(v, rate))) Fail("--ad-fill-rate needs a number from 0 to 1");
      o.adFillRate = rate;
    } else if (a == "--log-level") {
      if (Value(i, v) && !engine::Log::ParseLevel(v, o.logLevel)) Fail("--log-level must be info, warning or error");
    } else {
      Fail("unknown option '" + a + "'");
    }
  }

  // Relies on Run having set the mode already, which is why "balance" must be the first word. The
  // limits on each value are checked here, and the ones that need --matches or --slurm are left to
  // CheckBalance.
  void ParseBalanceOption(const std::string& flag, const std::string& v) {
    if (result_.options.mode != RunMode::Balance) {
      Fail(flag + " belongs to 'balance'");
      return;
    }
    BalanceOptions& b = result_.options.balance;
    // Remembers that something describing a sweep was given, since a merge accepts none of it.
    // --out is left out because a merge needs it as well.
    if (flag != "--out") sweepFlags_ = true;
    if (flag == "--stages") {
      const size_t dash = v.find('-');
      // Without a dash, substr(0, npos) is the whole text and last equals first, so "3" means
      // stages 3 to 3. "2-4" gives 2 and 4. A leading dash leaves first empty, which ParseNumber
      // refuses.
      const std::string first = v.substr(0, dash), last = dash == std::string::npos ? v : v.substr(dash + 1);
      if (!ParseNumber(first, b.firstStage) || !ParseNumber(last, b.lastStage) || b.firstStage < 1 ||
          b.lastStage < b.firstStage || b.lastStage > 99) {
        Fail("--stages needs a range of stages such as 1-5");
      }
    } else if (flag == "--upgrades") {
      ParseUpgrades(v);
    } else if (flag == "--jobs") {
      // The minimum of 1 leaves the default 0 to mean "not given".
      if (!ParseNumber(v, b.jobs) || b.jobs < 1 || b.jobs > 256) Fail("--jobs needs a whole number from 1 to 256");
    } else if (flag == "--shard") {
      ParseShard(v);
    } else if (flag == "--shards") {
      if (!ParseNumber(v, b.slurmShards) || b.slurmShards < 1 || b.slurmShards > BalanceOptions::MaxSlurmShards) {
        Fail("--shards needs a whole number from 1 to " + std::to_string(BalanceOptions::MaxSlurmShards));
      }
    } else if (flag == "--slurm") {
      b.slurm = true;
    } else if (flag == "--no-wait") {
      b.noWait = true;
    } else if (flag == "--partition") {
      if (!IsPartitionName(v)) Fail("--partition needs a partition name (letters, digits, '_', '-', '.')");
      b.partition = v;
    } else if (v.empty()) {
      // Of the flags ParseOption passes on, --out is the one not matched above, so this branch and
      // the next both deal with it. A new balance flag needs its own branch before this one.
      Fail("--out needs a folder");
    } else {
      b.outDir = v;
    }
  }

  // "K/N": the K-th of N shares.
  void ParseShard(const std::string& v) {
    BalanceOptions& b = result_.options.balance;
    const size_t slash = v.find('/');
    // The order of the tests matters: both numbers must be parsed before they are compared. "2/8"
    // passes, while "0/8" and "9/8" are out of range and "1/2/3" fails because "2/3" is not a
    // number.
    if (slash == std::string::npos || !ParseNumber(v.substr(0, slash), b.shard) ||
        !ParseNumber(v.substr(slash + 1), b.shards) || b.shards < 1 || b.shard < 1 || b.shard > b.shards) {
      Fail("--shard needs K/N with 1 <= K <= N, such as 2/8");
    }
  }

  static bool IsPartitionName(const std::string& s) {
    // Refusing a leading dash also catches a forgotten name: "--partition --no-wait" is reported
    // instead of taking the flag as the partition.
    if (s.empty() || s.size() > 64 || s[0] == '-') return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
  }

  // Upgrade settings: "P,S,G", several separated by '/'.
  void ParseUpgrades(const std::string& v) {
    size_t at = 0;
    // The <= lets an empty last piece be examined, so "1,1,1/" and an empty value are refused
    // instead of ignored. When no slash is left, at ends one past the size and the loop stops.
    while (at <= v.size()) {
      size_t slash = v.find('/', at);
      if (slash == std::string::npos) slash = v.size();
      const std::string one = v.substr(at, slash - at);
      std::array<int, 3> levels{};
      size_t from = 0;
      for (int k = 0; k < 3; ++k) {
        // The third level takes all the remaining text, so a fourth value is caught: in "1,2,3,4"
        // it reads "3,4", which is not a number. With too few values, as in "1,2", the search for
        // the second comma finds nothing and fails.
        size_t comma = k < 2 ? one.find(',', from) : one.size();
        if (comma == std::string::npos || !ParseNumber(one.substr(from, comma - from), levels[k]) ||
            levels[k] < 1 || levels[k] > 99) {
          Fail("--upgrades needs power,speed,growth levels such as 3,2,1 (several: 1,1,1/5,5,5)");
          return;
        }
        from = comma + 1;
      }
      // Settings are appended, so repeating --upgrades adds to the list, and equal settings are
      // kept twice.
      result_.options.balance.upgrades.push_back(levels);
      at = slash + 1;
    }
  }

  // Window is the default and stands for "nothing chosen", so any mode may replace it, and naming
  // the same mode again is harmless. Two different modes clash, which includes a data or balance
  // command followed by --headless. An earlier --help or --version wins silently.
  void SetMode(RunMode mode, const std::string& flag) {
    RunMode& current = result_.options.mode;
    if (current == RunMode::Help || current == RunMode::Version) return;
    if (current != RunMode::Window && current != mode) {
      Fail(flag + " cannot be combined with the mode already chosen");
      return;
    }
    current = mode;
  }

  // Runs once all options are known. The tests form one chain, so at most one reason is given and
  // the order decides which. Help and version skip it, since they use none of the other options.
  void CheckCombination() {
    const CommandLineOptions& o = result_.options;
    if (o.mode == RunMode::Help || o.mode == RunMode::Version) return;
    bool data = o.mode == RunMode::DataShow || o.mode == RunMode::DataReset;
    if (o.raw && o.mode != RunMode::DataShow) Fail("--raw belongs to 'data show'");
    else if (o.yes && o.mode != RunMode::DataReset) Fail("--yes belongs to 'data reset'");
    else if (o.autoplay && o.mode != RunMode::Window && o.mode != RunMode::Screenshot) Fail("--autoplay is for a window");
    else if (o.matches > 0 && o.mode != RunMode::Headless && o.mode != RunMode::Balance && !o.autoplay)
      Fail("--matches needs --headless or --autoplay");
    else if (o.matches > 0 && o.frames > 0) Fail("--frames and --matches cannot be combined");
    else if (o.noShopping && o.matches <= 0 && !o.autoplay) Fail("--no-shopping needs --matches N or --autoplay");
    else if (o.reportJson && o.matches <= 0 && o.replayFile.empty() && o.mode != RunMode::Balance && !o.autoplay) {
      // A match count, a replay, a balance run or the scripted player in a window each satisfies
      // --report, because each can lead to matches to report.
      Fail("--report needs --headless --matches N, --autoplay or --replay FILE");
    } else if (!o.replayFile.empty() && (o.seed || o.stage || o.matches > 0 || !o.recordFile.empty() || o.autoplay ||
                                         (o.frames > 0 && o.mode != RunMode::Screenshot))) {
      // A replay may still be given --frames together with --screenshot, where the number picks
      // the frame to save rather than the length of the run.
      Fail("--replay brings its own seed, stage, matches and frames");
    } else if (o.noShopping && o.mode == RunMode::Balance) {
      Fail("--no-shopping is for a run of the game with --matches N or --autoplay");
    } else if ((!o.replayFile.empty() || !o.recordFile.empty()) && (data || o.mode == RunMode::Balance)) {
      Fail("--record and --replay belong to a run of the game");
    } else if (o.mode == RunMode::Balance && (o.frames > 0 || o.stage || o.autoplay)) {
      Fail("balance takes --stages, not --stage, --frames or --autoplay");
    } else if (o.mode == RunMode::Balance) {
      // Reached once the options a balance run cannot take have been ruled out by the branches
      // above, so CheckBalance need not look at them again.
      CheckBalance();
    }
    else if (data && (o.frames > 0 || o.seed || o.stage || o.autoplay || !o.audioOut.empty()))
      Fail("the data commands take only --raw, --yes and the common options");
  }

  // A merge and a sweep have separate rules. The merge branch returns early, so the sweep's need
  // for --matches is not applied to it.
  void CheckBalance() {
    const CommandLineOptions& o = result_.options;
    const BalanceOptions& b = o.balance;
    if (b.merge) {
      if (b.mergeDirs.empty() || b.outDir.empty()) Fail("balance merge needs shard folders and --out DIR");
      else if (sweepFlags_ || o.matches > 0 || o.seed) Fail("balance merge takes only shard folders and --out DIR");
      return;
    }
    // Both ends are included: 2-4 is three stages. The range was checked when read, or is still
    // the default, so the difference is not negative before the cast.
    const uint64_t stages = static_cast<uint64_t>(b.lastStage - b.firstStage + 1);
    // No --upgrades still means one round with the stored defaults, so it counts as one setting
    // and not as zero.
    const uint64_t settings = b.upgrades.empty() ? 1 : b.upgrades.size();
    if (o.matches <= 0 || b.outDir.empty()) Fail("balance needs --matches N and --out DIR");
    else if (o.matches > BalanceOptions::MaxMatches)
      Fail("balance --matches needs a whole number from 1 to " + std::to_string(BalanceOptions::MaxMatches));
    else if (stages * settings * static_cast<uint64_t>(o.matches) > BalanceOptions::MaxSweep)
      Fail("a balance sweep plays at most " + std::to_string(BalanceOptions::MaxSweep) +
           " matches (stages x upgrade settings x --matches)");
    else if (b.slurm && b.shards > 1) Fail("--slurm makes its own shards: use --shards N, not --shard");
    else if (b.slurm && b.outDir.find_first_of("\\\n") != std::string::npos)
      Fail("--slurm needs an --out folder whose name has no backslash or line break (sbatch cannot name its logs)");
    else if (!b.slurm && (!b.partition.empty() || b.noWait || b.slurmShards > 0))
      Fail("--partition, --shards and --no-wait belong to --slurm");
  }

  // A reference, not a copy: the argument list must outlive the parser.
  const std::vector<std::string>& args_;
  CommandLineResult result_;
  bool sweepFlags_ = false;  // a balance option that names the sweep was given
};

}  // namespace

// The parser lives for this one expression, well within the lifetime of args, and the result is
// returned by value, so nothing refers to the arguments afterwards.
CommandLineResult CommandLine::Parse(const std::vector<std::string>& args) { return Parser(args).Run(); }

std::string CommandLine::VersionLine() {
  return std::string(build_settings::kProductName) + " " + build_settings::kVersion;
}

// The raw string is printed as laid out, line breaks and alignment included, and a closing
// parenthesis directly followed by a double quote would end it early. Nothing ties the text to
// ParseOption, so an option added or changed there must be edited here by hand, along with any
// limit or default quoted in the text.
std::string CommandLine::Usage() {
  return R"(Usage:
  chompcity                         play in a window (portrait 540 x 960, resizable)
  chompcity --headless              no window; with:
      --frames N                    run N frames of the title scene, then exit
      --matches N                   play N whole matches with the scripted player
      --seed S  --stage K           fix the random seed; force the stage
      --report json                 one JSON object per finished match on stdout
  chompcity --screenshot FILE [--frames N]   draw N frames (default 60), save a PNG, exit
  chompcity --autoplay [--seed S --stage K --matches N]   in a window, the scripted player plays
      (N matches, else until the window closes; with --screenshot FILE --frames N: the shot is
      taken at frame N of that run)
      --no-shopping                 the scripted player buys nothing between matches (no upgrade,
                                    no egg, no x3 video)
  --audio-out FILE.wav              write the run's sound mix as 16-bit stereo WAV (headless or windowed),
                                    and FILE.wav.cues.jsonl beside it: one line per sound started
  chompcity data show [--raw]       print the stored data (deciphered; --raw: as stored)
  chompcity data reset --yes        delete the stored data
  --record FILE                     write a replay of the run (headless or windowed)
  --replay FILE                     play a replay back (windowed: space pauses, 1 and 4 set the speed;
                                    with --headless --report json: the recorded match lines)
  chompcity balance --matches N [--stages A-B] [--upgrades P,S,G[/P,S,G...]] [--seed S] [--jobs J] --out DIR
                                    play N seeded matches per stage in parallel; write balance.csv and
                                    balance.html into DIR and print the summary
      --shard K/N                   play only the K-th of N shares of the sweep (merge them afterwards)
      --slurm [--partition P] [--shards N] [--no-wait]
                                    submit the sweep to a Slurm cluster as a job array of N shards (J
                                    CPUs each) and a merge job; wait, showing shards done, unless --no-wait
  chompcity balance merge DIR... --out DIR
                                    join shard folders into the files one run of the whole sweep writes
Common options:
  --data-dir DIR  --region CC  --scene NAME (default Main)
  --remote-config URL               fetch remote configuration from file://, http:// or https://
  --log-level info|warning|error  --help  --version
  --ad-fill-rate R                  share of the sandbox ad network's loads that fill (0 to 1)
  --analytics log|all               analytics to the log only (a development build's default) or also
                                    to the stand-ins of the outside services (a release build's default)
  --tracking-url URL                where cross-promotion impressions and clicks are tracked
  --window-size WxH                 the window's size (default 540x960, portrait)
  --world-scale S                   on a software renderer, draw the world at this share (0.25 to 1) of
                                    the window's width and height, the interface still at full size
                                    (default: 0.75 with four hardware threads or fewer, else 1)
  --consent-answer accept|refuse|refuse-then-accept
                                    what the scripted player answers to the consent question (the last
                                    refuses, then accepts in SETTINGS > PRIVACY after its first match)
)";
}
