/*
 * Checks what overlap and ray queries return: which colliders, in what order for rays, and how
 * soon a change to the scene shows up. Most tests place shapes at worked-out distances, query, and
 * compare object names through Names. Several move, disable or destroy objects without running a
 * step afterwards, because a query has to answer for the scene as it stands at the call. The last
 * test holds the list-filling forms against the ones that return a new list, and LayerMaskTest
 * covers the names and bits that masks are built from.
 */
#include <algorithm>
#include <set>

#include "PhysicsFixture.h"
#include "engine/physics/LayerMask.h"

using namespace engine;

namespace {

class QueriesTest : public PhysicsTest {
 protected:
  // A set makes the comparison independent of the order of the results. It also merges two
  // colliders on one object into one name, so tests that care about the number of colliders check
  // size() instead.
  static std::set<std::string> Names(const std::vector<Collider*>& found) {
    std::set<std::string> out;
    for (Collider* c : found) out.insert(c->gameObject().name());
    return out;
  }
};

TEST_F(QueriesTest, OverlapSphereFindsExactlyTheCollidersInRange) {
  // Around a sphere of radius 2 at the origin: surfaces just inside and just outside.
  Box("boxIn", {2.49f, 0, 0});                  // near face at 1.99
  Box("boxOut", {-2.51f, 0, 0});                // near face at -2.01
  Ball("ballIn", {0, 2.49f, 0});                // surface at 1.99
  Ball("ballOut", {0, -2.51f, 0});
  auto* capsule = Object("capsuleIn", {0, 0, 2.9f})->AddComponent<CapsuleCollider>();
  capsule->SetDirection(2);                     // along z: its near end is at 1.9
  // On each axis alone the corner is only 1.7 away, less than the radius of 2, so a test against
  // the sphere's bounding box would wrongly include it.
  Box("corner", {2.2f, 2.2f, 0});               // its corner (1.7, 1.7) is 2.4 away: outside
  Box("triggerIn", {0, 0, -2.4f})->SetIsTrigger(true);
  Box("ignoreRaycast", {0, 0, 0}, Vector3::one(), 2);
  Body(*Ball("bodyIn", {1, 1, 0}, 0.2f), true);

  std::set<std::string> expected{"boxIn", "ballIn", "capsuleIn", "triggerIn", "ignoreRaycast", "bodyIn"};
  // With no mask given, triggers and the "Ignore Raycast" layer are included. The default raycast
  // mask in the next check drops that layer.
  EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero(), 2.0f)), expected);
  EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero(), 2.0f, LayerMask::kDefaultRaycastLayers)).count("ignoreRaycast"),
            0u);
  EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero(), 2.0f, 1 << 2)), (std::set<std::string>{"ignoreRaycast"}));
}

TEST_F(QueriesTest, QueriesSeeTransformsMovedSinceTheLastStep) {
  BoxCollider* box = Box("box", {10, 0, 0});
  SphereCollider* ball = Ball("ball", {-10, 0, 0});
  Body(*ball, false, false)->SetVelocity({20, 0, 0});
  Run(1);
  // No step runs between this move and the query, so the query itself has to pick up the new
  // transform.
  box->transform().SetPosition({0, 0, 0});
  EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero(), 0.1f)), (std::set<std::string>{"box"}));
  Run(24);  // the ball flies on to about x = -0.4
  EXPECT_EQ(Physics::OverlapSphere({-0.4f, 0, 0}, 0.05f).size(), 2u) << "a body moved by the last step";
}

TEST_F(QueriesTest, QueriesBetweenStepsSeeEveryMoveMadeBetweenThem) {
  // A spawner asks spot after spot in one frame; what moves between two of
  // its questions (an object, or only its parent) must show in the next.
  BoxCollider* box = Box("box", {10, 0, 0});
  GameObject* holder = Object("holder", {20, 0, 0});
  BoxCollider* carried = Box("carried", {0, 0, 0});
  // Passing false keeps the local position, so the box's local zero now means the holder's place
  // at x = 20 and the origin is empty.
  carried->transform().SetParent(&holder->transform(), false);
  Run(1);
  EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero(), 0.1f).empty());
  EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero(), 0.1f).empty()) << "asked twice, nothing moved";
  box->transform().SetPosition({0, 0, 0});
  EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero(), 0.1f)), (std::set<std::string>{"box"}));
  // Only the parent moves. The carried box's own local position stays as it was, so its world
  // position has to be worked out through the parent.
  holder->transform().SetPosition({0, 0, 0});
  EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero(), 0.1f)), (std::set<std::string>{"box", "carried"}));
  box->SetEnabled(false);
  EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero(), 0.1f)), (std::set<std::string>{"carried"}));
}

TEST_F(QueriesTest, AmongManyStillCollidersQueriesSeeTheFewThatMoved) {
  // A sync between two queries looks only at the transforms that moved:
  // with a city standing still, each kind of move must still be seen.
  for (int i = 0; i < 40; ++i) Box("still" + std::to_string(i), {100.0f + 2.0f * static_cast<float>(i), 0, 0});
  BoxCollider* box = Box("box", {50, 0, 0});
  BoxCollider* rider = Box("rider", {60, 0, 0});
  // The kinematic carrier and the rider start at the same point, so after the parenting below they
  // stay together wherever the carrier is put.
  Rigidbody* carrier = Body(*Box("carrier", {60, 0, 0}), true, false);
  rider->transform().SetParent(&carrier->transform(), true);
  GameObject* gone = &Box("spare", {80, 0, 0})->gameObject();
  Run(1);
  EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero(), 0.1f).empty());
  box->transform().SetPosition(Vector3::zero());
  EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero(), 0.1f)), (std::set<std::string>{"box"}));
  carrier->transform().SetPosition({0, 0, 3});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 3}, 0.1f)), (std::set<std::string>{"carrier", "rider"}))
      << "a Rigidbody moved by its transform, and a collider below it";
  // A second collider on a transform the world already watches moves with it.
  box->gameObject().AddComponent<SphereCollider>()->SetRadius(0.5f);
  box->transform().SetPosition({0, 0, -3});
  // Counted by size because both colliders sit on the object "box" and Names would show them as
  // one.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, -3}, 0.1f).size(), 2u);
  // Off, moved while off, on again: found where it is now.
  gone->SetActive(false);
  gone->transform().SetPosition({3, 0, 0});
  EXPECT_TRUE(Physics::OverlapSphere({3, 0, 0}, 0.1f).empty());
  gone->SetActive(true);
  EXPECT_EQ(Names(Physics::OverlapSphere({3, 0, 0}, 0.1f)), (std::set<std::string>{"spare"}));
  // Destroyed at once, then another moved: the world forgets the one and sees the other.
  Object::DestroyImmediate(gone);
  EXPECT_TRUE(Physics::OverlapSphere({3, 0, 0}, 0.1f).empty());
  // Takes the very spot the destroyed object had, so a leftover entry would show up as a wrong
  // name.
  box->transform().SetPosition({3, 0, 0});
  EXPECT_EQ(Names(Physics::OverlapSphere({3, 0, 0}, 0.1f)), (std::set<std::string>{"box"}));
}

TEST_F(QueriesTest, ARayUpThroughAStackOfThreeBoxesHitsAllThreeNearestFirst) {
  // Created out of order on purpose of the check: top, bottom, middle. Results in creation order
  // would fail the nearest-first comparison.
  Box("top", {0, 5, 0});
  Box("bottom", {0, 1, 0});
  Box("middle", {0, 3, 0});
  Box("skipped", {0, 7, 0}, Vector3::one(), 2);  // "Ignore Raycast"
  std::vector<RaycastHit> hits = Physics::RaycastAll({0, -1, 0}, Vector3::up());
  ASSERT_EQ(hits.size(), 3u);
  const char* order[] = {"bottom", "middle", "top"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(hits[i].collider()->gameObject().name(), order[i]);
    // The ray starts at y = -1 and the undersides lie at 0.5, 2.5 and 4.5, which gives distances
    // of 1.5, 3.5 and 5.5. A maximum of 4 therefore keeps two of them.
    EXPECT_NEAR(hits[i].distance, 1.5f + 2.0f * static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(hits[i].point.y, 0.5f + 2.0f * static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(hits[i].normal.y, -1.0f, 1e-5f);
  }
  EXPECT_EQ(Physics::RaycastAll({0, -1, 0}, Vector3::up(), 4.0f).size(), 2u) << "max distance";
  EXPECT_EQ(Physics::RaycastAll({0, 1, 0}, Vector3::up()).size(), 2u) << "the box holding the origin is not hit";
  RaycastHit first;
  // The direction has length 3, so this also shows that a direction need not be a unit vector to
  // find the nearest box.
  ASSERT_TRUE(Physics::Raycast({0, -1, 0}, {0, 3, 0}, first));
  EXPECT_EQ(first.collider()->gameObject().name(), "bottom");
  EXPECT_FALSE(Physics::Raycast({0, -1, 0}, Vector3::down()));
}

TEST_F(QueriesTest, RaysMeetRotatedAndRoundShapes) {
  BoxCollider* box = Box("box", {0, 0, 5}, {2, 2, 2});
  // Turned by 45 degrees, the 2 m box points an edge at the ray that lies √2, about 1.414, from
  // its centre, so the hit comes at 5 - 1.414 = 3.586.
  box->transform().SetRotation(Quaternion::Euler(0, 45, 0));  // a corner faces the ray
  auto* capsule = Object("capsule", {0, 0, -5})->AddComponent<CapsuleCollider>();
  capsule->SetDirection(0);  // lying across the ray
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(2.0f), 1e-4f);
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::back(), hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, 1.0f, 1e-4f);
  // The capsule reaches 1 m from its centre with a radius of 0.5, so its end sphere is centred at
  // x = 0.5. At x = 0.9 the ray is 0.4 off that centre and meets the surface at a height of √(0.25
  // - 0.16) = 0.3.
  ASSERT_TRUE(Physics::Raycast({0.9f, 5, -5}, Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, std::sqrt(0.25f - 0.16f), 1e-4f) << "the round end of the capsule";
}

TEST_F(QueriesTest, SwitchedOffCollidersLeaveTheQueriesAtOnce) {
  BoxCollider* box = Box("box", {0, 0, 0});
  // No step has run yet, so a new collider must be visible to queries before the first one.
  ASSERT_EQ(Physics::OverlapSphere(Vector3::zero(), 1.0f).size(), 1u);
  box->SetEnabled(false);
  EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero(), 1.0f).empty());
  EXPECT_FALSE(Physics::Raycast({0, -5, 0}, Vector3::up()));
}

TEST(LayerMaskTest, NamesTheEngineLayersAndTheGameRegistersItsOwn) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
  LayerMask::SetLayerName(10, "Human");
  LayerMask::SetLayerName(15, "OB");
  EXPECT_EQ(LayerMask::NameToLayer("Human"), 10);
  EXPECT_EQ(LayerMask::LayerToName(15), "OB");
  // A name that is not registered adds no bit. NameToLayer gives -1 for it, which is not a valid
  // shift count, so it cannot simply be turned into a bit.
  EXPECT_EQ(LayerMask::GetMask({"Human", "OB", "Nowhere"}), (1 << 10) | (1 << 15));
  EXPECT_EQ(LayerMask::kDefaultRaycastLayers & (1 << 2), 0);
}

TEST_F(QueriesTest, TheNonAllocFormsReplaceTheListWithWhatTheOthersReturn) {
  for (int i = 0; i < 6; ++i) Box("box" + std::to_string(i), {0, 2.0f * static_cast<float>(i) + 1, 0});
  Ball("far", {40, 0, 0});
  std::vector<Collider*> found{nullptr, nullptr, nullptr};  // stale entries from an earlier call
  std::vector<RaycastHit> hits(9);
  struct Case {
    Vector3 center;
    float radius;
  };
  // The boxes stand at y = 1, 3, 5 and so on up to 11. The first sphere spans 0.5 to 5.5 and meets
  // three of them, the second meets only "far", and the third nothing, so the reused list has to
  // shrink each time.
  for (const Case& c : {Case{{0, 3, 0}, 2.5f}, Case{{40, 0, 0}, 1}, Case{{-40, 0, 0}, 1}}) {
    const int n = Physics::OverlapSphereNonAlloc(c.center, c.radius, found);
    EXPECT_EQ(n, static_cast<int>(found.size()));
    EXPECT_EQ(found, Physics::OverlapSphere(c.center, c.radius)) << c.center.x;
    EXPECT_EQ(Names(found).size(), c.center.x == 0 ? 3u : c.center.x > 0 ? 1u : 0u) << c.center.x;
  }
  // A length of 4 reaches y = 3 and hits two boxes, 100 hits all six, and 0 hits none, so the list
  // must both grow and shrink between calls.
  for (float length : {4.0f, 100.0f, 0.0f}) {
    const int n = Physics::RaycastAllNonAlloc({0, -1, 0}, Vector3::up(), hits, length);
    EXPECT_EQ(n, static_cast<int>(hits.size()));
    std::vector<RaycastHit> expected = Physics::RaycastAll({0, -1, 0}, Vector3::up(), length);
    // Asserted, not just expected, because the loop below indexes both lists by the length of the
    // first.
    ASSERT_EQ(hits.size(), expected.size()) << length;
    for (size_t i = 0; i < hits.size(); ++i) {
      EXPECT_EQ(hits[i].collider(), expected[i].collider());
      EXPECT_EQ(hits[i].distance, expected[i].distance);
    }
  }
  EXPECT_EQ(hits.size(), 0u) << "a ray of no length hits nothing";
  RaycastHit nearest;
  ASSERT_TRUE(Physics::Raycast({0, -1, 0}, Vector3::up(), nearest));
  EXPECT_EQ(nearest.collider()->gameObject().name(), "box0");
  EXPECT_FALSE(Physics::Raycast({0, -1, 0}, Vector3::down()));
}

}  // namespace
