#include <gtest/gtest.h>

#include <string>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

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
