/*
 * Drives the mouth by handing colliders straight to OnTriggerEnter, so no test depends on
 * dinosaurs walking into each other. The first contact starts a bite, further contacts during it
 * are queued or replace it, and Step then lets the bite finish. Results are read from eatCount,
 * the match statistics and the queue of eatable crowds.
 */
#include <gtest/gtest.h>

#include "game/city/HumanGroup.h"
#include "game/city/HumanMaker.h"
#include "game/dinosaurs/DinosaurFoot.h"
#include "game/dinosaurs/DinosaurMouth.h"
#include "support/MatchFixture.h"

namespace {

using engine::Vector3;

class MouthTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    LoadMain();
    StartMatch();
    mouth = player().GetComponentInChildren<DinosaurMouth>();
  }
  HumanGroup& crowd(int i) { return *HumanMaker::Instance()->humans.at(static_cast<size_t>(i)); }
  engine::Collider& ColliderOf(HumanGroup& h) { return *h.col; }
  DinosaurMouth* mouth = nullptr;
};

TEST_F(MouthTest, OneBiteEatsTheQueuedCrowdsNearTheBittenOne) {
  Vector3 at = player().transform().position() + Vector3(0, 0, 30);
  // The crowds stand 30 units from the player: what matters for sharing a bite is the distance to
  // the bitten crowd, not to the mouth.
  crowd(0).transform().SetPosition(at);
  crowd(1).transform().SetPosition(at + Vector3(1, 0, 0));  // within the same-eat distance
  crowd(2).transform().SetPosition(at + Vector3(2, 0, 2));  // squared distance 8 < 10
  crowd(3).transform().SetPosition(at + Vector3(10, 0, 0)); // too far
  // Added up before the bite, while the crowds are still whole.
  int worth = crowd(0).HumanNumber() + crowd(1).HumanNumber() + crowd(2).HumanNumber();
  mouth->OnTriggerEnter(ColliderOf(crowd(0)));
  ASSERT_TRUE(mouth->IsEating());
  for (int i : {1, 2, 3}) mouth->OnTriggerEnter(ColliderOf(crowd(i)));
  int before = player().eatCount;
  Step(8);
  EXPECT_EQ(player().eatCount - before, worth);
  EXPECT_EQ(game().Stat.EatHuman, worth);
  // The crowd at squared distance 100 was queued like the others but is over the limit of 10, so
  // it stays in the queue uneaten.
  ASSERT_EQ(mouth->eatableHumans.size(), 1u);
  EXPECT_EQ(mouth->eatableHumans.front().Get(), &crowd(3));
}

TEST_F(MouthTest, ARivalsFootCancelsACrowdBite) {
  crowd(0).transform().SetPosition(player().transform().position() + Vector3(0, 0, 3));
  mouth->OnTriggerEnter(ColliderOf(crowd(0)));
  // Two frames leave the bite under way but not yet paid, which is the moment the foot has to
  // interrupt.
  Step(2);
  ASSERT_TRUE(mouth->IsEating());
  DinosaurFoot* foot = bot(0).Foot.Get();
  ASSERT_NE(foot, nullptr);
  Vector3 where = crowd(0).transform().position();
  mouth->OnTriggerEnter(*foot->Collider);  // equal level: tried, not eaten
  Step(12);
  EXPECT_EQ(player().eatCount, 0) << "the crowd bite was dropped";
  EXPECT_NEAR((crowd(0).transform().position() - where).magnitude(), 0.0f, 5.0f);
  EXPECT_FALSE(bot(0).IsDead()) << "equal levels never eat each other";
  EXPECT_FALSE(mouth->IsEating());
}

TEST_F(MouthTest, AStrongerMouthEatsAWeakerRival) {
  player().AddScore(200);  // level 3 after the climb
  // The level climbs over several frames after the score is added, so the bite waits until level 3
  // is reached.
  Step(8);
  ASSERT_EQ(player().Level, 3);
  mouth->OnTriggerEnter(*bot(1).Foot->Collider);
  // Read after the contact, yet the count still rises by 10: the prize comes when the bite closes,
  // not when it starts.
  int before = player().eatCount;
  Step(10);
  EXPECT_TRUE(bot(1).IsDead());
  EXPECT_EQ(player().eatCount - before, 10);
  EXPECT_EQ(game().Stat.EatDinosaur, 1);
}

TEST_F(MouthTest, BotsLeaveMeat) {
  DinosaurMouth* botMouth = bot(0).GetComponentInChildren<DinosaurMouth>();
  crowd(0).isMeat = true;
  EXPECT_FALSE(botMouth->IsEatableHuman(&crowd(0)));
  EXPECT_TRUE(mouth->IsEatableHuman(&crowd(0)));
  // The contact itself has to refuse the meat too, not only the query above.
  botMouth->OnTriggerEnter(ColliderOf(crowd(0)));
  Step(12);
  EXPECT_EQ(bot(0).eatCount, 0);
  EXPECT_FALSE(botMouth->IsEating());
}

}  // namespace
