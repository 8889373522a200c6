#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

std::vector<nlohmann::json> RunMatches(const std::string& args, int* status) {
  std::string command = std::string(CHOMPCITY_BINARY) + " --headless --report json " + args + " 2>/dev/null";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  std::vector<nlohmann::json> lines;
  if (!pipe) return lines;
  std::array<char, 8192> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  const int raw = pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// The balance before a match is the last line's; a rewarded match pays three times.
void ExpectPayOuts(const std::vector<nlohmann::json>& lines) {
  int64_t before = 0;
  for (const auto& l : lines) {
    const int64_t earned = l["earnedCoin"];
    EXPECT_EQ(l["coinBalance"].get<int64_t>() - before, l["rewarded"].get<bool>() ? 3 * earned : earned) << l.dump();
    before = l["coinBalance"];
  }
}

TEST(AdsEndToEnd, TheRewardTriplesTheCoinsAndInterstitialsComeBetweenMatches) {
  TempDir data;
  int status = 0;
  const auto lines = RunMatches("--matches 4 --seed 9 --data-dir " + data.path(), &status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 4u);
  int rewarded = 0, interstitials = 0;
  for (const auto& l : lines) {
    rewarded += l["rewarded"].get<bool>();
    interstitials += l["interstitials"].get<int>();
    // Right after a paid video the default condition holds the interstitial back.
    if (l["rewarded"].get<bool>()) {
      EXPECT_EQ(l["interstitials"], 0) << l.dump();
    }
  }
  EXPECT_GT(rewarded, 0);
  EXPECT_LT(rewarded, 4) << "the scripted player flips a coin for the offer";
  EXPECT_GT(interstitials, 0);
  ExpectPayOuts(lines);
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
