#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "framework/user/VirtualCoin.h"
#include "game/city/CityManager.h"
#include "game/match/CountDown.h"
#include "game/match/GameTimer.h"
#include "game/autopilot/ScriptedPlayer.h"
#include "game/dinosaurs/Player.h"
#include "game/scene/RateDialogTemplate.h"
#include "framework/rate/RateDialog.h"
#include "framework/rate/RateManager.h"
#include "framework/stages/StageScoreManager.h"
#include "framework/user/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "platform/StoredSettings.h"
#include "support/MatchFixture.h"

namespace {

class MatchFlowTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    LoadMain();
  }
  std::string Clock() { return game().gameTimer->timeText->text(); }
};

TEST_F(MatchFlowTest, StartTapsInTheFirstFifteenFramesAreIgnored) {
  // The first tap comes after 5 frames, inside the ignored window, and the second after 25,
  // outside it.
  Step(5);
  game().GameStart();
  Step(20);
  EXPECT_FLOAT_EQ(game().titleCanvas->alpha, 1.0f) << "an early tap does nothing";
  game().GameStart();
  Step(10);
  EXPECT_LT(game().titleCanvas->alpha, 0.01f);
  // The wait is capped at 60 frames, about 2 s, so a countdown that never finishes fails the test
  // instead of hanging it.
  for (int i = 0; i < 60 && !game().IsStarted; ++i) Step();
  EXPECT_TRUE(game().IsStarted);
  EXPECT_EQ(game().countDown->countDownText->text(), "GO!");
}

TEST_F(MatchFlowTest, ClockShowsAMinuteForTheFirstSecondThenCountsDown) {
  StartMatch();
  EXPECT_EQ(Clock(), "01:00");
  Step(29);
  EXPECT_EQ(Clock(), "01:00");
  Step(2);
  EXPECT_EQ(Clock(), "00:59");
  Step(1, 2.5);  // a very long frame ticks once
  EXPECT_EQ(Clock(), "00:58");
  // A normal frame is far shorter than a second, yet the clock ticks again: the time left over
  // from the 2.5 s frame is kept and paid out one tick per frame.
  Step();
  EXPECT_EQ(Clock(), "00:57");
}

// Whichever ending comes first decides the match; the other one, arriving
// later (the closing countdown, a bite on the last frame), changes nothing.
struct EndingCase {
  const char* name;
  bool overFirst;
};

// GoogleTest finds this by the argument's type and prints the case name in failure messages
// instead of raw bytes.
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class EndingRuleTest : public MatchFlowTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingRuleTest, FirstEndingWinsAndPaysHalfTheEatCountOnce) {
  const bool overFirst = GetParam().overFirst;
  StartMatch();
  player().AddScore(7);
  const int stage = Game::CurrentLevel;
  int64_t before = game().Coin->Current();
  if (overFirst) {
    game().GameOver("OtherDinosaur");
    game().GameClear();
  } else {
    game().GameClear();
    game().GameOver("OtherDinosaur");
  }
  EXPECT_TRUE(game().IsFinished);
  EXPECT_EQ(game().IsCleared(), !overFirst);
  EXPECT_EQ(game().earnedCoin, 3);
  // The match's coins and the goals its game reached, in one payment.
  EXPECT_EQ(game().Coin->Current() - before, 3 + game().achievementCoins) << "paid once";
  EXPECT_EQ(Game::ContinuousFailed, overFirst ? 1 : 0);
  EXPECT_EQ(game().Stat.DeadReason.has_value(), overFirst);
  EXPECT_EQ(platform::StoredSettings::Kills(), 7);
  auto& stages = Orvane::StageScoreManager::Default();
  EXPECT_EQ(stages.MaxClearStageID(), overFirst ? stage - 1 : stage);
  auto record = stages.GetRecord(stage);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->playCount, 1);
  EXPECT_EQ(record->clearCount, overFirst ? 0 : 1);
  // The coins are stored, not only held in memory; so is the eat count as the match's score, and the
  // match is counted once (by its score, not again by the stage record).
  Orvane::UserDataManager::ResetInstanceForTests();
  Orvane::UserDataManager& user = Orvane::UserDataManager::Instance();
  EXPECT_EQ(user.GetVirtualCoin("Coin")->Current(), before + 3 + game().achievementCoins);
  EXPECT_EQ(user.GetBestScore(), 7);
  EXPECT_EQ(user.GetTotalScore(), 7);
  EXPECT_EQ(user.GetTotalGames(), 1);
  Step();
  EXPECT_FALSE(game().tutorialCanvas) << "the hint goes at the end even without a touch";
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingRuleTest,
                         ::testing::Values(EndingCase{"OverThenClear", true}, EndingCase{"ClearThenOver", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchFlowTest, AnEndingShowsTheEarnedCoins) {
  StartMatch();
  player().AddScore(7);
  game().GameOver("OtherDinosaur");
  EXPECT_EQ(game().earnedCoinText->text(), "3");
  EXPECT_EQ(game().Stat.DeadReason.value_or(""), "OtherDinosaur");
}

TEST_F(MatchFlowTest, ClockFreezesWhenThePlayerDies) {
  StartMatch();
  Step(30 * 10);
  player().Death("Meteor");
  Step(30);
  std::string frozen = Clock();
  Step(30 * 20);
  EXPECT_EQ(Clock(), frozen);
  EXPECT_FALSE(game().IsCleared());
}

TEST_F(MatchFlowTest, AFullMatchClearsAtZero) {
  StartMatch();
  // No rivals, so nothing can end the match early.
  for (int i = 0; i < 14; ++i) bot(i).gameObject().SetActive(false);
  int disagreements = 0;
  for (int i = 0; i < 30 * 75 && !game().IsFinished; ++i) {
    Step();
    // The clock and the closing countdown's number never tell two times.
    const int n = game().countDown->Number();
    if (n > 0 && Clock() != (n == 10 ? "00:10" : "00:0" + std::to_string(n))) ++disagreements;
  }
  ASSERT_TRUE(game().IsFinished);
  EXPECT_TRUE(game().IsCleared());
  EXPECT_EQ(disagreements, 0);
  EXPECT_EQ(Clock(), "00:00");
  EXPECT_EQ(game().Stat.PlayTime, 60);
  EXPECT_FALSE(game().Stat.DeadReason.has_value());
  EXPECT_EQ(Game::ContinuousFailed, 0);
  EXPECT_EQ(Orvane::StageScoreManager::Default().MaxClearStageID(), 1);
}

TEST_F(MatchFlowTest, GameOverSaysWhatEndedTheMatch) {
  EXPECT_EQ(Game::DeathCause("Meteor", ""), "Hit by a meteor");
  EXPECT_EQ(Game::DeathCause("OtherDinosaur", "Rexy"), "Eaten by Rexy");
  StartMatch();
  Game::NoteKiller(bot(0), bot(1));
  Game::NoteKiller(player(), bot(2));
  player().Death("OtherDinosaur");
  for (int i = 0; i < 90 && !game().IsFinished; ++i) Step();
  ASSERT_TRUE(game().IsFinished);
  Step(3);
  EXPECT_LT(engine::Time::timeScale(), 0.5f) << "the fall plays in slow motion";
  EXPECT_EQ(game().deadCauseText->text(), "Eaten by " + bot(2).PlayerName()) << "the player's killer, not another";
  Step(60);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "and only for a moment";
}

TEST_F(MatchFlowTest, AForcedStageLeavesTheRecordsAlone) {
  // The forced stage is picked up when the scene loads, so it is set before a second LoadMain; the
  // one in SetUp has already run.
  Game::ForcedStage = 4;
  LoadMain();
  EXPECT_EQ(Game::CurrentLevel, 4);
  StartMatch();
  game().GameClear();
  EXPECT_EQ(Orvane::StageScoreManager::Default().MaxClearStageID(), 0);
  Game::ForcedStage = 0;
}

TEST_F(MatchFlowTest, CityTurnsWithItsPoints) {
  // One turn maps (x, z) to (z, -x), so (22, -5) becomes (-5, -22), then (-22, 5), then (5, 22).
  EXPECT_EQ(CityManager::Rotate({22, 0, -5}, 1), engine::Vector3(-5, 0, -22));
  EXPECT_EQ(CityManager::Rotate({22, 0, -5}, 2), engine::Vector3(-22, 0, 5));
  EXPECT_EQ(CityManager::Rotate({22, 0, -5}, 3), engine::Vector3(5, 0, 22));
  EXPECT_EQ(CityManager::lightColors()[3], engine::Color::FromBytes(247, 244, 222));
  EXPECT_EQ(CityManager::lightColors()[1], engine::Color::FromBytes(222, 238, 247));
  // Every dinosaur took a different start point.
  Step();
  // Positions are rounded to tenths to serve as set keys. Two dinosaurs on one spot would collapse
  // into one entry and leave fewer than 15, the player and 14 bots.
  std::set<std::pair<int, int>> spots;
  for (auto& d : DinosaurManager::Instance()->Dinosaurs) {
    engine::Vector3 p = d->transform().position();
    spots.insert({static_cast<int>(std::lround(p.x * 10)), static_cast<int>(std::lround(p.z * 10))});
  }
  EXPECT_EQ(spots.size(), 15u);
  EXPECT_TRUE(CityManager::Instance()->initialPositions.empty());
}

TEST_F(MatchFlowTest, DragsSteerBeyondTheDeadZoneAndCoastAfterRelease) {
  StartMatch();
  engine::ScriptedInput& script = engine::InputModule::Current()->script();
  engine::Vector3 start = player().transform().position();
  script.Press({500, 500});
  script.Move({503, 500});  // 3 pixels: a wobble, not a direction
  Step(4);
  EXPECT_NEAR((player().transform().position() - start).magnitude(), 0.0f, 1e-3f);
  script.Move({504, 500});  // 4 pixels: right
  // No frame runs between the move and the release, so the drag must still count although the
  // finger is already up at the next Step.
  script.Release();
  Step(3);
  engine::Vector3 mid = player().transform().position();
  EXPECT_GT(mid.x, start.x);
  Step(30);
  engine::Vector3 later = player().transform().position();
  EXPECT_GT(later.x, mid.x + 1.0f) << "it keeps walking after the finger lifts";
  EXPECT_NEAR(later.z, start.z, 0.05f);
}

// A floating stick: a finger dragged past the stick's radius pulls the
// origin along, so coming back a little turns the dinosaur round.
TEST_F(MatchFlowTest, TheSticksOriginFollowsAFingerDraggedPastItsRadius) {
  StartMatch();
  engine::ScriptedInput& script = engine::InputModule::Current()->script();
  const float radius = Player::StickRadiusPixels();
  script.Press({500, 500});
  Step(2);
  script.Move({500 + radius * 0.5f, 500});  // within the radius: right, the origin stays
  Step(3);
  script.Move({500 + radius * 3.0f, 500});  // far right: the origin follows
  Step(3);
  const float x = player().transform().position().x;
  // Left of where the origin was pulled to, still right of where the finger went down.
  script.Move({500 + radius * 1.5f, 500});
  Step(10);
  EXPECT_LT(player().transform().position().x, x - 0.5f) << "a short way back turns it round";
}

// NEXT on the end panel and START on the title: nothing in between asks for
// a tap, not even a new rank.
TEST_F(MatchFlowTest, FromTheEndPanelToTheNextStartTakesTwoTaps) {
  StartMatch();
  player().AddScore(300);  // enough for a new rank
  game().GameOver("Meteor");
  EXPECT_NE(engine::GameObject::Find("RankUpStrip"), nullptr) << "the new rank is on the end panel";
  engine::ScriptedInput& script = engine::InputModule::Current()->script();
  auto stepUntil = [this](auto done) {
    for (int i = 0; i < 300 && !done(); ++i) Step();
    return done();
  };
  ASSERT_TRUE(stepUntil([] { return ScriptedPlayer::ButtonReady("NextButton"); }));
  const uint64_t ended = game().GetInstanceID();
  ASSERT_TRUE(script.TapButton("NextButton"));
  ASSERT_TRUE(stepUntil([&] { return Game::Exists() && game().GetInstanceID() != ended; })) << "home";
  ASSERT_TRUE(stepUntil([] { return ScriptedPlayer::ButtonReady("GameStartButton"); }));
  Step(20);  // a glance at the title (the game takes no start in its first frames)
  ASSERT_TRUE(script.TapButton("GameStartButton"));
  EXPECT_TRUE(stepUntil([this] { return game().IsStarted; })) << "the second tap started the match";
}

// The rate prompt comes after the third clear, and only once NEXT has left
// the reward screen; until it is answered the match waits to go home.
TEST_F(MatchFlowTest, TheRatePromptWaitsForTheThirdClearAndForNext) {
  RateDialogTemplate::Install();  // the game's own dialog, as the program installs it
  auto dialogUp = [] {
    auto* dialog = Orvane::Store::Rate::RateManager::Instance().GetDialog();
    return dialog && dialog->gameObject().activeInHierarchy();
  };
  for (const auto& [clearedBefore, asks] : {std::pair{0, false}, {1, false}, {2, true}}) {
    Orvane::StageScoreManager::Default().SetMaxClearStageID(clearedBefore);
    LoadMain();
    StartMatch();
    game().GameClear();
    Step(90);
    EXPECT_FALSE(dialogUp()) << "never over the reward screen, clear " << clearedBefore + 1;
    game().GoToNextLevel();
    EXPECT_EQ(dialogUp(), asks) << "clear " << clearedBefore + 1;
    EXPECT_EQ(game().IsSceneLoading(), !asks);
  }
  Step(20);  // the prompt takes input after a moment
  EXPECT_FALSE(game().IsSceneLoading()) << "the prompt holds the way home";
  Orvane::Store::Rate::RateManager::Instance().GetDialog()->PostponeToRate();
  Step(1);
  EXPECT_TRUE(game().IsSceneLoading()) << "answered: home";
}

// The end panel shows the stored best score beside the match's coins.
TEST_F(MatchFlowTest, TheEndPanelShowsTheBestScore) {
  StartMatch();
  game().GameOver("Meteor");
  EXPECT_EQ(game().bestScoreText->text(), std::to_string(Orvane::UserDataManager::Instance().GetBestScore()));
}

}  // namespace
