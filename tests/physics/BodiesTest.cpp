/*
 * Checks how rigid bodies and colliders behave in the physics world: falling and resting,
 * constraints, kinematic moves, compounds, scaling and sleep. Each test builds a small scene with
 * the fixture's helpers, runs a number of fixed steps of 0.02 seconds, and reads transforms,
 * velocities, contact logs or queries. State passes both ways: changes made to a transform reach
 * the body before a step, and the simulated pose is written back after it. The later tests deal
 * with kinematic bodies that fall asleep and with bodies reused by other colliders.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

class BodiesTest : public PhysicsTest {};

TEST_F(BodiesTest, DroppedBodyComesToRestOnStaticBox) {
  Box("ground", {0, -0.5f, 0}, {10, 1, 10});  // top face at y = 0
  SphereCollider* ball = Ball("ball", {0.5f, 3, 0});
  Rigidbody* rb = Body(*ball);

  // A fifth of a second: the ball has dropped only about 0.2 and is still in the air.
  Run(10);
  EXPECT_LT(ball->transform().position().y, 3.0f) << "the pose is written back after each step";
  EXPECT_LT(rb->velocity().y, 0.0f);

  RunSeconds(4);
  // The ball's radius of 0.5 on a top face at 0 puts its centre at 0.5.
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(ball->transform().position().x, 0.5f, 0.03f);
  EXPECT_LT(rb->velocity().magnitude(), 0.05f);
  EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(BodiesTest, Constraints84KeepAPushedBodyAtItsHeightAndUpright) {
  Box("ground", {0, -0.5f, 0}, {40, 1, 40});
  BoxCollider* crowd = Box("crowd", {0, 1.5f, 0});  // floats: gravity is on but the height is frozen
  Rigidbody* rb = Body(*crowd);
  // The checks below show what these flags hold: the height and any tilt about x or z. Sideways
  // travel stays free.
  rb->SetConstraints(static_cast<RigidbodyConstraints>(84));
  // A heavy ball hits it low and off-centre: without constraints it would tip and lift.
  SphereCollider* ball = Ball("ball", {-3, 1.2f, 0.4f}, 0.4f);
  // The first flag makes a body kinematic and the second gives it gravity. Without gravity the
  // ball flies level and strikes below the box's centre.
  Rigidbody* ballRb = Body(*ball, false, false);
  ballRb->SetMass(20);
  ballRb->SetVelocity({12, 0, 0});

  RunSeconds(1.5);
  const Transform& t = crowd->transform();
  EXPECT_GT(t.position().x, 0.5f) << "the push moved it";
  EXPECT_NEAR(t.position().y, 1.5f, 1e-3f);
  EXPECT_NEAR(Vector3::Angle(t.up(), Vector3::up()), 0.0f, 0.1f) << "no tilt about x or z";
  // Exactly zero and not merely near it: a frozen axis must not gather speed from gravity or from
  // the hit.
  EXPECT_EQ(rb->velocity().y, 0.0f);
}

TEST_F(BodiesTest, KinematicMovePositionPushesADynamicBodyAndDynamicMovePositionPlacesIt) {
  BoxCollider* pusher = Box("pusher", {0, 0, 0});
  Rigidbody* kin = Body(*pusher, true);
  SphereCollider* ball = Ball("ball", {1.2f, 0, 0});
  Rigidbody* dyn = Body(*ball, false, false);
  for (int i = 1; i <= 20; ++i) {
    // A target holds for one step, so it is set anew before each Run(1). It moves 0.1 a step,
    // which is 5 metres a second, and ends at 2.0.
    kin->MovePosition({0.1f * static_cast<float>(i), 0, 0});
    Run(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 2.0f, 1e-4f) << "the kinematic body went where it was told";
  EXPECT_GT(ball->transform().position().x, 2.4f) << "and pushed the ball ahead of it";

  // For a dynamic body this is a placement: one step takes the ball to the target, however far
  // away it is.
  dyn->MovePosition({0, 10, 0});
  EXPECT_GT(ball->transform().position().x, 2.4f) << "a move waits for the next step";
  Run(1);
  EXPECT_NEAR(ball->transform().position().y, 10.0f, 0.1f);
}

TEST_F(BodiesTest, GameCodeTransformChangesReachTheBodyBeforeTheStep) {
  SphereCollider* ball = Ball("ball", {0, 0, 0});
  Rigidbody* rb = Body(*ball, false, false);
  rb->SetVelocity({1, 0, 0});
  Run(1);
  ball->transform().SetPosition({50, 0, 0});  // parked far away, as crowds are
  Run(1);
  // The step runs from the new place: 50 plus 1 m/s for 0.02 seconds gives 50.02.
  EXPECT_NEAR(ball->transform().position().x, 50.02f, 1e-3f) << "teleported, velocity kept";
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

TEST_F(BodiesTest, CollidersBelowOneBodyFormOneCompound) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* root = Object("dino", {0, 3, 0});
  Rigidbody* rb = root->AddComponent<Rigidbody>();
  auto* body = root->AddComponent<BoxCollider>();
  // This box spans 0.5 to 1.5 above the root while the foot ends at the root's own height, which
  // leaves a gap of 0.5 between them.
  body->SetCenter({0, 1, 0});
  body->SetSize({1, 1, 1});
  GameObject* footObject = GameObject::Create("foot", &root->transform());
  // The foot is 0.5 high and centred 0.25 below the root, so its sole is 0.5 below. On ground at 0
  // the root therefore rests at 0.5 and the foot's centre at 0.25.
  footObject->transform().SetLocalPosition({0, -0.25f, 0});
  auto* foot = footObject->AddComponent<BoxCollider>();
  foot->SetSize({2, 0.5f, 2});  // overlaps nothing of its own body's
  ContactLog* footLog = Log(*foot);

  RunSeconds(3);
  EXPECT_EQ(PhysicsWorld::Current().BodyCount(), 2) << "ground + one compound";
  EXPECT_NEAR(root->transform().position().y, 0.5f, 0.05f) << "it stands on its foot";
  EXPECT_NEAR(footObject->transform().position().y, 0.25f, 0.05f) << "the child moved with the body";
  // One landing is one entry in the log, although two colliders share the body.
  ASSERT_EQ(footLog->Count("collision"), 1);
  // The contact names the child's collider that touched, not the one beside the Rigidbody on the
  // root.
  EXPECT_EQ(footLog->collisions[0].GetContact(0).thisCollider.Get(), foot);
  (void)rb;
}

TEST_F(BodiesTest, GrowingScaleGrowsTheCollider) {
  BoxCollider* ground = Box("ground", {0, 0, 0}, {10, 1, 10});
  SphereCollider* ball = Ball("ball", {0, 1, 0});
  Body(*ball);
  RunSeconds(2);
  ASSERT_NEAR(ball->transform().position().y, 1.0f, 0.03f);
  // The ground reaches only to z = 5 so far, so a probe at z = 6 finds nothing.
  EXPECT_EQ(Physics::OverlapSphere({0, 1.4f, 6}, 0.1f).size(), 0u);

  ground->transform().SetLocalScale({1.5f, 2, 1.5f});  // top face from 0.5 to 1.0
  EXPECT_NEAR(ground->bounds().size().y, 2.0f, 1e-5f) << "bounds follow at once";
  // The ground now reaches to z = 7.5 with its top at 1.0, and the probe goes down to 0.9. No step
  // has run since the scaling, so the query itself has to see the new size.
  EXPECT_EQ(Physics::OverlapSphere({0, 1.4f, 6}, 0.5f).size(), 1u) << "so do queries";
  RunSeconds(1);
  // The ball is lifted with the surface: the new top at 1.0 plus the radius of 0.5.
  EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.05f) << "and the simulation";
}

TEST_F(BodiesTest, AScaledRigidbodyScalesItsChildColliders) {
  GameObject* root = Object("dino", {0, 0, 0});
  Body(*root->AddComponent<SphereCollider>(), true);
  GameObject* head = GameObject::Create("head", &root->transform());
  head->transform().SetLocalPosition({0, 0, 2});
  auto* mouth = head->AddComponent<SphereCollider>();
  mouth->SetIsTrigger(true);
  Run(1);
  root->transform().SetLocalScale({2, 2, 2});  // a level-up
  // Cast before any further step, so the query must apply the root's new scale to both colliders
  // by itself. The mouth is a trigger and is still reported.
  auto hits = Physics::RaycastAll({0, 0, 10}, Vector3::back());
  ASSERT_EQ(hits.size(), 2u);
  // Doubled, the head sits at z = 4 with a radius of 1, so the ray from 10 meets it after 5. The
  // root's sphere, also of radius 1, follows after 9, and the nearer hit comes first.
  EXPECT_NEAR(hits[0].distance, 10 - 4 - 1, 1e-4f) << "the head moved out and grew";
  EXPECT_EQ(hits[0].collider(), mouth);
  EXPECT_NEAR(hits[1].distance, 10 - 1, 1e-4f);
}

TEST_F(BodiesTest, ABodyWithItsColliderSwitchedOffStillFallsAndSpins) {
  SphereCollider* minion = Ball("minion", {0, 5, 0});
  Rigidbody* rb = Body(*minion);
  minion->SetEnabled(false);  // a dead minion loses its collider but keeps flying
  rb->SetAngularVelocity({0, 10, 0});
  // The limit is applied when the value is set: 10 is asked for and 7 can be read back before any
  // step.
  EXPECT_NEAR(rb->angularVelocity().y, 7.0f, 1e-5f) << "capped like the mainstream engines";
  RunSeconds(1);
  // Nothing lies below to stop it, so it falls freely for a second, about 4.9 metres. The
  // tolerance leaves room for the error of stepping.
  EXPECT_NEAR(minion->transform().position().y, 5 - 0.5f * 9.81f, 0.15f);
  EXPECT_GT(Quaternion::Angle(minion->transform().rotation(), Quaternion::identity()), 10.0f);
}

// A city's buildings and cars are kinematic and stand still all match: they
// must cost nothing, yet wake for whatever moves them.
TEST_F(BodiesTest, AKinematicBodyNothingMovesSleepsAndEveryKindOfMoveWakesIt) {
  struct Case {
    const char* move;
    void (*apply)(Rigidbody&);
  };
  const Case cases[] = {
      {"transform", [](Rigidbody& rb) { rb.transform().SetPosition(rb.position() + Vector3{1, 0, 0}); }},
      {"MovePosition", [](Rigidbody& rb) { rb.MovePosition(rb.position() + Vector3{1, 0, 0}); }},
      {"MoveRotation", [](Rigidbody& rb) { rb.MoveRotation(Quaternion::Euler(0, 30, 0)); }},
  };
  float z = 0;
  for (const Case& c : cases) {
    // Each case gets a box of its own, 5 further along z, so that neither contacts nor queries mix
    // them up.
    Rigidbody* rb = Body(*Box(c.move, {0, 0, z += 5}), true);
    RunSeconds(2.5);
    EXPECT_TRUE(rb->IsSleeping()) << c.move << ": asleep while nothing moves it";
    c.apply(*rb);
    Run(1);
    EXPECT_FALSE(rb->IsSleeping()) << c.move << ": a move wakes it";
    // The probe sits just inside the box's edge at 0.5. After a move of 1 metre that spot is
    // outside the old box, so a stale entry would miss it; after the turn by 30 degrees it is
    // still inside.
    EXPECT_EQ(Physics::OverlapSphere(rb->position() + Vector3{0.45f, 0, 0}, 0.01f).size(), 1u)
        << c.move << ": the broadphase knows where it went";
    RunSeconds(2.5);
    EXPECT_TRUE(rb->IsSleeping()) << c.move << ": standing still again, it dozes off";
  }
}

// The steps pass over a kinematic body that stands asleep: what is asked of
// it in between must still reach the next step and be gone after it.
TEST_F(BodiesTest, WhatIsAskedOfAnIdleKinematicBodyIsHandledByTheNextStepOnly) {
  struct Case {
    const char* ask;
    void (*apply)(Rigidbody&);
  };
  const Case cases[] = {
      {"AddForce", [](Rigidbody& rb) { rb.AddForce({0, 0, 50}, ForceMode::VelocityChange); }},
      {"SetVelocity", [](Rigidbody& rb) { rb.SetVelocity({0, 0, 50}); }},
  };
  float x = 0;
  for (const Case& c : cases) {
    // Without gravity, so that once the body turns dynamic only a leftover push could move it.
    Rigidbody* rb = Body(*Box(c.ask, {x += 5, 0, 0}), true, false);
    RunSeconds(2.5);
    ASSERT_TRUE(rb->IsSleeping()) << c.ask;
    c.apply(*rb);  // nothing for a kinematic body: the next step drops it
    Run(3);
    EXPECT_TRUE(rb->IsSleeping()) << c.ask << ": asked nothing that moves it";
    EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-5f) << c.ask << ": what the step read back";
    rb->SetIsKinematic(false);
    Run(1);
    // A push kept until now would show clearly: 50 metres a second for one step is a whole metre.
    EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f) << c.ask << ": turned dynamic later, it keeps no old push";
    EXPECT_NEAR(rb->transform().position().z, 0.0f, 1e-4f) << c.ask;
  }
}

TEST_F(BodiesTest, ASleepingKinematicBuildingIsStillKickedAndFliesOnceThrown) {
  BoxCollider* building = Box("building", {0, 5, 0}, {4, 10, 4});
  Rigidbody* rb = Body(*building, true, false);
  ContactLog* buildingLog = Log(*building);
  // The ball starts 1.5 short of the building's face at x = -2, counting its radius. At 5 metres a
  // second it arrives after 0.3 seconds, within the half second run below.
  SphereCollider* foot = Ball("foot", {-4, 1, 0});
  Rigidbody* footRb = Body(*foot, false, false);
  ContactLog* footLog = Log(*foot);
  RunSeconds(2.5);
  ASSERT_TRUE(rb->IsSleeping());

  footRb->SetVelocity({5, 0, 0});
  RunSeconds(0.5);
  ASSERT_EQ(footLog->Count("collision"), 1) << "the kick lands on a sleeping building";
  EXPECT_EQ(buildingLog->Count("collision"), 1);
  // Touching the face, the ball's centre is at -2.5; the limit allows a little overlap.
  EXPECT_LT(foot->transform().position().x, -2.4f) << "and it stands like a wall";
  EXPECT_NEAR(building->transform().position().x, 0.0f, 1e-6f);

  // This has to come before the velocities, because a velocity given to a kinematic body is
  // dropped by the next step.
  rb->SetIsKinematic(false);  // what a stomp or a meteor does to it
  rb->SetUseGravity(true);
  rb->SetVelocity({0, 30, 0});
  rb->SetAngularVelocity({3, 0, 0});
  Run(1);
  EXPECT_FALSE(rb->IsSleeping());
  RunSeconds(0.5);
  EXPECT_GT(building->transform().position().y, 10.0f) << "thrown up";
  // Three radians a second for half a second is about 86 degrees, so 20 is passed by far.
  EXPECT_GT(Quaternion::Angle(building->transform().rotation(), Quaternion::identity()), 20.0f) << "and toppling";
}

}  // namespace

namespace {

class RecycledBodiesTest : public PhysicsTest {};

// A dead dinosaur's colliders turn static on bodies that other colliders
// left behind: each must stand with its own size, solidity and layer.
TEST_F(RecycledBodiesTest, CollidersTurnedStaticStandWithTheirOwnShapeAndLayer) {
  // The layer pairs are a global setting, which is why the test switches this one back on at its
  // end.
  Physics::IgnoreLayerCollision(10, 11, true);
  for (int i = 0; i < 4; ++i) {
    // The leftovers are meant to differ from the corpse: small, on layer 11, and every other one a
    // trigger. Any of that carried over would show in the checks below.
    BoxCollider* left = Box("left" + std::to_string(i), {20.0f + 3 * i, 0, 0}, {0.5f, 0.5f, 0.5f}, 11);
    left->SetIsTrigger(i % 2 == 0);
    // The step lets the world take up the collider, so that there is a body to give back when it
    // is disabled.
    Run(1);
    left->SetEnabled(false);  // its body goes back to the spares
  }
  BoxCollider* corpse = Box("corpse", {0, 0, 0}, {4, 1, 4}, 10);  // top face at y = 0.5
  Rigidbody* rb = Body(*corpse, true);
  Run(1);
  Object::DestroyImmediate(rb);  // the collider stays, static
  // Dropped at x = 1.5, where a box with a leftover width of 0.5 would let it fall past.
  SphereCollider* ball = Ball("ball", {1.5f, 3, 0}, 0.5f, 0);
  SphereCollider* ghost = Ball("ghost", {-1.5f, 3, 0}, 0.5f, 11);
  Body(*ball);
  Body(*ghost);
  RunSeconds(3);
  // The top at 0.5 plus the ball's radius of 0.5.
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.05f) << "rests on the full 4 m wide solid box";
  EXPECT_LT(ghost->transform().position().y, -2.0f) << "layer 11 still passes through layer 10";
  // The two probes bracket the edge at x = 2, and the mask admits only layer 10, so size and layer
  // are checked together.
  EXPECT_EQ(Physics::OverlapSphere({1.9f, 0, 0}, 0.05f, 1 << 10).size(), 1u);
  EXPECT_TRUE(Physics::OverlapSphere({2.2f, 0, 0}, 0.05f, 1 << 10).empty());
  Physics::IgnoreLayerCollision(10, 11, false);
}

}  // namespace
