/*
 * Checks growth, killing, movement, ranking and wander rules against a loaded main scene instead
 * of isolated objects. The fixture loads the scene and runs one frame; each test then drives
 * dinosaurs through calls such as AddScore, Move and Death and reads their public state. Delayed
 * effects appear only after enough Step calls, at thirty frames to the second, so the frame counts
 * here stand for durations.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/dinosaurs/Dinosaur.h"
#include "engine/render/TextMesh.h"
#include "game/opponents/WanderScript.h"
#include "game/progression/LevelManager.h"
#include "support/MatchFixture.h"

namespace {

class DinosaurTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    LoadMain();
    Step();
  }
};

TEST_F(DinosaurTest, ThresholdsFollowTheGrowthIncrement) {
  Dinosaur& d = bot(0);
  // The first threshold is 40. From there the gap grows by 30 each time: 40 + 90 = 130, then 130 +
  // 120 = 250.
  d.AddScore(39);
  EXPECT_EQ(d.Level, 1);
  d.AddScore(1);
  EXPECT_EQ(d.Level, 2);
  EXPECT_EQ(d.increaseIncrement, 30);
  EXPECT_EQ(d.levelUpEatNum, 130);
  d.AddScore(90);
  EXPECT_EQ(d.levelUpEatNum, 250);
  EXPECT_NEAR(d.transform().localScale().x, 2.0f, 1e-5f) << "half a unit per level";
}

TEST_F(DinosaurTest, ABigMealClimbsOneLevelEveryTenthOfASecond) {
  // 200 passes the second threshold (130); 130 lands exactly on it and climbs it too.
  for (int meal : {200, 130}) {
    Dinosaur& d = bot(meal == 200 ? 1 : 2);
    d.Eat(meal);
    EXPECT_EQ(d.Level, 2) << meal;
    // Eat grants the first level at once and leaves the next to later frames. Four frames are 0.13
    // s, just past the tenth.
    Step(4);
    EXPECT_EQ(d.Level, 3) << meal;
    Step(10);
    EXPECT_EQ(d.Level, 3) << meal << ": the next threshold is 250";
  }
}

TEST_F(DinosaurTest, WhoMayKillWhom) {
  Dinosaur& a = bot(0);
  Dinosaur& b = bot(1);
  EXPECT_FALSE(a.CanKill(b)) << "equal levels never eat each other";
  b.AddScore(40);
  // Mind the direction: the result is true when the argument, here level 2, outranks the level 1
  // receiver.
  EXPECT_TRUE(a.CanKill(b));
  EXPECT_FALSE(b.CanKill(a));
  // A rival that just levelled up spares the player for a second.
  Step(15);
  Dinosaur& me = player();
  Dinosaur& rival = bot(2);
  rival.AddScore(40);
  // Fifteen frames are half a second, inside the grace; the 16 further on make 31, just over the
  // full second.
  Step(15);
  EXPECT_FALSE(me.CanKill(rival));
  EXPECT_TRUE(bot(3).CanKill(rival)) << "bots get no grace";
  Step(16);
  EXPECT_TRUE(me.CanKill(rival));
}

TEST_F(DinosaurTest, DeadDinosaursScoreNothingAndKnockBackBlocksSteps) {
  Dinosaur& d = bot(0);
  d.ImpactMove({0.5f, 0, 0});
  // A false result means no step was taken, although the call still sets isRunning.
  EXPECT_FALSE(d.Move({1, 0, 0}));
  EXPECT_TRUE(d.isRunning) << "the run animation still starts";
  Step(30);
  EXPECT_FALSE(d.enemyImpactVelocity.has_value()) << "the knock-back decays";
  EXPECT_TRUE(d.Move({1, 0, 0}));
  d.Death("Meteor");
  d.AddScore(100);
  EXPECT_EQ(d.eatCount, 0);
  EXPECT_FALSE(d.Move({1, 0, 0}));
  Step(5 * 30 + 2);
  EXPECT_FALSE(d.gameObject().activeSelf()) << "gone five seconds after death";
}

TEST_F(DinosaurTest, StepIsFrameRateIndependent) {
  Dinosaur& d = bot(4);
  engine::Vector3 start = d.transform().position();
  for (int i = 0; i < 30; ++i) {
    d.Move({0, 0, 1});
    Step();
  }
  // Speed 1 should cover 12 units. Thirty frames of an unscaled 0.2 step would give only 6, far
  // outside the 10% tolerance.
  float expected = (LevelManager::Instance()->EnemySpeed()) * 0.2f * 60.0f;  // one second at 60 fps steps
  EXPECT_NEAR((d.transform().position() - start).magnitude(), expected, expected * 0.1f);
}

TEST_F(DinosaurTest, RosterLabelsAndCrown) {
  DinosaurManager& m = *DinosaurManager::Instance();
  ASSERT_EQ(m.Dinosaurs.size(), 15u);
  EXPECT_EQ(m.Dinosaurs.front().Get(), &player());
  EXPECT_NEAR(player().transform().eulerAngles().y, 225.0f, 0.01f);
  player().AddScore(40);
  EXPECT_EQ(bot(0).dinosaurLevel->colorGradient.topLeft, DinosaurManager::GreenUpColor);
  EXPECT_EQ(bot(0).dinosaurLevel->colorGradient.bottomLeft, engine::Color::green());
  ASSERT_NE(m.crown->parent(), nullptr);
  EXPECT_EQ(m.crown->parent(), &player().transform()) << "the player takes the crown when nobody is above";
  // A bot reaching the player's level turns white; the crown stays.
  bot(0).AddScore(40);
  EXPECT_EQ(bot(0).dinosaurLevel->colorGradient.topLeft, engine::Color::white());
  EXPECT_EQ(m.crown->parent(), &player().transform());
  // 40 + 90 = 130 makes the bot level 3 against the player's 2.
  bot(0).AddScore(90);
  EXPECT_EQ(bot(0).dinosaurLevel->colorGradient.topLeft, DinosaurManager::RedUpColor);
  EXPECT_EQ(m.crown->parent(), &bot(0).transform()) << "strictly above everyone";
  player().AddScore(90);  // a tie goes to the player
  EXPECT_EQ(m.crown->parent(), &player().transform());
  EXPECT_EQ(m.GetCircleColor(nullptr), engine::Color::white());
}

TEST_F(DinosaurTest, FastestGaitRunsAndDeathSwitchesFlags) {
  WanderScript& w = *bot(0).wander;
  w.movementStates = {MovementState{}, MovementState{}, MovementState{}};
  w.movementStates[0].moveSpeed = 6;
  w.movementStates[1].moveSpeed = 6;
  w.movementStates[2].moveSpeed = 3;
  w.Run();
  // States 0 and 1 tie at 6, and the earlier one wins.
  EXPECT_EQ(w.currentState, 0);
  w.SetPeaceTime(true);
  EXPECT_EQ(w.dominance, 0);
  w.SetPeaceTime(false);
  EXPECT_EQ(w.dominance, 1);
  EXPECT_FLOAT_EQ(w.scent, 30.0f);
}

}  // namespace
