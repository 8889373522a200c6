/*
 * Checks the three upgrade tracks, power, speed and growth, from their stored levels to prices,
 * labels, purchases and the running speed they give. Tests that need a certain level write it to
 * the stored settings before loading the scene, where LevelManager picks it up. Purchases go
 * through a tapped button or a direct call and are checked in the coin balance, the level and the
 * labels. The tests also follow the video offer that can replace a coin price, using a scripted
 * video source. Waits are counted in steps, 30 to the second.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputModule.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/user/VirtualCoin.h"
#include "game/progression/LevelManager.h"
#include "game/progression/RewardedVideo.h"
#include "platform/StoredSettings.h"
#include "support/MatchFixture.h"

namespace {

using Track = LevelManager::Track;

class UpgradeTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    // A fresh debug instance for each test, so that events sent by one test do not end up in
    // another's.
    Orvane::Analytics::AnalyticsManager::SetInstanceForTests(
        Orvane::Analytics::AnalyticsManager::CreateForDebug());
  }
  void TearDown() override {
    // The video source and the analytics instance are static and outlive the fixture. Left in
    // place, they would let a later test see a video ready that it never asked for.
    RewardedVideo::SetSource({});
    Orvane::Analytics::AnalyticsManager::SetInstanceForTests(nullptr);
    MatchTest::TearDown();
  }
  void LoadTitle() {
    LoadMain();
    // Gives the scene two frames to fill in its labels and buttons before a test reads them.
    Step(2);
  }
  LevelManager& levels() { return *LevelManager::Instance(); }
  void Tap(const char* button) {
    engine::InputModule::Current()->script().TapButton(button);
    // The scripted tap is handled by the frames that follow, not by the call itself. These four
    // steps also count towards any wait the tap starts.
    Step(4);
  }
  // Installs a video that is ready at once and ends as soon as it is shown. Since done runs inside
  // the call, a test can check the outcome right after asking for the level; earnsReward decides
  // whether it pays.
  void VideoReady(bool earnsReward) {
    RewardedVideo::SetSource(
        {[] { return true; }, [earnsReward](std::function<void(bool)> done) { done(earnsReward); }});
  }
};

TEST_F(UpgradeTest, AFreshInstallStartsAtLevelOneWithItsPrices) {
  LoadTitle();
  EXPECT_EQ(levels().PowerLevel(), 1);
  EXPECT_EQ(levels().SpeedLevel(), 1);
  EXPECT_EQ(levels().GrowthLevel(), 1);
  EXPECT_EQ(levels().rank(), 1);
  EXPECT_EQ(levels().powerGoldText->text(), "200");
  EXPECT_EQ(levels().speedGoldText->text(), "200");
  EXPECT_EQ(levels().growthGoldText->text(), "300");
  // The list holds pointers to the label members, hence the double dereference below.
  for (auto* rate : {&levels().powerRateText, &levels().speedRateText, &levels().growthRateText}) {
    EXPECT_EQ((*rate)->text(), "x1.00");
  }
  EXPECT_EQ(levels().havingCoinText->text(), "0");
  EXPECT_FALSE(levels().powerButton->interactable()) << "no coins, nothing to buy";
}

TEST_F(UpgradeTest, StoredLevelsReadWithinTheirTracks) {
  struct Case {
    const char* key;
    int stored;
    Track track;
    int reads;
  };
  // Speed stops at 16 and growth at 11, and nothing reads below 1; power comes back unchanged even
  // at 4000. The stored number may lie outside the track, and the limit is applied on reading.
  const Case cases[] = {{platform::StoredSettings::SpeedLevelKey, 20, Track::Speed, 16},
                        {platform::StoredSettings::SpeedLevelKey, 16, Track::Speed, 16},
                        {platform::StoredSettings::GrowthLevelKey, 12, Track::Growth, 11},
                        {platform::StoredSettings::GrowthLevelKey, 0, Track::Growth, 1},
                        {platform::StoredSettings::PowerLevelKey, -3, Track::Power, 1},
                        {platform::StoredSettings::PowerLevelKey, 4000, Track::Power, 4000}};
  for (const Case& c : cases) {
    platform::StoredSettings::SetLevel(c.key, c.stored);
    // StoredLevel is static and reads the settings directly, so this test needs no scene.
    EXPECT_EQ(LevelManager::StoredLevel(c.track), c.reads) << c.key << "=" << c.stored;
  }
}

TEST_F(UpgradeTest, EffectLabelsFollowTheLevels) {
  platform::StoredSettings::SetLevel(platform::StoredSettings::PowerLevelKey, 5);
  platform::StoredSettings::SetLevel(platform::StoredSettings::SpeedLevelKey, 2);
  platform::StoredSettings::SetLevel(platform::StoredSettings::GrowthLevelKey, 2);
  LoadTitle();
  // A quarter more for each level above the first: 1 + 4 * 0.25 = 2.00 at level 5.
  EXPECT_EQ(levels().powerRateText->text(), "x2.00");
  EXPECT_EQ(levels().speedRateText->text(), "x1.13");
  EXPECT_EQ(levels().growthRateText->text(), "x1.17");
  // The price is the first price times the current level: 200 * 5 here and 300 * 2 for growth.
  EXPECT_EQ(levels().powerGoldText->text(), "1000");
  EXPECT_EQ(levels().growthGoldText->text(), "600");
  // Fits the sum of the levels less two: 5 + 2 + 2 - 2 = 7, and 1 when all three stand at 1.
  EXPECT_EQ(levels().rank(), 7);
}

TEST_F(UpgradeTest, ATrackAtItsTopShowsMaxAndTakesNoCoins) {
  platform::StoredSettings::SetLevel(platform::StoredSettings::SpeedLevelKey, 20);
  LoadTitle();
  // Far more than any price here, so only the end of the track can keep the speed button off.
  game().Coin->EarnVirtualCoin(10000);
  Step();
  EXPECT_EQ(levels().SpeedLevel(), 16);
  EXPECT_EQ(levels().speedGoldText->text(), "-");
  EXPECT_EQ(levels().speedRateText->text(), "MAX");
  EXPECT_FALSE(levels().speedButton->interactable());
  EXPECT_TRUE(levels().powerButton->interactable());
  // Called directly because the button is disabled; the method itself has to refuse the purchase.
  levels().LevelUpSpeed();
  EXPECT_EQ(game().Coin->Current(), 10000) << "nothing to buy, nothing charged";
  EXPECT_EQ(levels().SpeedLevel(), 16);
}

TEST_F(UpgradeTest, BuyingWithCoinsThenTheVideoOfferForTheNextLevel) {
  VideoReady(true);
  LoadTitle();
  // Enough for either power at 200 or growth at 300, but not for both.
  game().Coin->EarnVirtualCoin(350);
  Step();
  EXPECT_EQ(levels().havingCoinText->text(), "350") << "coins earned on the title show at once";
  EXPECT_TRUE(levels().powerButton->interactable());
  EXPECT_TRUE(levels().growthButton->interactable());
  // Starts after loading, so that the lines of the scene's start are not captured.
  LogCapture log;
  Tap("PowerButton");
  EXPECT_EQ(game().Coin->Current(), 150);
  EXPECT_EQ(levels().PowerLevel(), 2);
  EXPECT_EQ(platform::StoredSettings::Level(platform::StoredSettings::PowerLevelKey, 0), 2);
  EXPECT_EQ(levels().powerGoldText->text(), "400");
  EXPECT_EQ(levels().powerRateText->text(), "x1.25");
  EXPECT_FALSE(levels().speedButton->interactable()) << "150 coins do not cover 200";
  // The title's promotion of our other games logs its own lines meanwhile; only the upgrade's count here.
  std::erase_if(log.lines, [](const std::string& l) { return l.find("cross-promotion") != std::string::npos ||
                                                             l.find("ad_crosspromotion") != std::string::npos ||
                                                             l.rfind("Error While Sending", 0) == 0; });
  // The event carries the level the player had before buying, and the spent coins appear as a
  // negative quantity.
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "AnalyticsEvent:LevelUpPower, Level=1",
                           "AnalyticsEvent:virtualcoin_consume, virtualcoin_id=Coin, quantity=-200"}));
  // The spent coins are stored, not only held in memory.
  Orvane::UserDataManager::ResetInstanceForTests();
  EXPECT_EQ(Orvane::UserDataManager::Instance().GetVirtualCoin("Coin")->Current(), 150);

  // With the tap's four steps, at most 19 have passed since the purchase, or 0.63 seconds.
  Step(15);
  EXPECT_EQ(levels().powerGoldText->text(), "400") << "the offer waits three quarters of a second";
  // Now at least 25 steps have passed, or 0.83 seconds, which is beyond the wait of 0.75.
  Step(10);
  EXPECT_EQ(levels().powerGoldText->text(), "×1");
  EXPECT_EQ(levels().powerGoldBackgroundImage->color(), LevelManager::RewardButtonColor);
  EXPECT_EQ(levels().powerGoldImage->sprite, levels().playMovieImage);
  EXPECT_TRUE(levels().powerButton->interactable());
  // The offer belongs to the track just bought; the others keep their coin prices.
  EXPECT_EQ(levels().speedGoldImage->sprite, levels().coinImage);
  levels().LevelUpPower();
  EXPECT_EQ(levels().PowerLevel(), 3) << "the video paid for the level";
  EXPECT_EQ(game().Coin->Current(), 150);
  // Once the offer is used, the coin price is back: 200 * 3 = 600.
  EXPECT_EQ(levels().powerGoldText->text(), "600");
  EXPECT_EQ(levels().powerGoldBackgroundImage->color(), engine::Color::black());
}

TEST_F(UpgradeTest, OnlyOneOfferPerSceneAndAFailedVideoKeepsTheLevel) {
  // A video is ready, so the offer is made, but watching it earns nothing.
  VideoReady(false);
  LoadTitle();
  game().Coin->EarnVirtualCoin(500);
  levels().LevelUpGrowth();  // 300, leaves 200 < 600
  Step(30);
  ASSERT_TRUE(levels().nextUseGrowthReward);
  levels().LevelUpSpeed();  // 200, leaves 0: a second chance for an offer, but one was made
  Step(30);
  EXPECT_FALSE(levels().nextUseSpeedReward);
  // Takes up the offer. There are no coins left, so only the video could have paid for this level.
  levels().LevelUpGrowth();
  EXPECT_EQ(levels().GrowthLevel(), 2) << "a failed video buys nothing";
  // The offer is used up even though the video failed, and the button returns to a coin price the
  // player cannot pay.
  EXPECT_FALSE(levels().nextUseGrowthReward);
  EXPECT_EQ(levels().growthGoldText->text(), "600");
  EXPECT_FALSE(levels().growthButton->interactable());
}

TEST_F(UpgradeTest, WithoutAVideoReadyNoOfferIsMade) {
  LoadTitle();
  game().Coin->EarnVirtualCoin(350);
  // Leaves 150 coins against a next price of 400, the same shortfall that leads to an offer when a
  // video is ready.
  levels().LevelUpPower();
  // A second and a third, well past the offer's wait.
  Step(40);
  EXPECT_FALSE(levels().nextUsePowerReward);
  EXPECT_EQ(levels().powerGoldText->text(), "400");
}

TEST_F(UpgradeTest, CoinsEarnedDuringAMatchWaitForTheNextTitle) {
  LoadMain();
  StartMatch();
  game().Coin->EarnVirtualCoin(999);
  // Unlike on the title, where new coins show after one step, the label keeps its old number.
  Step();
  EXPECT_EQ(levels().havingCoinText->text(), "0");
}

TEST_F(UpgradeTest, ThePlayerRunsAtTheSpeedItsUpgradeGives) {
  platform::StoredSettings::SetLevel(platform::StoredSettings::SpeedLevelKey, 16);
  LoadMain();
  // At the top level this is 1.22 for the player, and 0.8 for the enemies on the next line.
  EXPECT_FLOAT_EQ(levels().PlayerSpeed(), 16 * 0.045f + 0.5f);
  EXPECT_FLOAT_EQ(levels().EnemySpeed(), 16 * 0.025f + 0.4f);
  engine::Vector3 start = player().transform().position();
  // Move is called before each step, so the input is held for the full 30 steps.
  for (int i = 0; i < 30; ++i) {
    player().Move({0, 0, 1}, true);
    Step();
  }
  // 1.22 * 0.2 * 60 is about 14.6 units, and the check allows a tenth either way.
  float expected = levels().PlayerSpeed() * 0.2f * 60.0f;  // one second at 60 fps steps
  EXPECT_NEAR((player().transform().position() - start).magnitude(), expected, expected * 0.1f);
}

}  // namespace
