/*
 * Sends sphere bodies on a self-ignoring layer at each other, at a trigger and at a wall, and
 * counts the callbacks their logs hear. SetUp switches the layer's self-collision off before a
 * test adds its objects, so the crowds start out passing through each other. Two tests then lift
 * this, one by changing the rule, the other by moving one crowd to another layer. Two crowds 4 m
 * apart, each at 2 m/s, would touch after 0.75 s.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/RaycastHit.h"

using namespace engine;

namespace {

constexpr int kCrowd = 10, kSensor = 13;

// Crowds on a layer that ignores itself live in a broadphase tree of their
// own; they must still meet everything else.
class LayerTreesTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Physics::IgnoreLayerCollision(kCrowd, kCrowd, true);
  }
  // A dynamic crowd without gravity, with a log.
  ContactLog* Crowd(const std::string& name, const Vector3& at, const Vector3& velocity = Vector3::zero()) {
    SphereCollider* s = Ball(name, at, 0.5f, kCrowd);
    Body(*s, false, false)->SetVelocity(velocity);
    return Log(*s);
  }
};

TEST_F(LayerTreesTest, CrowdsPassThroughEachOtherButMeetWallsAndTriggers) {
  ContactLog* a = Crowd("a", {-2, 0.5f, 0}, {2, 0, 0});
  ContactLog* b = Crowd("b", {2, 0.5f, 0}, {-2, 0, 0});
  BoxCollider* sensor = Box("sensor", {0, 0.5f, 0}, {1, 1, 1}, kSensor);
  sensor->SetIsTrigger(true);
  ContactLog* sensorLog = Log(*sensor);
  ContactLog* wall = Log(*Box("wall", {0, 0.5f, 4}, {10, 2, 1}));
  ContactLog* c = Crowd("c", {0, 0.5f, 0.5f}, {0, 0, 3});
  RunSeconds(2);
  EXPECT_EQ(a->Count("collision"), 0) << "crowds never meet each other";
  EXPECT_EQ(b->Count("collision"), 0);
  EXPECT_EQ(a->Count("enter"), 1) << "but do meet the sensor";
  EXPECT_EQ(b->Count("enter"), 1);
  // The third enter is c's: it starts at z 0.5, on the sensor's face, so it overlaps from the
  // beginning.
  EXPECT_EQ(sensorLog->Count("enter"), 3);
  EXPECT_EQ(c->Count("collision"), 1) << "and the wall";
  EXPECT_EQ(wall->Count("collision"), 1);
  // The near face is at 4 - 0.5 = 3.5, so the ball stops with its centre near 3.0. Unhindered it
  // would reach 0.5 + 3 * 2 = 6.5.
  EXPECT_LT(c->gameObject().transform().position().z, 3.5f) << "which stops it";
}

TEST_F(LayerTreesTest, QueriesFindCrowds) {
  Crowd("crowd", {3, 0.5f, 0});
  Ball("other", {-3, 0.5f, 0});
  std::vector<std::string> found;
  for (Collider* c : Physics::OverlapSphere({3, 0.5f, 0}, 1)) found.push_back(c->gameObject().name());
  EXPECT_EQ(found, std::vector<std::string>{"crowd"});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {1, 0, 0}, hit, 10));
  EXPECT_EQ(hit.collider()->gameObject().name(), "crowd");
}

TEST_F(LayerTreesTest, CrowdsMeetOnceTheirLayerMeetsItself) {
  ContactLog* a = Crowd("a", {-2, 0.5f, 0}, {2, 0, 0});
  Crowd("b", {2, 0.5f, 0}, {-2, 0, 0});
  // One step under the old rule comes first, so the change has to reach bodies that are already
  // being simulated.
  Run(1);
  Physics::IgnoreLayerCollision(kCrowd, kCrowd, false);
  RunSeconds(2);
  EXPECT_EQ(a->Count("collision"), 1);
  EXPECT_LT(a->gameObject().transform().position().x, 0.0f) << "bounced back or stopped";
}

TEST_F(LayerTreesTest, ACrowdThatChangesLayerMeetsItsKind) {
  ContactLog* a = Crowd("a", {-2, 0.5f, 0}, {2, 0, 0});
  Crowd("b", {2, 0.5f, 0}, {-2, 0, 0});
  a->gameObject().SetLayer(0);
  RunSeconds(2);
  EXPECT_EQ(a->Count("collision"), 1);
}

}  // namespace
