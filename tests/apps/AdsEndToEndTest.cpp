#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

std::vector<nlohmann::json> RunMatches(const std::string& args, int* status) {
  const ProgramOutcome run = RunChompcity("--headless --report json " + args);
  *status = run.status;
  std::vector<nlohmann::json> lines;
  std::istringstream in(run.output);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// A match pays its coins (three times over when rewarded) on top of the
// balance it started with. A line whose upgrades or worn skins changed spent
// coins before its match (on upgrades or an egg), so only the first line and
// lines without shopping can be checked.
int ExpectPayOuts(const std::vector<nlohmann::json>& lines) {
  int checked = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& l = lines[i];
    if (i > 0 && l["upgrades"] != lines[i - 1]["upgrades"]) continue;
    if (i > 0 && l["stat"]["UsingSkinName"] != lines[i - 1]["stat"]["UsingSkinName"]) continue;
    const int64_t before = i == 0 ? 0 : lines[i - 1]["coinBalance"].get<int64_t>();
    const int64_t earned = l["earnedCoin"];
    const int64_t paid = l["rewarded"].get<bool>() ? 3 * earned : earned;
    EXPECT_EQ(l["coinBalance"].get<int64_t>() - before, paid + l.value("achievementCoins", 0)) << l.dump();
    ++checked;
  }
  return checked;
}

// A new player meets no interstitial in the first three matches (the shipped
// show conditions); from the fourth on they come between matches.
TEST(AdsEndToEnd, TheRewardTriplesTheCoinsAndInterstitialsComeAfterTheThirdMatch) {
  TempDir data;
  int status = 0;
  const auto lines = RunMatches("--matches 7 --seed 26 --data-dir " + data.path(), &status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 7u);
  int rewarded = 0, interstitials = 0;
  for (const auto& l : lines) {
    rewarded += l["rewarded"].get<bool>();
    interstitials += l["interstitials"].get<int>();
    if (l["match"].get<int>() <= 3) {
      EXPECT_EQ(l["interstitials"], 0) << "a new player's first matches: " << l.dump();
    }
    // Right after a paid video the default condition holds the interstitial back.
    if (l["rewarded"].get<bool>()) {
      EXPECT_EQ(l["interstitials"], 0) << l.dump();
    }
  }
  EXPECT_GT(rewarded, 0);
  EXPECT_LT(rewarded, 7) << "the scripted player flips a coin for the offer";
  EXPECT_GT(interstitials, 0);
  EXPECT_GE(ExpectPayOuts(lines), 2);
}

TEST(AdsEndToEnd, WithNoFillTheOfferFailsAndTheMatchesGoOn) {
  TempDir data;
  int status = 0;
  const auto lines = RunMatches("--matches 2 --seed 9 --ad-fill-rate 0 --data-dir " + data.path(), &status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& l : lines) {
    EXPECT_FALSE(l["rewarded"].get<bool>());
    EXPECT_EQ(l["interstitials"], 0);
  }
  ExpectPayOuts(lines);
}

}  // namespace
