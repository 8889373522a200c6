/*
 * Feeds colliders straight into a mouth's OnTriggerEnter and steps the match until the bite lands,
 * so contact need not be arranged. The first crowd to enter starts a bite, and crowds entering
 * meanwhile wait in eatableHumans. When the bite lands, it takes the bitten crowd and the queued
 * ones close to it. A rival enters by its foot's collider and is eaten only by a higher level.
 * Results are read from eatCount, the match's Stat and the progress counters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/city/HumanGroup.h"
#include "game/city/HumanMaker.h"
#include "game/dinosaurs/DinosaurFoot.h"
#include "game/dinosaurs/DinosaurMouth.h"
#include "game/progression/ProgressManager.h"
#include "support/MatchFixture.h"

namespace {

using engine::Vector3;

class MouthTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    LoadMain();
    StartMatch();
    // Looked up after LoadMain and StartMatch, because the mouth belongs to the player of the
    // scene just loaded.
    mouth = player().GetComponentInChildren<DinosaurMouth>();
  }
  HumanGroup& crowd(int i) { return *HumanMaker::Instance()->humans.at(static_cast<size_t>(i)); }
  engine::Collider& ColliderOf(HumanGroup& h) { return *h.col; }
  DinosaurMouth* mouth = nullptr;
};

// The crowds stand 30 m from the player and are still eaten together, so the reach is measured
// from the bitten crowd, not from the mouth.
TEST_F(MouthTest, OneBiteEatsTheQueuedCrowdsNearTheBittenOne) {
  Vector3 at = player().transform().position() + Vector3(0, 0, 30);
  crowd(0).transform().SetPosition(at);
  crowd(1).transform().SetPosition(at + Vector3(1, 0, 0));  // within the same-eat distance
  crowd(2).transform().SetPosition(at + Vector3(2, 0, 2));  // squared distance 8 < 10
  crowd(3).transform().SetPosition(at + Vector3(10, 0, 0)); // too far
  int worth = crowd(0).HumanNumber() + crowd(1).HumanNumber() + crowd(2).HumanNumber();
  mouth->OnTriggerEnter(ColliderOf(crowd(0)));
  ASSERT_TRUE(mouth->IsEating());
  for (int i : {1, 2, 3}) mouth->OnTriggerEnter(ColliderOf(crowd(i)));
  int before = player().eatCount;
  Step(8);
  EXPECT_EQ(player().eatCount - before, worth);
  EXPECT_EQ(game().Stat.EatHuman, worth);
  // A queued crowd out of reach is not dropped: it stays in the queue after the bite.
  ASSERT_EQ(mouth->eatableHumans.size(), 1u);
  EXPECT_EQ(mouth->eatableHumans.front().Get(), &crowd(3));
}

// A rival's foot takes over the mouth even when the rival cannot be eaten, so the crowd bite under
// way is lost and nobody is eaten. The mouth must be free again afterwards.
TEST_F(MouthTest, ARivalsFootCancelsACrowdBite) {
  crowd(0).transform().SetPosition(player().transform().position() + Vector3(0, 0, 3));
  mouth->OnTriggerEnter(ColliderOf(crowd(0)));
  Step(2);
  ASSERT_TRUE(mouth->IsEating());
  DinosaurFoot* foot = bot(0).Foot.Get();
  ASSERT_NE(foot, nullptr);
  Vector3 where = crowd(0).transform().position();
  mouth->OnTriggerEnter(*foot->Collider);  // equal level: tried, not eaten
  Step(12);
  EXPECT_EQ(player().eatCount, 0) << "the crowd bite was dropped";
  // The 5 m of slack leaves the crowd room to wander; the check is that it was not carried off.
  EXPECT_NEAR((crowd(0).transform().position() - where).magnitude(), 0.0f, 5.0f);
  EXPECT_FALSE(bot(0).IsDead()) << "equal levels never eat each other";
  EXPECT_FALSE(mouth->IsEating());
}

TEST_F(MouthTest, AStrongerMouthEatsAWeakerRival) {
  player().AddScore(200);  // level 3 after the climb
  Step(8);
  ASSERT_EQ(player().Level, 3);
  mouth->OnTriggerEnter(*bot(1).Foot->Collider);
  // Read after the 200 points were added, so the difference is the rival's worth alone.
  int before = player().eatCount;
  Step(10);
  EXPECT_TRUE(bot(1).IsDead());
  EXPECT_EQ(player().eatCount - before, 10);
  EXPECT_EQ(game().Stat.EatDinosaur, 1);
}

TEST_F(MouthTest, TheBiteReachGrowsWithTheLevel) {
  player().AddScore(200);  // level 3 after the climb
  Step(8);
  ASSERT_EQ(player().Level, 3);
  // Squared distance past the level-1 reach (10) but inside the grown one (10 per unit of scale).
  const float grown = player().transform().localScale().x * 10.0f;
  ASSERT_GT(grown, 12.0f);
  // Puts the squared distance midway between the two reaches. At a scale of 1.5, grown is 15 and
  // across is the root of 12.5, about 3.54 m: too far at level 1, near enough now.
  const float across = std::sqrt((10.0f + grown) / 2.0f);
  Vector3 at = player().transform().position() + Vector3(0, 0, 30);
  crowd(0).transform().SetPosition(at);
  crowd(1).transform().SetPosition(at + Vector3(across, 0, 0));
  const int worth = crowd(0).HumanNumber() + crowd(1).HumanNumber();
  mouth->OnTriggerEnter(ColliderOf(crowd(0)));
  mouth->OnTriggerEnter(ColliderOf(crowd(1)));
  const int before = player().eatCount;
  // The first bite that lands (the mouth may finish one it had begun) takes both.
  for (int frame = 0; frame < 90 && player().eatCount == before; ++frame) Step();
  EXPECT_EQ(player().eatCount - before, worth) << "both in the same bite";
  EXPECT_TRUE(mouth->eatableHumans.empty());
}

TEST_F(MouthTest, ABiteOnARivalThatLandsAfterTheEndCountsForNothing) {
  player().AddScore(200);
  Step(8);
  ASSERT_EQ(player().Level, 3);
  // A counter with no entry yet reads as 0, so the comparison also works before any rival was
  // beaten.
  auto beatDinos = [] {
    const auto values = ProgressManager::Instance()->data();
    const auto it = values.find("BeatDino");
    return it == values.end() ? 0 : it->second.Total;
  };
  const int beaten = beatDinos();
  // The bite begins in play and lands after the end.
  mouth->OnTriggerEnter(*bot(1).Foot->Collider);
  // One frame is enough to begin the bite but not to land it, which puts GameClear between the
  // two.
  Step(1);
  ASSERT_TRUE(mouth->IsEating());
  game().GameClear();
  Step(10);
  EXPECT_EQ(game().Stat.EatDinosaur, 0);
  EXPECT_EQ(beatDinos(), beaten) << "the rival-kill counter stays";
}

TEST_F(MouthTest, BotsLeaveMeat) {
  DinosaurMouth* botMouth = bot(0).GetComponentInChildren<DinosaurMouth>();
  crowd(0).isMeat = true;
  // The same meat is offered to both mouths: the bot's refuses it and starts no bite, while the
  // player's accepts it.
  EXPECT_FALSE(botMouth->IsEatableHuman(&crowd(0)));
  EXPECT_TRUE(mouth->IsEatableHuman(&crowd(0)));
  botMouth->OnTriggerEnter(ColliderOf(crowd(0)));
  Step(12);
  EXPECT_EQ(bot(0).eatCount, 0);
  EXPECT_FALSE(botMouth->IsEating());
}

}  // namespace
