/*
 * Plants numbers at the limits of their types, or past them, in the enciphered user record, the
 * plain settings and the stage store, then reads them back through the code that owns them. A bad
 * value must come back clamped into its range, with a warning where one is checked for. For the
 * user and stage records a further gain is then applied, to show that a full counter stays full.
 * The bad data has to be stored before the read that is under test, and for the user record before
 * the manager is rebuilt.
 */
#include <climits>
#include <cstdint>

#include "StorageFixture.h"
#include "framework/storage/EncryptedPrefs.h"
#include "platform/StoredSettings.h"

// Records that decipher and parse but hold numbers no play could reach: at
// the top of their type, below zero, or not integers at all. Reading them
// must give sane numbers, and the arithmetic on them must not overflow.
namespace {
using Orvane::StageScoreManager;
using Orvane::UserDataManager;
using Prefs = Orvane::IOUtility::EncryptedPrefs;

class StoredRecordRangeTest : public StorageTest {
 protected:
  // Saves the JSON before dropping the old instance, so that the manager built next loads this
  // record and carries nothing over from the previous case.
  UserDataManager& Launch(const std::string& userJson) {
    Prefs::SaveEncryptedString(UserDataManager::UserDataKey, userJson);
    UserDataManager::ResetInstanceForTests();
    UserDataManager& users = UserDataManager::Instance();
    users.Init();
    return users;
  }
};

TEST_F(StoredRecordRangeTest, UserCountersAndCoinsReadSaneAndSaturate) {
  struct Case {
    const char* json;
    int totalGames;
    int64_t coins;
    const char* warned;  // the member the one warning names
  };
  // Values too big for their type read as its top, so 1e300 games give INT_MAX, while negative
  // ones of whatever size read as zero.
  const Case cases[] = {
      {R"({"TotalGames":2147483647,"VirtualCoins":[{"key":"Coin","accumulation":9223372036854775807,"current":9223372036854775807}]})",
       INT_MAX, INT64_MAX, nullptr},
      {R"({"TotalGames":-5,"VirtualCoins":[{"key":"Coin","accumulation":0,"current":-1000}]})", 0, 0, "TotalGames"},
      {R"({"TotalGames":1e300,"VirtualCoins":[{"key":"Coin","current":99999999999999999999}]})", INT_MAX, INT64_MAX,
       "TotalGames"},
      {R"({"TotalGames":-1e300,"VirtualCoins":[{"key":"Coin","current":-9.9e99}]})", 0, 0, "current"},
  };
  for (const Case& c : cases) {
    // A warning is given once per entry, so what was already warned about is cleared here.
    // Otherwise the second case naming TotalGames would log nothing.
    platform::StoredRange::ResetForTests();
    LogCapture warnings(engine::LogLevel::Warning);
    UserDataManager& users = Launch(c.json);
    EXPECT_EQ(users.GetTotalGames(), c.totalGames) << c.json;
    auto coin = users.GetVirtualCoin("Coin");
    EXPECT_EQ(coin->Current(), c.coins) << c.json;
    if (c.warned) {
      bool named = false;
      // One matching line is enough. The last case has both members out of range, and just
      // "current" has to be named.
      for (const auto& line : warnings.lines) named |= line.find(c.warned) != std::string::npos;
      EXPECT_TRUE(named) << c.json;
    } else {
      // The message is evaluated on failure alone, so front() is not reached while the list is
      // empty.
      EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
    }
    // The next game and the next pay-out stay at the top instead of wrapping.
    users.IncrementGamePlayCount(1);
    // At least, not equal: a count read as 0 goes up to 1, while one at INT_MAX has to stay there.
    EXPECT_GE(users.GetTotalGames(), c.totalGames);
    users.EarnVirtualCoin(*coin, 500);
    EXPECT_GE(coin->Current(), c.coins);
    EXPECT_GE(coin->Accumulation(), 0);
  }
}

TEST_F(StoredRecordRangeTest, AnOutOfRangeEntryWarnsOnceNotOnEveryRead) {
  prefs.SetInt(platform::StoredSettings::SpeedLevelKey, INT_MIN);
  LogCapture warnings(engine::LogLevel::Warning);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(platform::StoredSettings::Level(platform::StoredSettings::SpeedLevelKey, 1), 1);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("SpeedLevel"), std::string::npos);
  prefs.SetInt(platform::StoredSettings::PowerLevelKey, INT_MAX);
  EXPECT_EQ(platform::StoredSettings::Level(platform::StoredSettings::PowerLevelKey, 1), platform::StoredSettings::MaxLevel);
  prefs.SetInt(platform::StoredSettings::KillsKey, -7);
  EXPECT_EQ(platform::StoredSettings::Kills(), 0);
}

TEST_F(StoredRecordRangeTest, StageNumbersAndCountsStayInRange) {
  auto& meta = Orvane::KeyValueStore::Get("Normal.MetaData");
  meta.Set(StageScoreManager::MaxClearStageIDKey, INT_MAX);
  meta.Set(StageScoreManager::LastPlayStageIDKey, -5);
  StageScoreManager& stages = StageScoreManager::Default();
  EXPECT_EQ(stages.MaxClearStageID(), StageScoreManager::MaxStageId);
  EXPECT_EQ(stages.LastPlayStageID(), 0);

  Orvane::ScoreSet full;
  full.playCount = INT_MAX;
  full.clearCount = INT_MAX;
  full.totalScore = INT64_MAX;
  full.totalContinueCount = INT_MAX;
  // The full record goes in before the stage starts, so the start and the success both add to
  // counters already at their top.
  Orvane::KeyValueStore::Get("Normal.Normal.Til0").Set("7", full);
  stages.SetCoorperateWithUserDataManager(false);
  stages.StartStage(7);
  stages.Success(7, 1000, 3);
  const auto record = stages.GetRecord(7);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->playCount, INT_MAX);
  EXPECT_EQ(record->clearCount, INT_MAX);
  EXPECT_EQ(record->totalScore, INT64_MAX);
  EXPECT_EQ(record->totalContinueCount, INT_MAX);

  // Written as JSON text with just two members, both negative. The record must still load, with
  // both counts read as zero.
  Orvane::KeyValueStore::Get("Normal.Normal.Til0").Set("8", std::string(R"({"playCount":-3,"clearCount":-1})"));
  const auto negative = stages.GetRecord(8);
  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->playCount, 0);
  EXPECT_EQ(negative->clearCount, 0);
}

}  // namespace
