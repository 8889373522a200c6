/*
 * Walks kinematic bodies through triggers in small steps and checks when the enter and exit
 * callbacks come. The first test runs once for each pair of shapes in the table, which supplies
 * the functions that build both shapes and the distance at which they touch. The second puts two
 * triggers on one body and checks that their logs stay apart. The walkers move only by
 * MovePosition followed by one step, so each position read is the one the step has just handled.
 */
#include <functional>
#include <string>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

// A trigger at the origin and a kinematic body that walks through it along
// the x axis, 0.05 m a step: where the enter and the exit come.
struct Crossing {
  const char* name;
  std::function<Collider*(PhysicsTest&)> trigger;  // at the origin
  std::function<Collider*(GameObject&)> walker;    // added to the walker's object
  float touchAt;                                   // centre distance at which they first touch
};

// gtest finds this by argument lookup and prints the case's name in its messages; without it, it
// would fall back on a dump of the struct's bytes.
void PrintTo(const Crossing& c, std::ostream* os) { *os << c.name; }

// The shape builders are public because the table of cases below names them from outside the
// class. They are static and match the function types in Crossing, so the trigger builders take a
// fixture they do not use.
class TriggerShapesTest : public PhysicsTest, public ::testing::WithParamInterface<Crossing> {
 public:
  static Collider* TriggerSphere(PhysicsTest&) {
    auto* s = Object("gate", Vector3::zero())->AddComponent<SphereCollider>();
    s->SetRadius(1);
    return s;
  }
  static Collider* TriggerBox(PhysicsTest&) {
    auto* b = Object("gate", Vector3::zero())->AddComponent<BoxCollider>();
    b->SetSize({2, 2, 2});
    return b;
  }
  static Collider* Sphere(GameObject& go) {
    auto* s = go.AddComponent<SphereCollider>();
    s->SetRadius(0.5f);
    return s;
  }
  static Collider* Cube(GameObject& go) {
    auto* b = go.AddComponent<BoxCollider>();
    b->SetSize({1, 1, 1});
    return b;
  }
  static Collider* Capsule(GameObject& go, int direction) {
    auto* c = go.AddComponent<CapsuleCollider>();
    c->SetRadius(0.25f);
    c->SetHeight(2);
    c->SetDirection(direction);
    return c;
  }
};

TEST_P(TriggerShapesTest, EntersWhenTheShapesFirstTouchAndLeavesWhenTheyPart) {
  const Crossing& c = GetParam();
  Collider* gate = c.trigger(*this);
  gate->SetIsTrigger(true);
  ContactLog* gateLog = Log(*gate);
  GameObject* walker = Object("walker", {-4, 0, 0});
  Collider* shape = c.walker(*walker);
  Rigidbody* body = Body(*shape, true, false);
  // 99 means not seen yet. The walk stays between -4 and 4, so no real position can equal it.
  float enteredAt = 99, leftAt = 99;
  // 160 steps of 0.05 m make 8 m, from x = -4 to 4, which clears the widest pair, touching at 2.0,
  // on both sides.
  for (int i = 0; i < 160; ++i) {
    body->MovePosition(walker->transform().position() + Vector3{0.05f, 0, 0});
    Run(1);
    const float x = walker->transform().position().x;
    if (enteredAt == 99 && gateLog->Count("enter") == 1) enteredAt = x;
    if (leftAt == 99 && gateLog->Count("exit") == 1) leftAt = x;
  }
  EXPECT_EQ(gateLog->Count("enter"), 1);
  EXPECT_EQ(gateLog->Count("exit"), 1);
  // A contact is noticed at the first step that ends past it, up to 0.05 m late; the extra 0.001
  // leaves room for rounding.
  EXPECT_NEAR(enteredAt, -c.touchAt, 0.051f);
  EXPECT_NEAR(leftAt, c.touchAt, 0.051f);
}

// touchAt adds the two half extents along x. The trigger gives 1 as sphere or box, the sphere and
// cube walkers add 0.5, and the capsule adds half its height, 1, when lengthwise but only its
// radius, 0.25, when upright. The names become parts of the test names, so they must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerShapesTest,
    ::testing::Values(
        Crossing{"sphere_sphere", TriggerShapesTest::TriggerSphere, TriggerShapesTest::Sphere, 1.5f},
        Crossing{"sphere_box", TriggerShapesTest::TriggerSphere, TriggerShapesTest::Cube, 1.5f},
        Crossing{"sphere_capsule_lengthwise", TriggerShapesTest::TriggerSphere,
                 [](GameObject& go) { return TriggerShapesTest::Capsule(go, 0); }, 2.0f},
        Crossing{"sphere_capsule_upright", TriggerShapesTest::TriggerSphere,
                 [](GameObject& go) { return TriggerShapesTest::Capsule(go, 1); }, 1.25f},
        Crossing{"box_box", TriggerShapesTest::TriggerBox, TriggerShapesTest::Cube, 1.5f},
        Crossing{"box_sphere", TriggerShapesTest::TriggerBox, TriggerShapesTest::Sphere, 1.5f}),
    [](const ::testing::TestParamInfo<Crossing>& info) { return std::string(info.param.name); });

// A body with a small and a large trigger: each hears only its own overlap.
TEST_F(PhysicsTest, EachTriggerOfABodyReportsItsOwnOverlap) {
  GameObject* root = Object("dino", Vector3::zero());
  Body(*root->AddComponent<BoxCollider>(), true, false);
  root->GetComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
  auto trigger = [&](const char* name, float radius) {
    // The child gets no position of its own and stays at the root's centre. Its log sits on the
    // child, not on the root, so it hears that one trigger.
    GameObject* go = GameObject::Create(name, &root->transform());
    auto* s = go->AddComponent<SphereCollider>();
    s->SetRadius(radius);
    s->SetIsTrigger(true);
    return go->AddComponent<ContactLog>();
  };
  ContactLog* mouth = trigger("mouth", 0.5f);
  ContactLog* detector = trigger("detector", 3);
  GameObject* crowd = Object("crowd", {-6, 0, 0});
  Rigidbody* body = Body(*crowd->AddComponent<SphereCollider>(), true, false);
  crowd->GetComponent<SphereCollider>()->SetRadius(0.5f);
  // Walks towards greater x only. The small margin keeps rounding errors in the summed steps from
  // adding one step too many.
  auto walkTo = [&](float x) {
    while (crowd->transform().position().x < x - 1e-4f) {
      body->MovePosition(crowd->transform().position() + Vector3{0.1f, 0, 0});
      Run(1);
    }
  };
  // With the crowd's radius of 0.5, the detector reaches 3.5 and the mouth 1.0. So -3.2 is inside
  // the detector alone, 1.5 is out of the mouth only, and 4 is out of both.
  walkTo(-3.2f);
  EXPECT_EQ(detector->Count("enter"), 1);
  EXPECT_EQ(mouth->Count("enter"), 0);
  walkTo(0);
  EXPECT_EQ(mouth->Count("enter"), 1);
  EXPECT_EQ(detector->Count("exit"), 0);
  walkTo(1.5f);
  EXPECT_EQ(mouth->Count("exit"), 1);
  EXPECT_EQ(detector->Count("exit"), 0);
  walkTo(4);
  EXPECT_EQ(detector->Count("exit"), 1);
  // One enter and one exit are the detector's whole record: the body's own box and the other
  // trigger do not appear in it.
  ASSERT_EQ(detector->entries.size(), 2u);
  EXPECT_EQ(detector->entries[0].other, "crowd");
}

}  // namespace
