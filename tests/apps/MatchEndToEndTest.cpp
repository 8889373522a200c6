/*
 * Plays whole matches in the built program without a window and judges them by the JSON line each
 * match reports. RunGame starts the process and gives back its output and exit status; Reports
 * splits that output into one JSON value a line. Progress lives in the data folder, so tests that
 * need a fresh player use a new TempDir, and the achievements test runs twice on one folder to see
 * what was kept. Outcomes depend on the chosen seeds, so a change to game balance can call for
 * other seeds here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// Hands the status back through the pointer, so a caller can use the output in the same expression
// and check the status afterwards.
std::string RunGame(const std::string& args, int* status) {
  ProgramOutcome outcome = RunChompcity(args);
  *status = outcome.status;
  return outcome.output;
}

// Each report line as JSON.
std::vector<nlohmann::json> Reports(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    // A line that is not JSON makes parse throw and fails the test, so with --report json nothing
    // else may be printed to the output read here.
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  }
  return lines;
}

TEST(MatchEndToEnd, ASeededMatchClearsAndRepeatsItself) {
  // One folder for each run: coins, stage and achievements kept from the first would change the
  // second, and equal seeds would no longer give equal lines.
  TempDir a, b;
  int status = 0;
  std::string first = RunGame("--headless --matches 1 --seed 3 --report json --data-dir " + a.path(), &status);
  ASSERT_EQ(status, 0) << first;
  EXPECT_NE(first.find("\"result\":\"clear\""), std::string::npos) << first;
  EXPECT_NE(first.find("\"playTime\":60"), std::string::npos) << first;
  size_t bots = 0;
  // Counts the "name" keys in the raw text, moving one character past each find so that the same
  // key is not found again.
  for (size_t at = first.find("\"name\":"); at != std::string::npos; at = first.find("\"name\":", at + 1)) ++bots;
  EXPECT_EQ(bots, 14u);
  std::string second = RunGame("--headless --matches 1 --seed 3 --report json --data-dir " + b.path(), &status);
  EXPECT_EQ(first, second) << "the same seed gives the same match";
  TempDir c;
  std::string other = RunGame("--headless --matches 1 --seed 4 --report json --data-dir " + c.path(), &status);
  ASSERT_EQ(status, 0);
  // The line names its seed; the rest of it must differ too.
  nlohmann::json seed3 = Reports(first).at(0), seed4 = Reports(other).at(0);
  seed3.erase("seed");
  seed4.erase("seed");
  EXPECT_NE(seed3, seed4) << "another seed gives another match";
}

TEST(MatchEndToEnd, SeveralMatchesReloadBetweenThem) {
  TempDir data;
  int status = 0;
  std::string out = RunGame("--headless --matches 2 --seed 11 --report json --data-dir " + data.path(), &status);
  ASSERT_EQ(status, 0);
  EXPECT_NE(out.find("\"match\":1"), std::string::npos);
  EXPECT_NE(out.find("\"match\":2"), std::string::npos);
  // Relies on seed 11 clearing the first match; after a loss the second would not show the move to
  // stage 2.
  EXPECT_NE(out.find("\"stage\":2"), std::string::npos) << "a clear moves the player on: " << out;
}

}  // namespace

namespace {

TEST(MatchEndToEnd, TheScriptedPlayerEatsGrowsAndLosesToARival) {
  // Seed 42: a clear of stage 1, then a keener stage-2 bot catches the
  // player. A balance change may move the loss to another seed; pick one that
  // shows it again rather than searching many at run time.
  TempDir data;
  int status = 0;
  const std::vector<nlohmann::json> reports =
      Reports(RunGame("--headless --matches 2 --report json --seed 42 --data-dir " + data.path(), &status));
  ASSERT_EQ(status, 0);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_GT(reports[0]["eatCount"].get<int>(), 0);
  EXPECT_GT(reports[0]["level"].get<int>(), 1);
  bool lostToRival = false;
  // Gathers over both matches, so the loss may come in either one.
  for (const auto& r : reports) lostToRival |= r["deadReason"] == "OtherDinosaur";
  EXPECT_TRUE(lostToRival) << "a stronger bot should catch the player";
}

}  // namespace

namespace {

TEST(MatchEndToEnd, AchievementsPayOnceAndAnEggSkinIsWorn) {
  TempDir data;
  int status = 0;
  auto first = Reports(RunGame("--headless --matches 6 --seed 4 --report json --data-dir " + data.path(), &status));
  ASSERT_EQ(status, 0);
  ASSERT_EQ(first.size(), 6u);
  const auto& m1 = first[0];
  const auto ids = m1["achievements"].get<std::vector<std::string>>();
  EXPECT_NE(std::find(ids.begin(), ids.end(), "TotalGames_GTE_1"), ids.end()) << m1.dump();
  // A rewarded match pays its coins three times: 10 earned become 30, and with 50 from
  // achievements a new folder ends at 80.
  const int paid = m1["earnedCoin"].get<int>() * (m1["rewarded"].get<bool>() ? 3 : 1);
  EXPECT_GT(m1["achievementCoins"].get<int>(), 0);
  EXPECT_EQ(m1["coinBalance"].get<int>(), paid + m1["achievementCoins"].get<int>()) << "a new folder starts at 0";
  EXPECT_EQ(m1["stat"]["UsingSkinName"], "Body/Green+Head/Bare");
  // It saves from the fifth title on, so by the sixth match it has hatched and worn an egg.
  EXPECT_EQ(first[3]["stat"]["UsingSkinName"], "Body/Green+Head/Bare");
  EXPECT_NE(first[5]["stat"]["UsingSkinName"], "Body/Green+Head/Bare") << "the hatched skin is worn";

  // A new process on the same folder with the same seed: what the first run already paid has to be
  // remembered on disk, not just in memory.
  auto second = Reports(RunGame("--headless --matches 1 --seed 4 --report json --data-dir " + data.path(), &status));
  ASSERT_EQ(status, 0);
  std::set<std::string> seen;
  // One set spans both runs, so an id reported twice fails whether it repeats within a run or
  // after the restart.
  for (const auto* run : {&first, &second}) {
    for (const auto& report : *run) {
      for (const auto& id : report["achievements"]) EXPECT_TRUE(seen.insert(id.get<std::string>()).second) << id;
    }
  }
}

}  // namespace
