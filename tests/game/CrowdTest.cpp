/*
 * Exercises crowds of humans inside a fully loaded main scene: their worth, where they stand and
 * are recycled to, which way they walk, and how they land. The last tests turn to a bot's brain,
 * which gains score off screen and picks prey from the lists of what it has detected. SetUp has
 * the scene loaded and the first crowds placed before a test body runs, so tests index the
 * spawner's list directly. Tests that depend on a running match start it themselves, and waiting
 * is counted in frames.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/city/Human.h"
#include "game/city/HumanGroup.h"
#include "game/city/HumanMaker.h"
#include "game/opponents/Enemy.h"
#include "game/scene/CrowdTemplate.h"
#include "support/MatchFixture.h"

namespace {

using engine::Vector3;

class CrowdTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    LoadMain();
    Step(2);  // the spawner places its first crowds on its second frame
  }
  HumanMaker& maker() { return *HumanMaker::Instance(); }
  HumanGroup& crowd(int i) { return *maker().humans.at(static_cast<size_t>(i)); }
};

TEST_F(CrowdTest, WorthFollowsTheFlags) {
  HumanGroup& h = crowd(0);
  EXPECT_EQ(h.HumanNumber(), static_cast<int>(h.humans.size()));
  EXPECT_GE(h.HumanNumber(), 3);
  EXPECT_LE(h.HumanNumber(), 7);
  // The flags pile up and are not cleared between checks, so the test fixes their precedence as
  // well as their values: with both set, rare's 77 beats 20, and with all three set meat's 300
  // wins.
  h.isZakoDinosaur = true;
  EXPECT_EQ(h.HumanNumber(), 20);
  h.isRare = true;
  EXPECT_EQ(h.HumanNumber(), 77);
  h.isMeat = true;
  EXPECT_EQ(h.HumanNumber(), 300) << "meat wins over rare";
}

TEST_F(CrowdTest, TheFirstFiftyStandNearThePlayerAndReleaseRecyclesOnce) {
  ASSERT_EQ(maker().humans.size(), 50u);
  Vector3 p = player().transform().position();
  for (auto& h : maker().humans) {
    Vector3 d = h->transform().position() - p;
    // The comparison is between squared distances over the ground, leaving height out. A bound of
    // 10 therefore means about 3.16 units from the player.
    EXPECT_GE(d.x * d.x + d.z * d.z, 10.0f - 1e-3f);
  }
  StartMatch();
  HumanGroup& h = crowd(3);
  // A known spot that a fresh placement will not hit by chance, so any other position afterwards
  // shows that the release moved the crowd.
  h.SetPos({1, 0, 1});
  h.Release();
  EXPECT_NE(h.transform().position(), Vector3(1, 0, 1)) << "recycled to a fresh spot";
  // Once the match is over the spawner parks crowds without placing them,
  // so a second release must not reach it again.
  game().GameClear();
  HumanGroup& g = crowd(4);
  g.Release();
  EXPECT_EQ(g.transform().position(), HumanMaker::OutOfAreaPos);
  // Moved off the parking spot by hand, because a second release that still acted would otherwise
  // put it where it already was and go unnoticed.
  g.transform().SetPosition({7, 0, 7});
  g.Release();
  EXPECT_EQ(g.transform().position(), Vector3(7, 0, 7));
}

TEST_F(CrowdTest, RecyclingRectangleGrowsWithTheLevel) {
  struct Case {
    int level;
    float w, bottom, top;
  };
  // The cases must be in rising order of level, since the loop below can only level the player up.
  // Nine levels widen the half width by 14.4, lower the bottom by 14.4 and raise the top by 27,
  // which averages 1.6, 1.6 and 3 a level.
  for (Case c : {Case{1, 13.6f, -19.6f, 33.0f}, Case{10, 28.0f, -34.0f, 60.0f}}) {
    while (player().Level < c.level) player().LevelUp();
    for (int i = 0; i < 400; ++i) {
      Vector3 e = maker().GetRandomViewportEdge();
      EXPECT_LE(std::fabs(e.x), c.w + 1e-3f);
      EXPECT_GE(e.z, c.bottom - 1e-3f);
      EXPECT_LE(e.z, c.top + 1e-3f);
      // The bounds above would also accept points inside the rectangle. This demands that the
      // point lies on the left, right, bottom or top side.
      bool onEdge = std::fabs(std::fabs(e.x) - c.w) < 1e-3f || std::fabs(e.z - c.bottom) < 1e-3f ||
                    std::fabs(e.z - c.top) < 1e-3f;
      EXPECT_TRUE(onEdge);
    }
  }
}

TEST_F(CrowdTest, ACrowdNearestToTheFirstDinosaurSlowsDown) {
  HumanGroup& h = crowd(0);
  h.transform().SetPosition(player().transform().position() + Vector3(1, 0, 0));
  EXPECT_EQ(h.DecideNextMoveDirection(), Vector3::zero());
  // Nearer to another dinosaur than to the first: it runs from that one.
  Vector3 b = bot(0).transform().position();
  // Standing on the +x side of the bot makes running away a positive x, which gives the sign check
  // below its meaning. The magnitude is the chosen speed, expected between 2.5 and 4.
  h.transform().SetPosition(b + Vector3(2, 0, 0));
  Vector3 v = h.DecideNextMoveDirection();
  EXPECT_GT(v.x, 0.0f);
  EXPECT_GE(v.magnitude(), 2.5f - 1e-3f);
  EXPECT_LE(v.magnitude(), 4.0f + 1e-3f);
}

TEST_F(CrowdTest, LandingFromHeightFiveTakesThirtyOneFrames) {
  StartMatch();
  HumanGroup* h = CrowdTemplate::Build(0, maker().transform());
  h->transform().SetPosition({0, 5, 0});
  h->gameObject().SetActive(true);
  maker().StartSequence(h->Init(Vector3::zero()));  // a burst with no push, then the landing
  int burst = 0;
  // The test on burst forces at least one step, so a collider that is still enabled before the
  // sequence has done its work does not end the wait early.
  while (!h->col->enabled() || burst == 0) {
    Step();
    ++burst;
  }
  // The first drop came in the frame the burst ended; count the frames of drops.
  int frames = 1;
  // Drops grow by a tenth each frame, so thirty of them add up to 0.3 * (1.1^30 - 1), about 4.93.
  // The 31st would be 0.52, is capped at 0.5, and crosses the remaining 0.07. The limit of 100
  // keeps a crowd that does not fall from hanging the test.
  while (h->transform().position().y > 0.0f && frames < 100) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 31) << "drops of 0.03, 0.033, 0.0363 ... capped at 0.5";
  Step();
  EXPECT_EQ(h->transform().position().y, 0.0f) << "then it rests exactly on the ground";
  EXPECT_EQ(h->rigid->velocity(), Vector3::zero());
}

TEST_F(CrowdTest, OffScreenCatchUpAmounts) {
  Enemy* brain = bot(0).enemy.Get();
  ASSERT_NE(brain, nullptr);
  struct Case {
    int stage, lb, lp, failed;
    float r;
    int expected;
  };
  // With lp three above lb, one earlier failure changes nothing and 130 is granted both times.
  // With a gap of one, stage 2 after a failure grants nothing. The same gap of two is worth 170 in
  // stage 2 but 60 in stage 1.
  const Case cases[] = {
      {2, 3, 6, 0, 0.5f, 130}, {2, 3, 5, 0, 0.1f, 170}, {1, 3, 5, 0, 0.1f, 60},
      {1, 3, 4, 0, 0.1f, 35},  {2, 3, 4, 1, 0.1f, 0},   {2, 3, 6, 1, 0.5f, 130},
  };
  for (const Case& c : cases) {
    Game::CurrentLevel = c.stage;
    Game::ContinuousFailed = c.failed;
    // The bot keeps what earlier cases granted, so only the difference counts.
    int before = bot(0).eatCount;
    brain->CatchUp(c.r, c.lb, c.lp);
    EXPECT_EQ(bot(0).eatCount - before, c.expected) << "stage " << c.stage << " lb " << c.lb << " lp " << c.lp;
  }
}

TEST_F(CrowdTest, TheBrainPrefersAWeakerDinosaurOverANearerHuman) {
  Enemy& brain = *bot(0).enemy;
  bot(0).AddScore(40);  // level 2
  brain.detectedHumans.emplace_back(crowd(0).humans.front());
  brain.detectedDinosaurs.emplace_back(&bot(1));
  EXPECT_EQ(brain.FetchNextTarget(), &bot(1).transform());
  brain.detectedDinosaurs.clear();
  brain.detectedDinosaurs.emplace_back(&bot(2));
  // The score arrives after the bot was put on the list, so the brain has to compare levels when
  // it fetches a target, not when it detects one.
  bot(2).AddScore(40);  // same level: not prey
  EXPECT_EQ(brain.FetchNextTarget(), &crowd(0).humans.front()->transform());
}

}  // namespace
