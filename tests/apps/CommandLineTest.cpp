/*
 * Checks which command lines the game takes and how it answers the rest. Most of the work is done
 * in process: Parse hands the words to CommandLine::Parse, and the tests read either the options
 * or the error from its result. The last test starts the built program to see what a caller sees,
 * namely exit status and printed text. An option usually appears in both the accepted and the
 * refused rows, so a change to its rule has to be made in both.
 */
#include <gtest/gtest.h>

#include <string>

#include "apps/chompcity/CommandLine.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// Takes the vector by value so that tests can write the words as a braced list.
CommandLineResult Parse(std::vector<std::string> args) { return CommandLine::Parse(args); }

// Values are read back after parsing, so an option that is taken but stored in the wrong field
// fails too. Where just ok() is checked, the point is that the options may be combined, such as
// --autoplay with --screenshot and --frames.
TEST(CommandLine, AcceptsTheContract) {
  auto r = Parse({"--headless", "--frames", "300", "--data-dir", "/tmp/x", "--seed", "7", "--log-level", "warning"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.mode, RunMode::Headless);
  EXPECT_EQ(r.options.frames, 300);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.logLevel, engine::LogLevel::Warning);
  EXPECT_EQ(Parse({"data", "show", "--raw"}).options.mode, RunMode::DataShow);
  EXPECT_EQ(Parse({"--screenshot", "a.png", "--frames", "90"}).options.screenshotFile, "a.png");
  EXPECT_TRUE(Parse({"--headless", "--matches", "3", "--seed", "7", "--report", "json"}).ok());
  EXPECT_TRUE(Parse({"--autoplay", "--seed", "21"}).options.autoplay);
  EXPECT_TRUE(Parse({"--autoplay", "--screenshot", "end.png", "--frames", "1900"}).ok());
  EXPECT_EQ(Parse({"--headless", "--frames", "9", "--audio-out", "m.wav"}).options.audioOut, "m.wav");
  EXPECT_EQ(Parse({"--autoplay", "--audio-out", "w.wav"}).options.audioOut, "w.wav");
  const auto privacy = Parse({"--headless", "--matches", "1", "--analytics", "all", "--consent-answer", "refuse",
                              "--tracking-url", "http://127.0.0.1:8/t"});
  ASSERT_TRUE(privacy.ok()) << privacy.error;
  EXPECT_EQ(privacy.options.analytics, "all");
  EXPECT_EQ(privacy.options.consentAnswer, "refuse");
  EXPECT_EQ(Parse({"--screenshot", "w.png", "--window-size", "960x540"}).options.windowWidth, 960);
  EXPECT_DOUBLE_EQ(Parse({"--autoplay", "--world-scale", "0.75"}).options.worldScale, 0.75);
}

// Several rows are refused for their combination and not for a value: --matches needs --headless
// or balance, --raw needs data show, and --frames and --matches exclude each other. --replay
// refuses a --seed beside it.
TEST(CommandLine, RejectsBadFlagsAndValues) {
  const std::vector<std::vector<std::string>> bad = {
      {"--no-such-flag"},          {"--frames", "0"},         {"--frames", "ten"},
      {"--frames"},                {"--seed", "-1"},          {"--report", "xml"},
      {"--log-level", "loud"},     {"--region", "Germany"},   {"--matches", "2"},
      {"--raw"},                   {"data", "drop"},          {"--headless", "--screenshot", "x.png"},
      {"--headless", "--frames", "5", "--matches", "2"},
      {"--stages", "1-2"},         {"balance", "--matches", "2"},                 {"balance", "--out", "d"},
      {"balance", "--matches", "1", "--out", "d", "--stages", "3-1"},
      {"balance", "--matches", "1", "--out", "d", "--upgrades", "1,2"},
      {"balance", "--matches", "1", "--out", "d", "--jobs", "0"},
      {"--headless", "--replay", "r", "--seed", "2"}, {"data", "show", "--record", "r"},
      {"--headless", "--autoplay"},  {"data", "show", "--autoplay"},
      {"--audio-out"},             {"--audio-out", ""},       {"data", "show", "--audio-out", "x.wav"},
      {"--analytics", "none"},     {"--consent-answer", "maybe"}, {"--tracking-url", "ftp://x"},
      {"--window-size", "960"},    {"--window-size", "10x10"},  {"--window-size", "960x540x2"},
      {"--world-scale", "0.2"},    {"--world-scale", "1.5"},    {"--world-scale", "half"},
  };
  for (const auto& args : bad) {
    auto r = Parse(args);
    EXPECT_FALSE(r.ok()) << args[0];
    // Scripts and logs can then rely on one error being one line; the usage text is printed by the
    // program and is not part of the error.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
  }
}

ProgramOutcome RunBinary(const std::string& args) { return RunChompcity(args, true); }

// A bad option and an unknown scene both end with 2, while --help is a success and ends with 0.
TEST(ChompcityBinary, HelpBadFlagAndHeadlessFrames) {
  TempDir data;
  ProgramOutcome help = RunBinary("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  ProgramOutcome bad = RunBinary("--no-such-flag");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("unknown option '--no-such-flag'"), std::string::npos);
  EXPECT_NE(bad.output.find("Usage:"), std::string::npos);
  ProgramOutcome run = RunBinary("--headless --frames 300 --log-level warning --data-dir " + data.path());
  EXPECT_EQ(run.status, 0) << run.output;
  // Both clocks are pinned: 300 frames at 30 a second are 10 seconds of game time, and 500 fixed
  // steps in that time are 0.02 seconds each. Changing either rate changes this line.
  EXPECT_NE(run.output.find("frames=300 fixedSteps=500 gameTime=10.00"), std::string::npos) << run.output;
  ProgramOutcome scene = RunBinary("--headless --frames 3 --scene Nowhere --data-dir " + data.path());
  EXPECT_EQ(scene.status, 2);
}

}  // namespace
