/*
 * Proves that taking rare crowds and minions from a pool changes nothing a match can show. The
 * same seeded stretch is played once with empty pools and once with full ones, and each frame is
 * reduced to a Snapshot and compared exactly. The pool sizes are static and have to be set before
 * the scene loads. Two further tests cover what parked objects must hide and what happens when a
 * pool runs dry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Find.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/city/HumanGroup.h"
#include "game/city/HumanMaker.h"
#include "game/opponents/ZakoDinosaur.h"
#include "support/MatchFixture.h"

namespace {

using engine::Vector3;

// What a match shows of its rare crowds and minions, frame by frame, and of
// the world around them: equal records mean the same match.
struct Snapshot {
  std::vector<float> poses;  // position and rotation of each, in scene order
  int rare = 0;
  int minions = 0;
  int bodies = 0;
  size_t updating = 0;
  size_t fixed = 0;
  // Floats are compared exactly and member by member, so the smallest drift in a pose counts as a
  // difference.
  bool operator==(const Snapshot&) const = default;
};

void AddPose(std::vector<float>& out, const engine::Transform& t) {
  const Vector3 p = t.position();
  const engine::Quaternion q = t.rotation();
  out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
}

class CrowdPoolTest : public MatchTest {
 protected:
  void TearDown() override {
    // The sizes are static and would carry over into later tests if they were not put back.
    HumanMaker::RarePoolSize = kRarePool;
    HumanMaker::ZakoPoolSize = kZakoPool;
    MatchTest::TearDown();
  }
  HumanMaker& maker() { return *HumanMaker::Instance(); }

  Snapshot Take() {
    Snapshot s;
    engine::Transform& spawner = maker().transform();
    // Walked in sibling order, so a pooled crowd must take the same place among the children as a
    // new one, or the poses would line up differently.
    for (int i = 0; i < spawner.childCount(); ++i) {
      auto* crowd = spawner.GetChild(i)->gameObject().GetComponent<HumanGroup>();
      // Parked crowds are children of the spawner as well; being inactive is what keeps them out
      // of the count.
      if (!crowd || !crowd->isRare || !crowd->gameObject().activeInHierarchy()) continue;
      ++s.rare;
      AddPose(s.poses, crowd->transform());
    }
    for (ZakoDinosaur* z : engine::FindObjectsOfType<ZakoDinosaur>()) {
      ++s.minions;
      AddPose(s.poses, z->transform());
    }
    for (const auto& d : DinosaurManager::Instance()->Dinosaurs) AddPose(s.poses, d->transform());
    // The totals catch what poses cannot: a parked object that left a body in the physics world or
    // an update in the loop.
    s.bodies = engine::PhysicsWorld::Current().BodyCount();
    s.updating = engine().loop().CountIn(engine::Phase::Update);
    s.fixed = engine().loop().CountIn(engine::Phase::FixedUpdate);
    return s;
  }

  // A stretch of a seeded match: two rare crowds dropped beside a bot at
  // "GO!", the minions the spawner sends, twelve seconds of play.
  std::vector<Snapshot> Play(int rarePool, int zakoPool) {
    // Before LoadMain, because the pools are filled as the scene comes up.
    HumanMaker::RarePoolSize = rarePool;
    HumanMaker::ZakoPoolSize = zakoPool;
    std::vector<Snapshot> frames;
    LoadMain();
    StartMatch();
    maker().MakeRareHuman(bot(0).transform().position() + Vector3(4, 0, 4), 2);
    for (int i = 0; i < 12 * 30; ++i) {
      Step();
      frames.push_back(Take());
    }
    usedRare = rarePool - maker().RarePoolRemaining();
    usedZako = zakoPool - maker().ZakoPoolRemaining();
    // One more draw after the stretch: if the two runs had used up a different number of random
    // values, this one would most likely differ.
    randomAfter = engine::Random::value();
    return frames;
  }

  // Copies of the default sizes, taken before a test changes them.
  static inline const int kRarePool = HumanMaker::RarePoolSize;
  static inline const int kZakoPool = HumanMaker::ZakoPoolSize;
  int usedRare = 0;
  int usedZako = 0;
  float randomAfter = 0;
};

TEST_F(CrowdPoolTest, PooledRareCrowdsAndMinionsPlayOutLikeFreshlyBuiltOnes) {
  const std::vector<Snapshot> fresh = Play(0, 0);
  // Kept aside, because the next Play overwrites the member.
  const float freshRandom = randomAfter;
  // Ends the first match and starts a new fixture within one test, so both runs begin from the
  // same state. The framework's own TearDown then closes the second.
  TearDown();
  SetUp();
  const std::vector<Snapshot> pooled = Play(kRarePool, kZakoPool);
  EXPECT_EQ(usedRare, 2);
  EXPECT_EQ(usedZako, 2) << "one at GO!, the next eight to twelve seconds later";
  // The loop indexes both lists by the length of the first, so equal lengths must hold before it.
  ASSERT_EQ(fresh.size(), pooled.size());
  EXPECT_EQ(fresh.back().rare, 2);
  EXPECT_EQ(fresh.back().minions, 2);
  for (size_t i = 0; i < fresh.size(); ++i) {
    // Stops at the first frame that differs, since later ones would differ as a result of it.
    ASSERT_TRUE(fresh[i] == pooled[i]) << "first differs at frame " << i << " of play";
  }
  EXPECT_EQ(freshRandom, randomAfter) << "the same draws, in the same order";
}

TEST_F(CrowdPoolTest, ParkedOnesStayHiddenUntilHandedOut) {
  LoadMain();
  Step(2);
  EXPECT_EQ(maker().RarePoolRemaining(), kRarePool);
  EXPECT_EQ(maker().ZakoPoolRemaining(), kZakoPool);
  // Parked minions must not turn up in a search by type or by name, or game code would take them
  // for live ones.
  EXPECT_TRUE(engine::FindObjectsOfType<ZakoDinosaur>().empty());
  EXPECT_EQ(engine::GameObject::Find("RareHumanGroup"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("ZakoDinosaur"), nullptr);
  StartMatch();
  HumanGroup* rare = maker().MakeRareHuman({10, 0, 10}, 1);
  ASSERT_NE(rare, nullptr);
  EXPECT_EQ(engine::GameObject::Find("RareHumanGroup"), &rare->gameObject());
  // A crowd parked since the load would otherwise sit ahead of crowds made later, so handing it
  // out must move it to the end.
  EXPECT_EQ(rare->transform().GetSiblingIndex(), maker().transform().childCount() - 1)
      << "after every crowd, as one built now";
}

TEST_F(CrowdPoolTest, ADryPoolBuildsMore) {
  HumanMaker::RarePoolSize = 1;
  LoadMain();
  StartMatch();
  // Three asked of a pool of one: one is taken from it and two are built on the spot.
  HumanGroup* first = maker().MakeRareHuman({10, 0, 10}, 3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(maker().RarePoolRemaining(), 0);
  engine::Transform& spawner = maker().transform();
  const int n = spawner.childCount();
  // The first of the three is the one returned, and all three end up last among the children, in
  // the order they were made.
  EXPECT_EQ(&spawner.GetChild(n - 3)->gameObject(), &first->gameObject());
  for (int i = n - 3; i < n; ++i) {
    auto* crowd = spawner.GetChild(i)->gameObject().GetComponent<HumanGroup>();
    ASSERT_NE(crowd, nullptr);
    EXPECT_TRUE(crowd->isRare);
    EXPECT_TRUE(crowd->gameObject().activeInHierarchy());
  }
}

}  // namespace
