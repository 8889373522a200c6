/*
 * Follows the player's progress over several matches and checks it against what the program shows
 * of its saved data. The first test adds up the reports line by line and compares the running
 * totals with the experience and coins reported. The second reads a new folder, then writes odd
 * values into it through the platform's own settings code and reads it again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/DataDirectory.h"
#include "platform/PreferenceStore.h"
#include "platform/Preferences.h"
#include "platform/StoredSettings.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// Gives back the output and puts the exit status in the pointer, which must not be null.
std::string RunGame(const std::string& args, int* status) {
  ProgramOutcome outcome = RunChompcity(args);
  *status = outcome.status;
  return outcome.output;
}

// Coins come in, upgrades are bought with them, experience only grows and is
// the sum of what the player ate, and the place is always one of fifteen.
TEST(ProgressionEndToEnd, SeededMatchesEarnSpendAndClimb) {
  TempDir data;
  int status = 0;
  std::istringstream lines(
      RunGame("--headless --matches 4 --seed 21 --report json --data-dir " + data.path(), &status));
  ASSERT_EQ(status, 0);
  int sumEaten = 0, sumEarned = 0, reports = 0, lastExp = 0;
  int64_t lastBalance = 0;
  int firstLevels = 0, lastLevels = 0;
  for (std::string line; std::getline(lines, line); ++reports) {
    const auto j = nlohmann::json::parse(line);
    sumEaten += j["eatCount"].get<int>();
    // Counts what was paid, so a rewarded match adds three times its coins.
    sumEarned += j["earnedCoin"].get<int>() * (j["rewarded"].get<bool>() ? 3 : 1);
    EXPECT_GE(j["rank"].get<int>(), 1) << line;
    EXPECT_LE(j["rank"].get<int>(), 15) << line;
    EXPECT_GE(j["exp"].get<int>(), lastExp);
    // The folder starts new, so experience equals everything eaten so far: 30 and then 25 must
    // show as 55.
    EXPECT_EQ(j["exp"].get<int>(), sumEaten);
    lastExp = j["exp"].get<int>();
    const auto& u = j["upgrades"];
    const int levels = u["power"].get<int>() + u["speed"].get<int>() + u["growth"].get<int>();
    // The first report's levels are kept to compare with the last; three upgrades at level 1 add
    // up to 3.
    if (reports == 0) firstLevels = levels;
    lastLevels = levels;
    lastBalance = j["coinBalance"].get<int64_t>();
    EXPECT_FALSE(j["rankName"].get<std::string>().empty());
  }
  ASSERT_EQ(reports, 4);
  EXPECT_EQ(firstLevels, 3) << "a new folder starts at 1/1/1";
  EXPECT_GT(lastLevels, firstLevels) << "the scripted player buys upgrades";
  // Achievement coins are not in the sum. They could only raise the balance, so a balance below
  // the sum still proves spending.
  EXPECT_LT(lastBalance, sumEarned) << "coins were spent";

  const auto shown = nlohmann::json::parse(RunGame("data show --data-dir " + data.path(), &status));
  // A separate process reads the folder, so the experience must have been saved.
  EXPECT_EQ(shown["progression"]["exp"], lastExp);
}

TEST(ProgressionEndToEnd, DataShowOfANewFolderAndADamagedSpeedLevel) {
  TempDir data;
  int status = 0;
  // The ordered type keeps the keys as they were printed; the plain one would sort them and the
  // text comparison below would fail.
  auto fresh = nlohmann::ordered_json::parse(RunGame("data show --data-dir " + data.path(), &status));
  ASSERT_EQ(status, 0);
  EXPECT_EQ(fresh["progression"].dump(),
            R"({"upgrades":{"power":1,"speed":1,"growth":1},"exp":0,"rank":0,"rankName":"Bronze I"})");

  // The order matters: the folder is chosen before the preferences are opened, and they are closed
  // before the program reads them. The override belongs to the whole test process, so it is reset
  // for later tests.
  platform::DataDirectory::SetOverride(data.path());
  platform::Preferences::OpenDefault();
  platform::StoredSettings::SetLevel(platform::StoredSettings::SpeedLevelKey, 20);
  platform::StoredSettings::SetTotalExp(260);
  platform::Preferences::Close();
  platform::DataDirectory::SetOverride("");
  auto shown = nlohmann::json::parse(RunGame("data show --data-dir " + data.path(), &status));
  // The stored 20 is shown as 16 in the summary, while the raw value below stays 20.
  EXPECT_EQ(shown["progression"]["upgrades"]["speed"], 16);
  EXPECT_EQ(shown["progression"]["rankName"], "Bronze III");
  EXPECT_EQ(shown["prefs"]["SpeedLevel"], 20) << "shown as stored beside the summary";
}

}  // namespace
