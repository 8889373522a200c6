#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/TempDir.h"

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

TEST(MatchEndToEnd, ASeededMatchClearsAndRepeatsItself) {
  TempDir a, b;
  int status = 0;
  std::string first = RunGame("--headless --matches 1 --seed 3 --report json --data-dir " + a.path(), &status);
  ASSERT_EQ(status, 0) << first;
  EXPECT_NE(first.find("\"result\":\"clear\""), std::string::npos) << first;
  EXPECT_NE(first.find("\"playTime\":60"), std::string::npos) << first;
  size_t bots = 0;
  for (size_t at = first.find("\"name\":"); at != std::string::npos; at = first.find("\"name\":", at + 1)) ++bots;
  EXPECT_EQ(bots, 14u);
  std::string second = RunGame("--headless --matches 1 --seed 3 --report json --data-dir " + b.path(), &status);
  EXPECT_EQ(first, second) << "the same seed gives the same match";
}

TEST(MatchEndToEnd, SeveralMatchesReloadBetweenThem) {
  TempDir data;
  int status = 0;
  std::string out = RunGame("--headless --matches 2 --seed 11 --report json --data-dir " + data.path(), &status);
  ASSERT_EQ(status, 0);
  EXPECT_NE(out.find("\"match\":1"), std::string::npos);
  EXPECT_NE(out.find("\"match\":2"), std::string::npos);
  EXPECT_NE(out.find("\"stage\":2"), std::string::npos) << "a clear moves the player on: " << out;
}

}  // namespace

namespace {

TEST(MatchEndToEnd, TheScriptedPlayerEatsGrowsAndSometimesLoses) {
  // Stage 2 bots are keener; somewhere among a few seeded sessions one of
  // them catches the player. Stop at the first session that shows it all.
  bool eaten = false, grown = false, lostToRival = false;
  for (int seed = 7; seed < 23 && !(eaten && grown && lostToRival); ++seed) {
    TempDir data;
    int status = 0;
    std::string out = RunGame("--headless --matches 2 --report json --seed " + std::to_string(seed) +
                                  " --data-dir " + data.path(),
                              &status);
    ASSERT_EQ(status, 0);
    eaten |= out.find("\"eatCount\":0,\"level\"") == std::string::npos;
    grown |= out.find("\"level\":1,\"earnedCoin\"") == std::string::npos;
    lostToRival |= out.find("\"deadReason\":\"OtherDinosaur\"") != std::string::npos;
  }
  EXPECT_TRUE(eaten);
  EXPECT_TRUE(grown);
  EXPECT_TRUE(lostToRival) << "a stronger bot should catch the player now and then";
}

}  // namespace

#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

std::vector<nlohmann::json> Reports(const std::string& out) {
  std::vector<nlohmann::json> reports;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] == '{') reports.push_back(nlohmann::json::parse(line));
  }
  return reports;
}

TEST(MatchEndToEnd, AchievementsPayOnceAndAnEggSkinIsWorn) {
  TempDir data;
  int status = 0;
  auto first = Reports(RunGame("--headless --matches 4 --seed 4 --report json --data-dir " + data.path(), &status));
  ASSERT_EQ(status, 0);
  ASSERT_EQ(first.size(), 4u);
  const auto& m1 = first[0];
  const auto ids = m1["achievements"].get<std::vector<std::string>>();
  EXPECT_NE(std::find(ids.begin(), ids.end(), "TotalGames_GTE_1"), ids.end()) << m1.dump();
  const int paid = m1["earnedCoin"].get<int>() * (m1["rewarded"].get<bool>() ? 3 : 1);
  EXPECT_GT(m1["achievementCoins"].get<int>(), 0);
  EXPECT_EQ(m1["coinBalance"].get<int>(), paid + m1["achievementCoins"].get<int>()) << "a new folder starts at 0";
  EXPECT_EQ(m1["stat"]["UsingSkinName"], "Body/Green+Head/Bare");
  EXPECT_NE(first[3]["stat"]["UsingSkinName"], "Body/Green+Head/Bare") << "the egg of the fourth title is worn";

  auto second = Reports(RunGame("--headless --matches 2 --seed 4 --report json --data-dir " + data.path(), &status));
  ASSERT_EQ(status, 0);
  std::set<std::string> seen;
  for (const auto* run : {&first, &second}) {
    for (const auto& report : *run) {
      for (const auto& id : report["achievements"]) EXPECT_TRUE(seen.insert(id.get<std::string>()).second) << id;
    }
  }
}

}  // namespace
