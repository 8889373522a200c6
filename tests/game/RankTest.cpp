/*
 * Checks how experience becomes a rank, and how a match's new experience is stored, counted up on
 * the gauge and celebrated on the end panel. The first test covers the static table alone; the
 * others load the main scene over a stored total. Earning stores the new total at once while the
 * gauge follows over later frames, so the tests read the two separately. The manager keeps its
 * ranks in static fields that outlive a scene, which is why the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <climits>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "framework/user/UserDataManager.h"
#include "game/progression/RankManager.h"
#include "game/progression/RankUpDialog.h"
#include "game/progression/SoundManager.h"
#include "platform/StoredSettings.h"
#include "support/MatchFixture.h"

namespace {

TEST(RankTable, ExperienceToRankAndName) {
  struct Case {
    int exp;
    int rank;
    const char* name;
  };
  // The cases sit on both sides of the thresholds: 99 is still rank 0 and 100 is rank 1, 249 is
  // rank 1 and 250 is rank 2. A negative total falls to the lowest rank, and totals past the last
  // threshold stay at rank 35.
  const Case cases[] = {{-5, 0, "Bronze I"},   {0, 0, "Bronze I"},       {99, 0, "Bronze I"},
                        {100, 1, "Bronze II"}, {249, 1, "Bronze II"},    {250, 2, "Bronze III"},
                        {1000, 5, "Silver I"}, {24500, 26, "Master II"}, {55749, 34, "Legend V"},
                        {55750, 35, "Mythic"}, {900000, 35, "Mythic"}};
  for (const Case& c : cases) {
    EXPECT_EQ(RankManager::GetRankIndex(c.exp), c.rank) << c.exp;
    EXPECT_EQ(RankManager::GetRankString(c.rank), c.name) << c.exp;
  }
  // Entry i is the total needed for rank i + 1, so entry 25, 24500, is where rank 26 begins. It
  // lies 2000 above entry 24.
  EXPECT_EQ(RankManager::totalRequireExp.front(), 100);
  EXPECT_EQ(RankManager::totalRequireExp[24], 22500);
  EXPECT_EQ(RankManager::totalRequireExp[25], 24500) << "the 26th step is the smaller one";
  EXPECT_EQ(RankManager::totalRequireExp.back(), 55750);
  EXPECT_EQ(RankManager::ArabicToRoman(4), "IV");
  // A number without a numeral here comes back as plain digits.
  EXPECT_EQ(RankManager::ArabicToRoman(6), "6");
  EXPECT_EQ(RankManager::GetRankSubNumber(35), 1);
}

class RankTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    // The static ranks would otherwise carry over from an earlier test, and a higher rank in this
    // one could pass for a rank-up.
    RankManager::prevRank = RankManager::currentRank = -1;
  }
  void TearDown() override {
    RankManager::prevRank = RankManager::currentRank = -1;
    MatchTest::TearDown();
  }
  RankManager& ranks() { return *RankManager::Instance(); }
  std::string Label() { return ranks().gauge->label->text(); }
  // Gives null when no strip exists, which the tests use to assert that nothing is celebrated.
  RankUpDialog* Dialog() {
    engine::GameObject* go = engine::GameObject::Find("RankUpStrip");
    return go ? go->GetComponent<RankUpDialog>() : nullptr;
  }
  void Reload() {
    LoadMain();
    Step(2);
  }
};

TEST_F(RankTest, TheGaugeShowsProgressWithinTheRank) {
  struct Case {
    int exp;
    std::string label;
    float ratio;
  };
  // The label counts from the start of the current rank: a total of 175 is 75 past 100, out of the
  // 150 up to 250, so half full. Past the last threshold there is no next rank, so 55870 shows the
  // bare surplus of 120 and a full gauge.
  const Case cases[] = {
      {0, "0 / 100", 0.0f}, {100, "0 / 150", 0.0f}, {175, "75 / 150", 0.5f}, {55870, "120", 1.0f}};
  for (const Case& c : cases) {
    platform::StoredSettings::SetTotalExp(c.exp);
    Reload();
    EXPECT_EQ(Label(), c.label) << c.exp;
    EXPECT_FLOAT_EQ(ranks().gauge->GetRatio(), c.ratio) << c.exp;
    EXPECT_EQ(ranks().icon->sprite,
              ranks().rankSprites[static_cast<size_t>(RankManager::GetRankIndex(c.exp))]);
  }
  EXPECT_EQ(ranks().rankNameText->text(), "Mythic");
}

TEST_F(RankTest, AMatchCountsUpThroughTwoRanksAndItsEndPanelCelebrates) {
  platform::StoredSettings::SetTotalExp(90);
  Reload();
  EXPECT_EQ(Dialog(), nullptr) << "a scene starts without a rank-up";
  ranks().EarnExp(170);
  EXPECT_EQ(platform::StoredSettings::TotalExp(), 260) << "stored at once";
  EXPECT_EQ(Orvane::UserDataManager::Instance().AllExtensionValues().at("ReachRank").Best, 2);
  // The new rank shows on the end panel at once, with nothing to tap.
  RankUpDialog* strip = Dialog();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->okButton, nullptr);
  EXPECT_EQ(strip->rankText->text(), "Bronze I");
  // Twelve frames are 0.4 s, inside the wait. After 42 frames the count is under way, and after 72
  // it has finished.
  Step(12);
  EXPECT_EQ(ranks().TotalExp(), 90) << "the gauge waits half a second";
  EXPECT_EQ(Label(), "90 / 100");
  Step(30);
  EXPECT_GT(ranks().TotalExp(), 90);
  EXPECT_LT(ranks().TotalExp(), 260);
  Step(30);
  EXPECT_EQ(ranks().TotalExp(), 260);
  // 260 is 10 past the threshold of 250, and the next rank is 200 further on, at 450.
  EXPECT_EQ(Label(), "10 / 200");
  EXPECT_EQ(ranks().rankNameText->text(), "Bronze III");
  EXPECT_EQ(strip->rankText->text(), "Bronze III");
  EXPECT_EQ(strip->rankImage->sprite, ranks().rankSprites[2]);
  EXPECT_GT(strip->canvasGroup->alpha, 0.99f);

  Reload();
  EXPECT_EQ(Dialog(), nullptr) << "the title that follows shows no dialog";
  // 265 stays below 450, so the rank does not change.
  ranks().EarnExp(5);
  EXPECT_EQ(Dialog(), nullptr) << "no new rank, no strip";
}

TEST_F(RankTest, ALossHoldsItsNewRankUntilTheEndPanelShows) {
  platform::StoredSettings::SetTotalExp(90);
  Reload();
  StartMatch();
  // The eat count is paid as experience, so 90 + 20 = 110 crosses 100 and this loss brings a new
  // rank.
  player().AddScore(20);
  engine::AudioMixer& mixer = *engine::AudioMixer::Current();
  game().GameOver("Meteor");
  RankUpDialog* strip = Dialog();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(mixer.playCount("FailSting"), 1);
  EXPECT_FALSE(SoundManager::Find()->Crowd->isPlaying()) << "the crowd falls silent at a death";
  Step(30);
  EXPECT_FALSE(game().ResultsShown()) << "GAME OVER alone first";
  EXPECT_LT(strip->canvasGroup->alpha, 0.01f);
  EXPECT_EQ(mixer.playCount("RankUp"), 0) << "no cheer over GAME OVER";
  // The loop is bounded, so a panel that fails to show ends in the assertion below instead of an
  // endless wait.
  for (int i = 0; i < 30 && !game().ResultsShown(); ++i) Step();
  ASSERT_TRUE(game().ResultsShown());
  Step(60);
  EXPECT_GT(strip->canvasGroup->alpha, 0.99f) << "the new rank shows with the end panel";
  EXPECT_EQ(mixer.playCount("RankUp"), 1);
}

TEST_F(RankTest, BothEndingsPayTheEatCountAsExperience) {
  Reload();
  StartMatch();
  player().AddScore(42);
  game().GameOver("Meteor");
  EXPECT_EQ(platform::StoredSettings::TotalExp(), 42);
  // The second match starts from the stored 42, and 42 + 30 = 72 shows that a clear adds to the
  // total a loss left behind.
  Reload();
  StartMatch();
  player().AddScore(30);
  game().GameClear();
  EXPECT_EQ(platform::StoredSettings::TotalExp(), 72);
}

// Experience near the top of the int range is held there: the sum never
// wraps to a negative total that the next start would read as 0.
TEST_F(RankTest, ExperienceNearTheTopStaysAtTheTop) {
  platform::StoredSettings::SetTotalExp(INT_MAX - 5);
  Reload();
  // Five below the limit, a plain addition of 100 would overflow the int, which is undefined
  // behaviour in C++, so the sum has to be capped before or instead of adding.
  ranks().EarnExp(100);
  EXPECT_EQ(platform::StoredSettings::TotalExp(), INT_MAX);
  Step(90);
  EXPECT_EQ(ranks().TotalExp(), INT_MAX);
  Reload();
  EXPECT_EQ(ranks().TotalExp(), INT_MAX) << "nothing lost at the next start";
}

}  // namespace
