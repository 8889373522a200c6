/*
 * Pins down the behaviour of the engine's core: transform hierarchies and their version counter,
 * lookup by name, events, random numbers, game time and the cast helper. The CoreTest cases build
 * objects inside the engine fixture and call Step to run frames, which is also how destroyed
 * objects are gone before the next lookup. The RandomGenerator and FastCast cases need no engine
 * and use plain TEST. Many checks depend on what was read or changed just before them, so the
 * order of statements within a case is part of what it tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/Event.h"
#include "engine/core/FastCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Time.h"
#include "support/VectorAsserts.h"

using namespace engine;

namespace {

class CoreTest : public EngineTest {};

TEST_F(CoreTest, TransformHierarchyAndConversions) {
  GameObject* parent = GameObject::Create("p");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("c", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  // A yaw of 90 degrees turns +z into +x. The child's local (0, 0, 1) is scaled to (0, 0, 2),
  // turned to (2, 0, 0) and moved by the parent's 10, which gives x = 12.
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().forward(), {1, 0, 0});
  ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  // Directions take the rotation but not the scale: the result has length 1, although the parent's
  // scale is 2.
  ExpectNear(parent->transform().TransformDirection({0, 0, 1}), {1, 0, 0});

  // Keeping the world pose versus keeping the local pose.
  child->transform().SetParent(nullptr, true);
  // With no parent left to supply them, the world position and the scale of 2 have to move into
  // the child's own local values.
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().localScale(), {2, 2, 2});
  child->transform().SetParent(&parent->transform(), false);
  // The local numbers stay as they were and now mean something else: (12, 0, 0) is scaled to 24
  // and turned towards -z, so the world position becomes (10, 0, -24).
  ExpectNear(child->transform().localPosition(), {12, 0, 0});
  ExpectNear(child->transform().position(), parent->transform().TransformPoint({12, 0, 0}));
}

TEST_F(CoreTest, AMoveUpTheTreeChangesTheVersionAndWorldPoseBelow) {
  GameObject* top = GameObject::Create("top");
  GameObject* middle = GameObject::Create("middle", &top->transform());
  GameObject* leaf = GameObject::Create("leaf", &middle->transform());
  Transform& t = leaf->transform();
  ExpectNear(t.position(), {0, 0, 0});
  // The version is a cheap way to notice that a world pose may have changed. It has to differ
  // after a change anywhere above the transform, while the amount it grows by is not checked.
  uint64_t seen = t.version();
  EXPECT_EQ(t.version(), seen) << "reading changes nothing";
  top->transform().SetPosition({5, 0, 0});
  EXPECT_NE(t.version(), seen);
  ExpectNear(t.position(), {5, 0, 0});
  seen = t.version();
  const uint64_t topSeen = top->transform().version();
  t.SetLocalPosition({0, 1, 0});
  EXPECT_EQ(top->transform().version(), topSeen) << "a child's move leaves its parents alone";
  // A new parent moves the world pose of everything below.
  GameObject* other = GameObject::Create("other");
  other->transform().SetPosition({0, 0, 9});
  seen = t.version();
  middle->transform().SetParent(&other->transform(), false);
  EXPECT_NE(t.version(), seen);
  ExpectNear(t.position(), {0, 1, 9});
  seen = t.version();
  other->transform().SetLocalScale({2, 2, 2});
  EXPECT_NE(t.version(), seen);
  // The leaf's local y of 1 is doubled by the scale two levels up, while z = 9 is the position of
  // the scaled object itself and stays.
  ExpectNear(t.position(), {0, 2, 9});
  // Only the middle is read between two moves; the leaf must still learn
  // of the second one.
  middle->transform().SetLocalPosition({1, 0, 0});
  // Reading the middle refreshes it but not the leaf. If that read made the tree look up to date,
  // the next move would stop too early and the leaf would keep its old pose.
  ExpectNear(middle->transform().position(), {2, 0, 9});
  other->transform().SetPosition({0, 0, 0});
  ExpectNear(t.position(), {2, 2, 0});
}

TEST_F(CoreTest, LookAtAndPitchConvention) {
  GameObject* cam = GameObject::Create("cam");
  cam->transform().SetPosition({0, 30.2f, -20.8f});
  cam->transform().LookAt(Vector3::zero());
  Vector3 e = cam->transform().eulerAngles();
  // A positive pitch looks down. The angle follows from the height and the distance along the
  // ground: atan(30.2 / 20.8) is about 55.4 degrees.
  EXPECT_NEAR(e.x, 55.45f, 0.1f);  // looks down onto the ground ahead
  EXPECT_NEAR(e.y, 0.0f, 0.01f);
}

TEST_F(CoreTest, SiblingOrderAndCycleGuard) {
  GameObject* p = GameObject::Create("p");
  GameObject* a = GameObject::Create("a", &p->transform());
  GameObject* b = GameObject::Create("b", &p->transform());
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(p->transform().GetChild(0), &b->transform());
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
  // The capture has to exist before the faulty call, or the error line would be missed.
  LogCapture errors(LogLevel::Error);
  // Hanging p below its own child would close a loop. The call must leave p without a parent, keep
  // its children and log exactly one error.
  p->transform().SetParent(&a->transform());
  EXPECT_EQ(p->transform().parent(), nullptr);
  EXPECT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(p->transform().Find("b"), &b->transform());
}

TEST_F(CoreTest, FindByNameTakesTheFirstActiveInCreationOrder) {
  GameObject* first = GameObject::Create("twin");
  GameObject* second = GameObject::Create("twin");
  GameObject* later = GameObject::Create("other");
  EXPECT_EQ(GameObject::Find("twin"), first);
  first->SetActive(false);
  EXPECT_EQ(GameObject::Find("twin"), second);
  // Renamed after the others: still ahead of them in creation order.
  later->SetName("twin");
  first->SetActive(true);
  EXPECT_EQ(GameObject::Find("twin"), first);
  EXPECT_EQ(GameObject::Find("other"), nullptr) << "the old name is gone";
  Object::Destroy(first);
  Step(1);
  EXPECT_EQ(GameObject::Find("twin"), second);
  // Renaming takes second out of the running for "twin", so the object renamed earlier is now the
  // first of that name.
  second->SetName("single");
  EXPECT_EQ(GameObject::Find("twin"), later);
  EXPECT_EQ(GameObject::Find("single"), second);
}

// Each lookup follows a different way of losing the front of the list: destroyed, renamed, or gone
// earlier from the middle.
TEST_F(CoreTest, FindByNameKeepsCreationOrderAsManyOfOneNameComeAndGo) {
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 6; ++i) crowd.push_back(GameObject::Create("Human"));
  Object::Destroy(crowd[0]);
  Object::Destroy(crowd[3]);
  Step(1);
  EXPECT_EQ(GameObject::Find("Human"), crowd[1]);
  Object::Destroy(crowd[1]);
  crowd[2]->SetName("Rare");
  Step(1);
  // Numbers 0, 1 and 3 are destroyed and 2 has a new name, so 4 is the oldest left.
  EXPECT_EQ(GameObject::Find("Human"), crowd[4]);
  // Created while 4 and 5 still exist, so it starts at the back and has to move up once they are
  // gone.
  GameObject* late = GameObject::Create("Human");
  Object::Destroy(crowd[4]);
  Object::Destroy(crowd[5]);
  Step(1);
  EXPECT_EQ(GameObject::Find("Human"), late);
  EXPECT_EQ(GameObject::Find("Rare"), crowd[2]);
  Object::Destroy(late);
  Step(1);
  EXPECT_EQ(GameObject::Find("Human"), nullptr);
}

// A change stops at a transform whose children nobody read; once one of
// them is read, the next change must reach it (and only then).
TEST_F(CoreTest, AChangeReachesEachChildReadSinceTheLastOne) {
  GameObject* crowd = GameObject::Create("crowd");
  GameObject* a = GameObject::Create("a", &crowd->transform());
  GameObject* b = GameObject::Create("b", &crowd->transform());
  a->transform().SetLocalPosition({1, 0, 0});
  b->transform().SetLocalPosition({0, 0, 1});
  ExpectNear(crowd->transform().position(), {0, 0, 0});
  crowd->transform().SetPosition({5, 0, 0});
  crowd->transform().SetPosition({6, 0, 0});  // nobody read a or b in between
  // b missed two moves in a row and must show the last: 6 from the parent plus its own z of 1.
  ExpectNear(b->transform().position(), {6, 0, 1});
  const uint64_t seenB = b->transform().version();
  crowd->transform().SetPosition({7, 0, 0});
  EXPECT_NE(b->transform().version(), seenB);
  ExpectNear(b->transform().position(), {7, 0, 1});
  // a has not been read since its local position was set, so this read has to catch up with all
  // three moves at once: 7 + 1 = 8.
  ExpectNear(a->transform().position(), {8, 0, 0});
  crowd->transform().SetPosition({9, 0, 0});
  crowd->transform().SetPosition({10, 0, 0});
  ExpectNear(a->transform().position(), {11, 0, 0});
  ExpectNear(b->transform().position(), {10, 0, 1});
}

TEST_F(CoreTest, EventsAreSafeToChangeDuringInvoke) {
  Event<int> event;
  std::vector<int> calls;
  // Declared ahead of the first listener, which captures it by reference. It gets its value from
  // the second Add, before Invoke runs anything.
  EventHandle second;
  event.Add([&](int v) {
    calls.push_back(v);
    event.Remove(second);                           // removed before it runs
    event.Add([&](int w) { calls.push_back(w * 10); });  // first runs next time
  });
  second = event.Add([&](int v) { calls.push_back(-v); });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{1}));
  calls.clear();
  event.Invoke(2);
  // The first listener gives 2 and the one it added last time gives 20. It also adds another
  // listener in this round, which must stay silent until a later Invoke, and it removes the same
  // handle again, which must do no harm.
  EXPECT_EQ(calls, (std::vector<int>{2, 20}));
  event.RemoveAll();
  EXPECT_TRUE(event.IsEmpty());
}

// Two generators with one seed are drawn from in lockstep. Whatever a draws, b must draw as well,
// even where b's result is thrown away, or the later comparisons would be between different places
// in the sequence.
TEST(RandomGenerator, RangesAndSeeds) {
  RandomGenerator a(7), b(7);
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    int v = a.Range(0, 3);
    EXPECT_EQ(v, b.Range(0, 3));
    seen.insert(v);
    float f = a.Range(2.0f, 2.0f);
    EXPECT_EQ(f, 2.0f);
    b.Range(2.0f, 2.0f);
    float u = a.Value();
    EXPECT_EQ(u, b.Value());
    EXPECT_TRUE(u >= 0.0f && u <= 1.0f);
    EXPECT_LE(a.InsideUnitSphere().sqrMagnitude(), 1.0f);
    b.InsideUnitSphere();
  }
  RandomGenerator seven(7), eight(8);
  int same = 0;
  for (int i = 0; i < 16; ++i) same += seven.Range(0, 1000000) == eight.Range(0, 1000000);
  // One chance match in 16 draws is tolerated, since two different sequences may agree now and
  // then.
  EXPECT_LT(same, 2) << "different seeds give different draws";
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "the top of an integer range is excluded";
  // An empty integer range gives back its lower end, even though the top is otherwise excluded.
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_NEAR(a.OnUnitSphere().magnitude(), 1.0f, 1e-5f);
  Quaternion q = a.Rotation();
  EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
}

TEST_F(CoreTest, TimeAdvancesAndFixedStepsAreCapped) {
  Step(30);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
  // Fifty fixed steps in one second of game time make a fixed step 0.02 s long.
  EXPECT_EQ(engine().time().fixedStepCount, 50);
  Step(1, 2.5);  // a very long frame runs at most ten steps and drops the rest
  // 2.5 s would call for 125 steps, but ten run, taking the count from 50 to 60. The cap applies
  // to the fixed steps alone: deltaTime still reports the full 2.5 s.
  EXPECT_EQ(engine().time().fixedStepCount, 60);
  EXPECT_NEAR(Time::deltaTime(), 2.5f, 1e-4f);
}

}  // namespace

namespace {
// The virtual destructor makes the type polymorphic, which dynamic_cast from it requires, and lets
// a unique_ptr to the base delete a leaf correctly.
struct CastBase {
  virtual ~CastBase() = default;
};
struct CastMiddle : CastBase {};
// Even numbers derive through CastMiddle and odd ones straight from CastBase, so a cast to
// CastMiddle succeeds for CastLeaf<4> and gives null for CastLeaf<5>.
template <int N>
struct CastLeaf : std::conditional_t<N % 2 == 0, CastMiddle, CastBase> {
  int tag = N;
};
// Makes one object of a separate type for each number in the sequence. The comma fold runs from
// left to right, so element i is a CastLeaf<i>.
template <int... N>
std::vector<std::unique_ptr<CastBase>> MakeLeaves(std::integer_sequence<int, N...>) {
  std::vector<std::unique_ptr<CastBase>> out;
  (out.push_back(std::make_unique<CastLeaf<N>>()), ...);
  return out;
}
}  // namespace

// More types than the memo has room for, asked twice over: every answer
// (and pointer adjustment) still matches dynamic_cast, whether remembered,
// probed past a neighbour or worked out afresh once the table is full.
TEST(FastCast, ManyTypesEachGetTheirOwnAnswer) {
  const auto leaves = MakeLeaves(std::make_integer_sequence<int, 160>{});
  // The second round asks about types already seen, so an answer remembered wrongly in the first
  // shows up here.
  for (int round = 0; round < 2; ++round) {
    for (const auto& leaf : leaves) {
      CastBase* p = leaf.get();
      EXPECT_EQ(FastCast<CastMiddle>(p), dynamic_cast<CastMiddle*>(p));
      EXPECT_EQ(FastCast<CastBase>(p), p);
    }
  }
  // The cast gives the null pointer a type, from which the template can deduce its source class.
  EXPECT_EQ(FastCast<CastMiddle>(static_cast<CastBase*>(nullptr)), nullptr);
}
