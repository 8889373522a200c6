/*
 * Checks the table, the stars and the coin counter that the end panel shows when a match is
 * cleared or lost. The tests write eat counts straight into the dinosaurs, end the match, and read
 * the rows that the panel built from them. Scores must therefore be set before the ending call,
 * and the stars and the counter are read only after stepping frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/user/VirtualCoin.h"
#include "game/progression/GameClearResult.h"
#include "support/MatchFixture.h"

namespace {

class ResultsTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    LoadMain();
  }
  GameClearResult& results() { return *game().gameClearResult; }
  // The highlight is on the row's background, which is the Image on the parent of the name text.
  engine::Color RowColor(int row) {
    return results()
        .playerNames[static_cast<size_t>(row)]
        ->transform()
        .parent()
        ->gameObject()
        .GetComponent<engine::Image>()
        ->color();
  }
  // Counts the star objects that exist at this moment as direct children of the panel, so the
  // number rises and falls as they fly.
  int Stars() {
    int n = 0;
    for (int i = 0; i < results().transform().childCount(); ++i) {
      if (results().transform().GetChild(i)->gameObject().name() == "Star") ++n;
    }
    return n;
  }
  // Sets every eat count at once, bots in roster order.
  void Scores(int playerScore, const std::vector<int>& bots) {
    player().eatCount = playerScore;
    for (size_t i = 0; i < bots.size(); ++i) bot(static_cast<int>(i)).eatCount = bots[i];
  }
};

TEST_F(ResultsTest, ThePlayersRowIsHighlightedAndTiesKeepRosterOrder) {
  StartMatch();
  // In order this gives 80, then bots 2 and 3 tied at 60, then the player's 50 in fourth place,
  // then 40 and 10. The bot with 5 falls outside the six rows.
  Scores(50, {80, 10, 60, 60, 5, 40, 0, 0, 0, 0, 0, 0, 0, 0});
  game().GameClear();
  EXPECT_EQ(game().Stat.Rank, 4);
  EXPECT_EQ(results().PlayerPlace(), 4);
  const std::vector<std::string> names = {bot(0).PlayerName(),   bot(2).PlayerName(), bot(3).PlayerName(),
                                          player().PlayerName(), bot(5).PlayerName(), bot(1).PlayerName()};
  const std::vector<std::string> scores = {"80", "60", "60", "50", "40", "10"};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(results().playerNames[i]->text(), names[i]) << i;
    EXPECT_EQ(results().scores[i]->text(), scores[i]) << i;
  }
  EXPECT_EQ(RowColor(3), GameClearResult::PlayerRowColor);
  EXPECT_NE(RowColor(0), GameClearResult::PlayerRowColor);
  EXPECT_EQ(Stars(), 0) << "the first star leaves half a second later";
  Step(20);
  EXPECT_GT(Stars(), 0);
  Step(60);
  EXPECT_EQ(Stars(), 0) << "every star lands and goes";
}

TEST_F(ResultsTest, APlayerOutsideTheSixKeepsRankZeroButKnowsItsPlace) {
  StartMatch();
  // Eight bots with 9 stand ahead of the player's 1, which makes ninth place. That is beyond the
  // six rows, so the saved rank stays 0 while the place is still known.
  Scores(1, {9, 9, 9, 9, 9, 9, 9, 9, 0, 0, 0, 0, 0, 0});
  game().GameOver("OtherDinosaur");
  EXPECT_EQ(game().Stat.Rank, 0);
  EXPECT_EQ(results().PlayerPlace(), 9);
  for (int row = 0; row < 6; ++row) EXPECT_NE(RowColor(row), GameClearResult::PlayerRowColor);
  Step(60);
  EXPECT_EQ(Stars(), 0);
}

TEST_F(ResultsTest, TheCoinCounterHoldsTheOldBalanceThenCountsToTheNew) {
  game().Coin->EarnVirtualCoin(100);
  Step(2);
  EXPECT_EQ(results().currentGold->text(), "100") << "earned before play: no count-up";
  StartMatch();
  player().eatCount = 400;
  game().GameClear();  // pays 200, and the goals of a first game with it
  // The 100 earned earlier and the 200 for 400 eaten make 300, and the goals reached in this first
  // match come on top.
  const int balance = 300 + game().achievementCoins;
  Step(1);
  EXPECT_EQ(results().currentGold->text(), "100");
  // Fourteen frames, about 0.47 s, still show the old balance. After 29 the counter is on its way,
  // and after 49 it has arrived.
  Step(13);
  EXPECT_EQ(results().currentGold->text(), "100");
  Step(15);
  int mid = std::stoi(results().currentGold->text());
  EXPECT_GT(mid, 100);
  EXPECT_LT(mid, balance);
  Step(20);
  EXPECT_EQ(results().currentGold->text(), std::to_string(balance));
}

}  // namespace
