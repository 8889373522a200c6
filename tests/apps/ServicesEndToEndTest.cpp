/*
 * Starts the built game as a child process and judges it from outside: by exit status, by the log
 * and analytics files in its data folder, by the stored state it prints back and, where a test
 * starts a local HTTP server, by the requests that arrived there. Successive runs in a test share
 * one temporary data folder, so what one run stores is the starting state of the next and the
 * order of runs matters. The log carries on across those runs too, so counts taken from it cover
 * the runs so far unless the earlier text is cut off first.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

// The start-up services through the real program: consent by region, the
// analytics stand-ins, the stored answer, and remote values from a server.
namespace {

// Returns standard output alone, since the command sends standard error to /dev/null. If the pipe
// cannot be opened, the result is empty and *status keeps the value the caller gave it.
std::string RunGame(const std::string& args, int* status) {
  std::string command = std::string(CHOMPCITY_BINARY) + " " + args + " 2>/dev/null";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  // pclose waits for the child and returns a raw wait status, which has to be unpacked before it
  // can be compared with an exit code. A child ended by a signal has no exit code and is reported
  // as -1.
  int raw = pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

// A file that cannot be opened reads as an empty string, so a search for expected text fails on a
// missing file, while a count expected to be 0 passes on one.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Asks the program itself for the stored state, in a fresh process, so what the tests see has been
// written to disk by the earlier run. Exceptions are switched off: output that is not JSON gives a
// discarded value.
nlohmann::json Shown(const TempDir& data) {
  int status = 0;
  return nlohmann::json::parse(RunGame("data show --data-dir " + data.path(), &status), nullptr, false);
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  // The search resumes one character after the last hit, not after its end, so overlapping matches
  // would count separately: "aa" is found twice in "aaa".
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// True when the log counts one or more valid notifications (not "NO valid ...").
bool LogsSomeValidNotifications(const std::string& log) {
  const std::string what = " valid reengagement notifications";
  for (auto at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) {
    size_t start = at;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(log[start - 1]))) --start;
    // The digits just before the phrase are its count. For "12 valid ..." start stops at the 1 and
    // the line is accepted; "0 valid ..." fails on its leading zero, and "NO valid ..." has no
    // digits, so start equals at.
    if (start < at && log[start] != '0') return true;
  }
  return false;
}

// Three starts on one data folder: the first ends with the question unanswered, the second plays a
// match and accepts, the third finds the stored answer.
TEST(ServicesEndToEnd, GermanyIsAskedOnceAndAnalyticsWaitForTheAnswer) {
  LocalHttpServer server;
  server.Serve("/config.json", R"({"title_hint": "EAT THE WHOLE CITY"})");
  TempDir data;
  const std::string remote = " --remote-config " + server.Url("/config.json") + " --tracking-url " + server.Url("/t");
  int status = 0;
  RunGame("--headless --frames 90 --region DE --analytics all" + remote + " --data-dir " + data.path(), &status);
  ASSERT_EQ(status, 0);
  EXPECT_FALSE(std::filesystem::exists(data / "analytics")) << "no analytics line before the answer";
  EXPECT_EQ(server.requests(), 0) << "no request before the answer: remote values and promotion tracking wait";
  // 0 stands for no answer yet. The tests here see 1 after accepting and -1 after refusing.
  EXPECT_EQ(Shown(data)["prefs"]["consent"]["ConsentToTallow"], 0);

  RunGame("--headless --matches 1 --seed 3 --region DE --analytics all" + remote + " --data-dir " + data.path(), &status);
  ASSERT_EQ(status, 0);
  EXPECT_GT(server.requests(), 0) << "after the tap the held fetch and the impressions go out";
  const auto shown = Shown(data);
  EXPECT_EQ(shown["prefs"]["consent"]["IsSensitiveRegionForTallow"], 1);
  EXPECT_EQ(shown["prefs"]["consent"]["ConsentToTallow"], 1) << "the scripted player accepted";
  EXPECT_FALSE(shown["prefs"].contains("RateData")) << "one clear is too soon to ask for a rating";
  EXPECT_NE(Read(data / "analytics/engine.jsonl").find("GameStatistics"), std::string::npos);
  EXPECT_NE(Read(data / "analytics/tenjin.jsonl").find("opt_in"), std::string::npos);
  // The file holds one JSON object a line, so it is split and parsed line by line. Events of other
  // names are skipped, and the single match must have left exactly one GameStatistics event.
  std::istringstream engineLines(Read(data / "analytics/engine.jsonl"));
  int statistics = 0;
  for (std::string line; std::getline(engineLines, line);) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.value("name", "") != "GameStatistics") continue;
    ++statistics;
    EXPECT_TRUE(event["parameters"]["DeadReason"].is_null()) << "a clear has no reason of death: " << line;
  }
  EXPECT_EQ(statistics, 1);

  RunGame("--headless --frames 30 --region DE --data-dir " + data.path(), &status);
  // The log spans all three starts. The first asked and got no answer, so the second asked again:
  // two in total, and a third would mean the stored answer was ignored.
  EXPECT_EQ(Count(Read(data / "logs/chompcity.log"), "Asking for consent."), 2) << "the third start does not ask";
}

TEST(ServicesEndToEnd, TheUnitedStatesAreNotAskedAndStartWithConsent) {
  TempDir data;
  int status = 0;
  RunGame("--headless --frames 30 --region US --data-dir " + data.path(), &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(Count(Read(data / "logs/chompcity.log"), "Asking for consent."), 0);
  EXPECT_EQ(Shown(data)["prefs"]["consent"]["IsSensitiveRegionForTallow"], -1);
  EXPECT_FALSE(std::ifstream(data / "analytics/tenjin.jsonl").good()) << "a development build logs its analytics only";
  // The same folder and region again, now with every analytics service switched on: the opt_in
  // line appears without any question having been answered.
  RunGame("--headless --frames 30 --region US --analytics all --data-dir " + data.path(), &status);
  EXPECT_NE(Read(data / "analytics/tenjin.jsonl").find("opt_in"), std::string::npos);
}

TEST(ServicesEndToEnd, ARemoteServerGivesTheValuesKeptForTheNextStart) {
  LocalHttpServer server;
  // One usable value and one of the wrong kind in the same answer: the bad one must not cost the
  // run the good one.
  server.Serve("/config.json", R"({"title_hint": "EAT THE WHOLE CITY", "reengagement": "not a set"})");
  TempDir data;
  int status = 0;
  RunGame("--headless --frames 60 --region US --remote-config " + server.Url("/config.json") + " --data-dir " + data.path(),
      &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(Shown(data)["services"]["remoteConfig"]["title_hint"], "EAT THE WHOLE CITY");
  EXPECT_TRUE(LogsSomeValidNotifications(Read(data / "logs/chompcity.log")))
      << "a remote value that is no set falls back to the default";
  // An address whose scheme is not supported ends with exit status 2, unlike the 0 of a normal
  // run.
  RunGame("--headless --frames 10 --remote-config ftp://x --data-dir " + data.path(), &status);
  EXPECT_EQ(status, 2);
}

// A scripted run waits for a slow server's answer instead of racing it
// against its frames: headless, the remote time-out's 30 s of game time pass
// in well under the server's second and a half, which made the values a run
// started with depend on the machine's speed, and a replay differ from its
// recording.
TEST(ServicesEndToEnd, AScriptedRunWaitsForASlowRemoteAnswer) {
  LocalHttpServer server;
  server.Serve("/config.json", R"({"title_hint": "EAT THE WHOLE CITY"})");
  // The delay has to be set before the game starts, so that its fetch at start-up already meets
  // the slow server.
  server.SetDelay(std::chrono::milliseconds(1500));
  TempDir data;
  int status = 0;
  RunGame("--headless --frames 1200 --region US --remote-config " + server.Url("/config.json") +
              " --data-dir " + data.path(),
          &status);
  ASSERT_EQ(status, 0);
  const std::string log = Read(data / "logs/chompcity.log");
  EXPECT_EQ(Count(log, "did not answer within"), 0) << log;
  EXPECT_EQ(Shown(data)["services"]["remoteConfig"]["title_hint"], "EAT THE WHOLE CITY");
}

// A refusal holds for a whole match: no request reaches a server (remote values, promotion tracking)
// and no analytics line is written anywhere. Accepting later in SETTINGS > PRIVACY lets events flow
// from the tap on, and only then does a request reach the server.
TEST(ServicesEndToEnd, ARefusalSendsNothingAndAcceptingInThePrivacySettingsStartsEverything) {
  LocalHttpServer server;
  server.Serve("/config.json", R"({"title_hint": "EAT THE WHOLE CITY"})");
  server.Serve("/track/impression/dinoharbor/android", "ok");
  TempDir data, replays;
  // Begins with a space because it is appended straight after each run's own arguments. Both runs
  // that use it therefore get the same region, servers and data folder.
  const std::string services = " --headless --region DE --analytics all --remote-config " + server.Url("/config.json") +
                               " --tracking-url " + server.Url("/track") + " --data-dir " + data.path();
  int status = 0;
  RunGame("--matches 1 --seed 5 --consent-answer refuse --record " + replays / "refused.replay" + services, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(server.requests(), 0) << "no request before the answer nor after the refusal";
  EXPECT_FALSE(std::filesystem::exists(data / "analytics")) << "no stand-in service wrote anything";
  // Kept for its length as well as its text: the later run's part of the log is found by skipping
  // this many characters.
  const std::string refusedLog = Read(data / "logs/chompcity.log");
  EXPECT_EQ(Count(refusedLog, "AnalyticsEvent:"), 0) << "not even the log hears an event";
  EXPECT_NE(refusedLog.find("Match 1 finished"), std::string::npos);
  EXPECT_EQ(Shown(data)["prefs"]["consent"]["ConsentToTallow"], -1);
  RunGame("--headless --replay " + replays / "refused.replay", &status);
  EXPECT_EQ(status, 0) << "the recorded refusal plays back";
  EXPECT_EQ(server.requests(), 0) << "and asks nothing either";

  RunGame("--matches 2 --seed 6 --consent-answer refuse-then-accept" + services, &status);
  ASSERT_EQ(status, 0);
  // Without the cut, "Match 1 finished" from the refused run would be found first and the order
  // checks below would prove nothing about this run.
  const std::string log = Read(data / "logs/chompcity.log").substr(refusedLog.size());
  const auto accepted = log.find("Consent changed: accepted");
  ASSERT_NE(accepted, std::string::npos) << "the scripted player accepted in the privacy settings";
  // A missing "Match 1 finished" also fails here, because find then returns npos, which no
  // position exceeds.
  EXPECT_GT(accepted, log.find("Match 1 finished")) << "the first match of the run was played refused";
  // This check alone would pass if no event were logged at all, as npos is greater than any
  // position. The next one closes that gap by requiring an event after the tap.
  EXPECT_GT(log.find("AnalyticsEvent:"), accepted) << "no event before the tap";
  EXPECT_NE(log.find("AnalyticsEvent:GameStatistics", accepted), std::string::npos) << "events flow after it";
  // Three matches have been played live on this folder, two of them under the refusal, so a count
  // above 1 means a refused match was reported.
  EXPECT_EQ(Count(Read(data / "analytics/engine.jsonl"), "GameStatistics"), 1) << "only the accepted match";
  EXPECT_NE(Read(data / "analytics/tenjin.jsonl").find("opt_in"), std::string::npos);
  int configFetches = 0;
  // rfind with position 0 tests for a prefix, so a path with a query string after the name still
  // counts. The comparison adds 1 or 0.
  for (const std::string& path : server.paths()) configFetches += path.rfind("/config.json", 0) == 0;
  EXPECT_EQ(configFetches, 1) << "one fetch, after the tap: none ran at start-up under the stored refusal";
  EXPECT_EQ(Shown(data)["prefs"]["consent"]["ConsentToTallow"], 1);
}

}  // namespace
