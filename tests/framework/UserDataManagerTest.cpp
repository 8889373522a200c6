/*
 * Checks how the user record counts logins, games, scores, coins and named parameters, and what of
 * it lasts into the next launch. A test that depends on dates sets the fixture's clock before it
 * launches, and Launch drops the manager so that the next one is built from the store. The stored
 * text itself is read through EncryptedPrefs under "UserData", to pin down its format. Totals
 * belong to the stored record, while the current game count belongs to the session and outlives a
 * reset of the data.
 */
#include "StorageFixture.h"
#include "framework/storage/EncryptedPrefs.h"

namespace {
using Orvane::UserDataManager;
using platform::LocalDateTime;

class UserDataManagerTest : public StorageTest {
 protected:
  // Puts the clock at a local wall-clock time.
  void At(int year, unsigned month, unsigned day, int hour) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so May 2024 goes in as 124 and 4.
    tm.tm_year = year - 1900;
    tm.tm_mon = static_cast<int>(month) - 1;
    tm.tm_mday = static_cast<int>(day);
    tm.tm_hour = hour;
    // A negative value makes mktime work out daylight saving for that date. A fixed 0 could move
    // the hour, and near midnight the day, in some time zones.
    tm.tm_isdst = -1;
    clock.Set(std::chrono::system_clock::from_time_t(std::mktime(&tm)));
  }
  // A new launch: the record is read again from the store.
  UserDataManager& Launch() {
    UserDataManager::ResetInstanceForTests();
    return UserDataManager::Instance();
  }
};

TEST_F(UserDataManagerTest, LoginCountsCalendarDaysAndRuns) {
  At(2024, 5, 1, 10);
  UserDataManager& first = Launch();
  EXPECT_EQ(first.Data().FirstLoginDate(), LocalDateTime::Now());
  EXPECT_TRUE(first.Login());
  EXPECT_EQ(first.GetTotalLoginDays(), 1);
  EXPECT_EQ(first.GetContinuousLoginDays(), 1);
  At(2024, 5, 1, 23);
  EXPECT_FALSE(Launch().Login());
  // The second launch on the same day adds no login day, but the last date still moves on to
  // 23:00.
  EXPECT_EQ(UserDataManager::Instance().Data().lastLongDateString, "2024-05-01T23:00:00");
  // Just one hour after the last login, yet a new day: calendar dates are compared, not spans of
  // 24 hours.
  At(2024, 5, 2, 0);
  EXPECT_TRUE(Launch().Login());
  EXPECT_EQ(UserDataManager::Instance().GetContinuousLoginDays(), 2);
  // 3 and 4 May were missed, so the run starts again at 1 while the total still grows to 3.
  At(2024, 5, 5, 9);
  EXPECT_TRUE(Launch().Login());
  EXPECT_EQ(UserDataManager::Instance().GetTotalLoginDays(), 3);
  EXPECT_EQ(UserDataManager::Instance().GetContinuousLoginDays(), 1);
  At(2024, 4, 1, 9);  // clock set back
  EXPECT_FALSE(Launch().Login());
  EXPECT_EQ(UserDataManager::Instance().GetTotalLoginDays(), 3);
}

TEST_F(UserDataManagerTest, StoredRecordIsCompactJsonInDeclarationOrder) {
  At(2024, 5, 1, 10);
  Launch().Login();
  const auto text = Orvane::IOUtility::EncryptedPrefs::LoadEncryptedString("UserData", "");
  // The whole text is compared, so a moved member, an added space or a missing empty list fails
  // the test. The adjacent raw literals join into one string.
  EXPECT_EQ(text,
            R"({"TotalGames":0,"TotalLoginDays":1,"ContinuousLoginDays":1,"firstLongDateString":"2024-05-01T10:00:00",)"
            R"("lastLongDateString":"2024-05-01T10:00:00","BestScore":0,"TotalScore":0,"TotalContinues":0,)"
            R"("ExtensionValueKeys":[],"ExtensionValues":[],"VirtualCoins":[]})");
}

TEST_F(UserDataManagerTest, AnUnreadableStoredDateReadsAsTheMinimumWithAWarning) {
  Orvane::IOUtility::EncryptedPrefs::SaveEncryptedString(
      "UserData", R"({"TotalLoginDays":4,"ContinuousLoginDays":2,"lastLongDateString":"5/1/2024 10:00:00 AM"})");
  LogCapture warnings(engine::LogLevel::Warning);
  UserDataManager& manager = Launch();
  // With the last date read as the minimum, today is a new day that does not follow on: the total
  // goes from 4 to 5 and the run from 2 back to 1.
  EXPECT_TRUE(manager.Login());
  EXPECT_EQ(manager.GetTotalLoginDays(), 5);
  EXPECT_EQ(manager.GetContinuousLoginDays(), 1);
  EXPECT_FALSE(warnings.lines.empty());
}

TEST_F(UserDataManagerTest, SpendingNeedsTheWholeAmount) {
  UserDataManager& manager = Launch();
  auto coin = manager.GetVirtualCoin("Coin");
  // Asking twice must give the same object, or a listener added to one would miss changes made
  // through the other.
  EXPECT_EQ(manager.GetVirtualCoin("Coin"), coin);
  manager.EarnVirtualCoin(*coin, 99);
  std::vector<std::pair<int64_t, int64_t>> changes;
  // Added after the first 99 coins were earned, so that gain is not in the list compared below.
  coin->OnChanged.Add([&](int64_t from, int64_t to) { changes.emplace_back(from, to); });
  EXPECT_FALSE(manager.SpendVirtualCoin(*coin, 100));
  EXPECT_EQ(coin->Current(), 99);
  // Brings 99 to exactly 100, the smallest balance that can pay the price refused just above.
  coin->EarnVirtualCoin(1);
  EXPECT_TRUE(manager.SpendVirtualCoin(*coin, 100));
  EXPECT_EQ(coin->Current(), 0);
  EXPECT_EQ(coin->Accumulation(), 100);
  // Spending nothing is refused and earning a negative amount is ignored. Neither may notify, so
  // the list holds just the two real changes.
  EXPECT_FALSE(coin->SpendVirtualCoin(0));
  coin->EarnVirtualCoin(-5);
  EXPECT_EQ(changes, (std::vector<std::pair<int64_t, int64_t>>{{99, 100}, {100, 0}}));
  // Spending lowers the balance but not the sum ever earned, and that sum is still there after a
  // relaunch.
  EXPECT_EQ(Launch().GetVirtualCoin("Coin")->Accumulation(), 100);
}

TEST_F(UserDataManagerTest, RegisterParameterKeepsBestByDirection) {
  UserDataManager& manager = Launch();
  LogCapture log;
  EXPECT_TRUE(manager.RegisterParameter("Combo", 5));
  EXPECT_EQ(manager.GetBestValue("Combo"), 5);
  EXPECT_EQ(manager.GetTotalValue("Combo"), 5);
  // 3 does not beat 5, so the best stays, but the total still takes it in: 5 + 3 = 8.
  EXPECT_FALSE(manager.RegisterParameter("Combo", 3));
  EXPECT_EQ(manager.GetBestValue("Combo"), 5);
  EXPECT_EQ(manager.GetTotalValue("Combo"), 8);
  // The direction comes with the call and is not fixed by earlier ones: with Least, 2 beats the
  // stored 5.
  EXPECT_TRUE(manager.RegisterParameter("Combo", 2, Orvane::BestIs::Least));
  EXPECT_EQ(manager.GetBestValue("Combo"), 2);
  EXPECT_EQ(manager.GetBestValue("Nothing"), 0);
  // The event name holds the parameter's name in lower case, so "Combo" becomes "combo".
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "AnalyticsEvent:post_ext_combo_best, value=5"),
            log.lines.end());
}

TEST_F(UserDataManagerTest, ReservedRoomKeepsNamesWholeAndStoresNothingExtra) {
  UserDataManager& manager = Launch();
  manager.ReserveExtensionValues(2);
  const std::string longer(60, 'x');  // past the room kept for a name
  // Three names go into room for two, so the reserve is outgrown in count as well as in name
  // length.
  for (const std::string& name : {std::string("EatRainbowPeople"), std::string("A"), longer}) {
    EXPECT_TRUE(manager.RegisterParameter(name, 3));
  }
  EXPECT_EQ(manager.Data().ExtensionValueKeys, (std::vector<std::string>{"EatRainbowPeople", "A", longer}));
  EXPECT_EQ(manager.GetTotalValue("EatRainbowPeople"), 3);
  manager.SaveData();
  const auto text = Orvane::IOUtility::EncryptedPrefs::LoadEncryptedString("UserData", "");
  // The closing bracket must come straight after the third name, which shows that reserved but
  // unused room is not written out as empty names.
  EXPECT_NE(text.find(R"("ExtensionValueKeys":["EatRainbowPeople","A",")" + longer + "\"]"), std::string::npos) << text;
  EXPECT_EQ(Launch().GetTotalValue(longer), 3);
}

TEST_F(UserDataManagerTest, ScoresAndCountsAndTheirEvents) {
  UserDataManager& manager = Launch();
  // The upper end of a group belongs to it: 10 is still in 0~10 and 11 opens the next. Above 50
  // there is one open group.
  for (auto [score, group] : std::vector<std::pair<int, std::string>>{
           {0, "0~10"}, {10, "0~10"}, {11, "11~20"}, {15, "11~20"}, {50, "41~50"}, {51, "51~"}, {1000, "51~"}}) {
    EXPECT_EQ(manager.ScoreGroupName(score), group);
  }
  LogCapture log;
  // A negative continue count is taken as 0, so the two calls add up to 0 + 1 = 1 continue. Both
  // calls also count a game.
  EXPECT_TRUE(manager.RegisterScore(15, -2));
  EXPECT_FALSE(manager.RegisterScore(3, 1));
  EXPECT_EQ(manager.GetTotalGames(), 2);
  EXPECT_EQ(manager.GetTotalContinues(), 1);
  EXPECT_EQ(log.lines.at(0), "AnalyticsEvent:post_score, score=15, score_group=11~20, continue_count=0");
  EXPECT_EQ(log.lines.at(1), "AnalyticsEvent:post_best_score, score=15");
  // A negative step throws and leaves the count alone, since the zero step that follows still
  // returns 2.
  EXPECT_THROW(manager.IncrementGamePlayCount(-1), std::invalid_argument);
  EXPECT_EQ(manager.IncrementGamePlayCount(0), 2);
  EXPECT_EQ(manager.IncrementGamePlayCount(), 3);
  EXPECT_EQ(manager.GetCurrentGames(), 3);
}

TEST_F(UserDataManagerTest, AchievementSeamIsCalledOnLoginAndGames) {
  int logins = 0, games = 0;
  // The hooks are static and hold references to these locals, so they must be cleared before the
  // test returns.
  UserDataManager::SetAchievementChecks([&] { ++logins; }, [&] { ++games; });
  UserDataManager& manager = Launch();
  manager.Login();
  manager.IncrementGamePlayCount();
  manager.RegisterScore(1, 0);
  UserDataManager::SetAchievementChecks(nullptr, nullptr);
  EXPECT_EQ(logins, 1);
  // One from the direct increment and one from RegisterScore, which counts a game too.
  EXPECT_EQ(games, 2);
}

TEST_F(UserDataManagerTest, ResetForgetsTheStoredRecordButNotTheSession) {
  UserDataManager& manager = Launch();
  manager.IncrementGamePlayCount(2);
  manager.ResetData();
  EXPECT_EQ(manager.GetTotalGames(), 0);
  EXPECT_EQ(manager.GetCurrentGames(), 2);
  // The key must be gone altogether, so the reset may not save a zeroed record in its place.
  EXPECT_FALSE(Orvane::IOUtility::EncryptedPrefs::HasEncryptedKey("UserData"));
}

}  // namespace
