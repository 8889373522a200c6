#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

// The start-up services through the real program: consent by region, the
// analytics stand-ins, the stored answer, and remote values from a server.
namespace {

std::string RunGame(const std::string& args, int* status) {
  std::string command = std::string(CHOMPCITY_BINARY) + " " + args + " 2>/dev/null";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  int raw = pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

nlohmann::json Shown(const TempDir& data) {
  int status = 0;
  return nlohmann::json::parse(RunGame("data show --data-dir " + data.path(), &status), nullptr, false);
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ServicesEndToEnd, GermanyIsAskedOnceAndAnalyticsWaitForTheAnswer) {
  TempDir data;
  int status = 0;
  RunGame("--headless --frames 90 --region DE --data-dir " + data.path(), &status);
  ASSERT_EQ(status, 0);
  EXPECT_FALSE(std::ifstream(data / "analytics/firebase.jsonl").good()) << "no analytics line before the answer";
  EXPECT_EQ(Shown(data)["prefs"]["consent"]["ConsentToTallow"], 0);

  RunGame("--headless --matches 1 --seed 3 --region DE --data-dir " + data.path(), &status);
  ASSERT_EQ(status, 0);
  const auto shown = Shown(data);
  EXPECT_EQ(shown["prefs"]["consent"]["IsSensitiveRegionForTallow"], 1);
  EXPECT_EQ(shown["prefs"]["consent"]["ConsentToTallow"], 1) << "the scripted player accepted";
  EXPECT_FALSE(shown["prefs"].contains("RateData")) << "one clear is too soon to ask for a rating";
  EXPECT_NE(Read(data / "analytics/firebase.jsonl").find("GameStatistics"), std::string::npos);
  EXPECT_NE(Read(data / "analytics/tenjin.jsonl").find("opt_in"), std::string::npos);

  RunGame("--headless --frames 30 --region DE --data-dir " + data.path(), &status);
  EXPECT_EQ(Count(Read(data / "logs/chompcity.log"), "Asking for consent."), 2) << "the third start does not ask";
}

TEST(ServicesEndToEnd, TheUnitedStatesAreNotAskedAndStartWithConsent) {
  TempDir data;
  int status = 0;
  RunGame("--headless --frames 30 --region US --data-dir " + data.path(), &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(Count(Read(data / "logs/chompcity.log"), "Asking for consent."), 0);
  EXPECT_EQ(Shown(data)["prefs"]["consent"]["IsSensitiveRegionForTallow"], -1);
  EXPECT_NE(Read(data / "analytics/tenjin.jsonl").find("opt_in"), std::string::npos);
}

TEST(ServicesEndToEnd, ARemoteServerGivesTheValuesKeptForTheNextStart) {
  LocalHttpServer server;
  server.Serve("/config.json", R"({"title_hint": "EAT THE WHOLE CITY", "reengagement": "not a set"})");
  TempDir data;
  int status = 0;
  RunGame("--headless --frames 60 --region US --remote-config " + server.Url("/config.json") + " --data-dir " + data.path(),
      &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(Shown(data)["services"]["remoteConfig"]["title_hint"], "EAT THE WHOLE CITY");
  EXPECT_NE(Read(data / "logs/chompcity.log").find("valid reengagement notifications"), std::string::npos)
      << "a remote value that is no set falls back to the default";
  RunGame("--headless --frames 10 --remote-config ftp://x --data-dir " + data.path(), &status);
  EXPECT_EQ(status, 2);
}

}  // namespace
