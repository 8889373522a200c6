/*
 * Checks how stage results are counted, stored and reported. The tests call the default manager
 * with a stage number and then read the stage's record, the files behind it or the analytics lines
 * in the log. StorageTest gives each one an empty data directory, so counts begin at zero.
 */
#include "StorageFixture.h"

namespace {
using Orvane::StageScoreManager;

class StageScoreManagerTest : public StorageTest {
 protected:
  StageScoreManager& Stages() { return StageScoreManager::Default(); }
};

TEST_F(StageScoreManagerTest, NewPlayerStartsStageOne) {
  EXPECT_EQ(Stages().MaxClearStageID(), 0);
  Stages().StartStage(1);
  const auto record = Stages().GetRecord(1);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->playCount, 1);
  EXPECT_EQ(record->clearCount, 0);
  EXPECT_TRUE(record->isStartStageCalled);
  EXPECT_EQ(Stages().LastPlayStageID(), 1);
  EXPECT_NE(ReadFile(StorageFile("Normal.Normal.Til0")), "<missing>");
  EXPECT_NE(ReadFile(StorageFile("Normal.MetaData")), "<missing>");
}

TEST_F(StageScoreManagerTest, EndingsCountAPlayOnceWhetherStartedOrNot) {
  Stages().StartStage(1);
  Stages().Fail(1);
  // The start has counted this play already, and the flag tells the ending so. Fail clears the
  // flag, so the second Fail, with no start before it, counts a play of its own and makes two.
  EXPECT_EQ(Stages().GetRecord(1)->playCount, 1);
  EXPECT_FALSE(Stages().GetRecord(1)->isStartStageCalled);
  Stages().Fail(1);
  EXPECT_EQ(Stages().GetRecord(1)->playCount, 2);
  EXPECT_EQ(Orvane::UserDataManager::Instance().GetTotalGames(), 2);
}

TEST_F(StageScoreManagerTest, FirstClearThenBetterAndWorseScores) {
  Stages().Fail(3);
  Stages().Fail(3);
  LogCapture log;
  EXPECT_FALSE(Stages().Success(3, 57, 0));
  EXPECT_EQ(log.lines.at(0), "AnalyticsEvent:stage_first_end, level_name=Normal:000003, failure_count=2");
  EXPECT_EQ(log.lines.at(1), "AnalyticsEvent:stage_end, level_name=Normal:000003, success=True");
  EXPECT_EQ(log.lines.at(2), "AnalyticsEvent:post_score, level_name=Normal:000003, score=57, continue_count=0");
  auto record = *Stages().GetRecord(3);
  EXPECT_EQ(record.playCount, 3);
  EXPECT_EQ(record.clearCount, 1);
  EXPECT_EQ(record.bestScore, 57);
  EXPECT_TRUE(Stages().Success(3, 80, 0));
  EXPECT_FALSE(Stages().Success(3, 40, 0));
  record = *Stages().GetRecord(3);
  EXPECT_EQ(record.bestScore, 80);
  EXPECT_EQ(record.lastScore, 40);
  // Only clears enter the average: (57 + 80 + 40) / 3 = 59, without the two failures.
  EXPECT_DOUBLE_EQ(record.AverageScore(), 59.0);
}

TEST_F(StageScoreManagerTest, ClearingALowerStageKeepsTheHighest) {
  Stages().SetMaxClearStageID(5);
  Stages().Success(2, 1, 0);
  EXPECT_EQ(Stages().LastClearStageID(), 2);
  EXPECT_EQ(Stages().MaxClearStageID(), 5);
  Stages().Success(6, 1, 0);
  EXPECT_EQ(Stages().MaxClearStageID(), 6);
}

TEST_F(StageScoreManagerTest, HundredStagesShareAStore) {
  // A key names the hundred its stage falls in, so 99 still goes to Til0 and 100 opens Til100.
  EXPECT_EQ(Stages().ToKVSKey(99), "Normal.Til0");
  EXPECT_EQ(Stages().ToKVSKey(100), "Normal.Til100");
  EXPECT_EQ(&Stages().GetStore(100), &Orvane::KeyValueStore::Get("Normal.Normal.Til100"));
  EXPECT_EQ(Stages().GetStageName(1), "Normal:000001");
}

TEST_F(StageScoreManagerTest, TheTenthGameSendsPlayTenTimesOnce) {
  LogCapture log;
  // Fail returns void, so Success is cast to match it in the conditional. The tenth game is i = 9,
  // and two more follow to show that the event is not repeated.
  for (int i = 0; i < 12; ++i) (i % 2 ? Stages().Fail(1) : (void)Stages().Success(1, i, 0));
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "AnalyticsEvent:play_10_times"), 1);
}

TEST_F(StageScoreManagerTest, RecordsSurviveAProcessRestart) {
  Stages().Success(4, 12, 1);
  // Drops the objects in memory only; what is read next has to come from the files.
  ResetSingletons();
  EXPECT_EQ(Stages().MaxClearStageID(), 4);
  EXPECT_EQ(Stages().GetRecord(4)->totalContinueCount, 1);
}

}  // namespace
