#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/physics/Collider.h"
#include "game/city/HumanGroup.h"
#include "game/city/HumanMaker.h"
#include "game/opponents/ZakoDinosaur.h"
#include "game/scene/ZakoTemplate.h"
#include "support/MatchFixture.h"

namespace {

using engine::Vector3;

class MinionTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    LoadMain();
  }
  ZakoDinosaur& Make(const Vector3& at) {
    ZakoDinosaur* z = ZakoTemplate::Build();
    z->transform().SetPosition(at);
    z->gameObject().SetActive(true);
    return *z;
  }
};

TEST_F(MinionTest, AReleasedMinionIsFlungAndGoneFiveSecondsLater) {
  Step(2);
  ZakoDinosaur& z = Make({40, 0, 40});  // before the match: it never ran
  Step(1);
  z.GetComponent<HumanGroup>()->Release();
  EXPECT_TRUE(z.IsDead);
  EXPECT_FALSE(z.collider->enabled());
  ASSERT_TRUE(z.enemyImpactVelocity);
  EXPECT_NEAR(z.enemyImpactVelocity->magnitude(), 1.25f, 1e-4f);
  // The push decays by a fifth each physics step and ends after twelve.
  Vector3 before = z.transform().position();
  Step(10);  // a third of a second: more than twelve physics steps
  EXPECT_FALSE(z.enemyImpactVelocity);
  EXPECT_GT((z.transform().position() - before).magnitude(), 1.25f);
  Step(30 * 5 - 14);
  EXPECT_TRUE(z.gameObject().activeSelf());
  Step(10);
  EXPECT_FALSE(z.gameObject().activeSelf());
}

TEST_F(MinionTest, ASecondDeathStartsTheScheduleAgain) {
  StartMatch();
  ZakoDinosaur& z = Make(player().transform().position() + Vector3(20, 0, 0));
  Step(1);
  z.Death();
  Step(30 * 4);
  z.Death();
  Step(30 * 2);
  EXPECT_TRUE(z.gameObject().activeSelf()) << "the first schedule was cancelled";
  Step(30 * 3 + 5);
  EXPECT_FALSE(z.gameObject().activeSelf());
}

TEST_F(MinionTest, MinionsRunFromTheNearingDinosaurAndAreWorthTwenty) {
  StartMatch();
  // Dinosaurs after the first of the roster push; the player is the first.
  Dinosaur& b = bot(0);
  ZakoDinosaur& z = Make(b.transform().position() + Vector3(3, 0, 0));
  player().transform().SetPosition(z.transform().position() + Vector3(60, 0, 0));
  Step(2);
  Vector3 v = z.DecideNextMoveDirection();
  EXPECT_GT(v.x, 0.0f) << "away from the bot beside it";
  EXPECT_GE(v.magnitude(), 2.5f - 1e-4f);
  EXPECT_LE(v.magnitude(), 4.0f + 1e-4f);
  HumanGroup& h = *z.GetComponent<HumanGroup>();
  EXPECT_EQ(h.HumanNumber(), 20);
  player().Eat(h.HumanNumber());
  player().CheckStat(h);
  EXPECT_EQ(game().Stat.EatHuman, 20);
  EXPECT_EQ(player().eatenMinions, 1);
}

TEST_F(MinionTest, TheSpawnerDropsOneAtTheStartAndMoreEveryEightToTwelveSeconds) {
  StartMatch();
  Step(2);
  // Eaten ones count too: a dead minion stays in the scene, switched off.
  // Those still parked for later spawns (off, never dead) do not.
  auto count = [] {
    size_t sent = 0;
    for (ZakoDinosaur* z : engine::FindObjectsOfType<ZakoDinosaur>(true)) sent += z->gameObject().activeSelf() || z->IsDead;
    return sent;
  };
  EXPECT_EQ(count(), 1u);
  Step(30 * 7);
  EXPECT_EQ(count(), 1u);
  Step(30 * 6);
  EXPECT_EQ(count(), 2u);
}

}  // namespace
