/*
 * Drives colliders and bodies into contact and checks which enter, exit and collision reports
 * arrive, on which side, and how often. A test builds objects through the PhysicsTest helpers,
 * attaches a ContactLog to whatever should be listening, advances the simulation, and then counts
 * the log's entries or reads the stored collisions. EventsTest holds the shared gate crossing,
 * LeavingInsideTest repeats it for different ways of ending a contact, and PairReportTest runs a
 * table of collider kinds. SetUpCrossing has to come before Walk, because the fixture's pointers
 * are null until then.
 */
#include <functional>
#include <string>

#include "PhysicsFixture.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/LayerMask.h"

using namespace engine;

namespace {

class EventsTest : public PhysicsTest {
 protected:
  // A kinematic ball that crosses a static trigger box on the x axis, one
  // 0.2 m move per step from x = -3.
  void SetUpCrossing() {
    trigger = Box("gate", {0, 0, 0}, {1, 1, 1});
    trigger->SetIsTrigger(true);
    gateLog = Log(*trigger);
    ball = Ball("ball", {-3, 0, 0}, 0.25f);
    ballBody = Body(*ball, true);
    ballLog = Log(*ball);
  }
  // The next target is computed from where the ball is now, so each move needs its own step before
  // the next is asked for. From x = -3, n steps lead to -3 + 0.2n.
  void Walk(int steps) {
    for (int i = 0; i < steps; ++i) {
      ballBody->MovePosition(ball->transform().position() + Vector3{0.2f, 0, 0});
      Run(1);
    }
  }
  BoxCollider* trigger = nullptr;
  SphereCollider* ball = nullptr;
  Rigidbody* ballBody = nullptr;
  ContactLog* gateLog = nullptr;
  ContactLog* ballLog = nullptr;
};

TEST_F(EventsTest, ABodyThroughATriggerReportsOneEnterAndOneExitOnBothSides) {
  SetUpCrossing();
  // The gate reaches 0.5 m from the origin and the ball's radius is 0.25 m, so they overlap while
  // x lies within 0.75 of zero. Step 11 ends at -0.8, still outside, and step 12 at -0.6.
  Walk(12);  // x = -0.6: inside
  EXPECT_EQ(gateLog->Count("enter"), 1);
  EXPECT_EQ(gateLog->Count("exit"), 0);
  Walk(18);  // x = 3: out again
  for (ContactLog* log : {gateLog, ballLog}) {
    EXPECT_EQ(log->Count("enter"), 1);
    EXPECT_EQ(log->Count("exit"), 1);
    EXPECT_EQ(log->Count("collision"), 0);
  }
  EXPECT_EQ(gateLog->entries[0].other, "ball");
  EXPECT_EQ(ballLog->entries[0].other, "gate");
}

// Ways for one side of a touching pair to go while inside. Whoever stays
// hears one exit: at once, or at the end of the frame for a deferred Destroy.
struct LeaveCase {
  const char* name;
  bool gateGoes;  // the trigger itself goes, not the ball
  bool deferred;  // the exit waits for the end of the frame
  std::function<void(Collider&)> leave;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the same namespace
// as LeaveCase.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

// Runs the crossing once for each LeaveCase: the ball stops in the middle of the gate, one side
// leaves, and the log of the other side is judged before and after further frames.
class LeavingInsideTest : public EventsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingInsideTest, ReportsTheExitOnceToWhoStays) {
  const LeaveCase& c = GetParam();
  SetUpCrossing();
  // Fifteen steps of 0.2 m bring the ball from -3 to 0, the centre of the gate, so the contact can
  // only end through what c.leave does.
  Walk(15);
  ASSERT_EQ(gateLog->Count("enter"), 1);
  // Only the survivor's log is read after the leave, since the other log is a component of an
  // object that may be destroyed by then.
  ContactLog* stays = c.gateGoes ? ballLog : gateLog;
  // The casts give both branches one type. BoxCollider and SphereCollider are siblings, so the
  // conditional would not compile without them.
  c.leave(c.gateGoes ? static_cast<Collider&>(*trigger) : static_cast<Collider&>(*ball));
  EXPECT_EQ(stays->Count("exit"), c.deferred ? 0 : 1) << "before any further step";
  // The frames let a deferred Destroy take effect. For the immediate cases they show that the exit
  // already reported is not sent a second time.
  Step(3, kFrame);
  EXPECT_EQ(stays->Count("enter"), 1);
  EXPECT_EQ(stays->Count("exit"), 1);
}

const auto kDisable = [](Collider& c) { c.SetEnabled(false); };
const auto kDeactivate = [](Collider& c) { c.gameObject().SetActive(false); };
const auto kDestroyNow = [](Collider& c) { Object::DestroyImmediate(&c.gameObject()); };
const auto kDestroy = [](Collider& c) { Object::Destroy(&c.gameObject()); };
// Removes the collider alone and leaves its object in the scene, so the exit has to follow from
// the collider going, not from its object.
const auto kDestroyCollider = [](Collider& c) { Object::Destroy(&c); };

// The first flag picks who leaves and the second when the exit is due, so a case using kDestroy or
// kDestroyCollider must set the second to true. The names become part of the test names, where
// gtest accepts only letters, digits and underscores, each name once.
INSTANTIATE_TEST_SUITE_P(Ways, LeavingInsideTest,
                         ::testing::Values(LeaveCase{"Disabled", false, false, kDisable},
                                           LeaveCase{"Deactivated", false, false, kDeactivate},
                                           LeaveCase{"Destroyed", false, false, kDestroyNow},
                                           LeaveCase{"DestroyedAtTheEndOfTheFrame", false, true, kDestroy},
                                           LeaveCase{"ColliderDestroyedAtTheEndOfTheFrame", false, true, kDestroyCollider},
                                           LeaveCase{"TriggerDestroyed", true, false, kDestroyNow},
                                           LeaveCase{"TriggerDestroyedAtTheEndOfTheFrame", true, true, kDestroy}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventsTest, SwitchedBackOnInsideEntersAgain) {
  SetUpCrossing();
  Walk(15);
  // No step runs between off and on, yet the switch must not cancel itself out: going off ends the
  // first contact with an exit, and the step after coming back on finds the overlap as a new
  // enter.
  ball->SetEnabled(false);
  ball->SetEnabled(true);
  Run(1);
  EXPECT_EQ(gateLog->Count("enter"), 2);
  EXPECT_EQ(gateLog->Count("exit"), 1);
}

TEST_F(EventsTest, ASceneLoadReportsNoExits) {
  SetUpCrossing();
  // Keeps the gate and its log alive through the load, so that there is still a listener to read
  // afterwards. The ball stays an ordinary object of the old scene.
  Object::DontDestroyOnLoad(&trigger->gameObject());
  SceneManager::RegisterScene("Next", [](Scene&) {});
  Walk(15);
  ASSERT_EQ(gateLog->Count("enter"), 1);
  SceneManager::LoadScene("Next");
  Step(2, kFrame);
  EXPECT_EQ(gateLog->Count("exit"), 0);
  // Shows that the load really removed the ball. Without this check, zero exits could just mean
  // that nothing had left the gate.
  EXPECT_EQ(GameObject::Find("ball"), nullptr);
}

TEST_F(EventsTest, ACollisionReportsTheOtherObjectAndAContactPointBetweenThem) {
  BoxCollider* ground = Box("ground", {0, -0.5f, 0}, {10, 1, 10});
  ContactLog* groundLog = Log(*ground);
  // This ball and the ballLog below hide the fixture's members of the same names, which stay null
  // here because SetUpCrossing is not called.
  SphereCollider* ball = Ball("ball", {0, 2, 0});
  Body(*ball);
  ContactLog* ballLog = Log(*ball);
  RunSeconds(2);

  // These two assertions stop the test before collisions[0] is read from an empty list.
  ASSERT_EQ(ballLog->Count("collision"), 1) << "one enter, however long it rests";
  ASSERT_EQ(groundLog->Count("collision"), 1);
  const Collision& hit = ballLog->collisions[0];
  EXPECT_EQ(hit.gameObject(), &ground->gameObject());
  EXPECT_EQ(hit.collider(), ground);
  // The ground was never given a Body, so the collision has a collider and an object to name but
  // no rigidbody.
  EXPECT_EQ(hit.rigidbody(), nullptr);
  ASSERT_GE(hit.contactCount(), 1);
  const ContactPoint& p = hit.GetContact(0);
  EXPECT_NEAR(p.point.y, 0.0f, 0.05f) << "on the meeting surfaces";
  EXPECT_NEAR(p.point.x, 0.0f, 0.05f);
  EXPECT_NEAR(Vector3::Dot(p.normal, Vector3::up()), 1.0f, 1e-3f) << "pointing from the ground to the ball";
  EXPECT_EQ(p.otherCollider.Get(), ground);
  EXPECT_GT(hit.relativeVelocity.y, 3.0f) << "it landed at about 6 m/s";
  // The same contact from the ground's side: the other object is now the ball, and the normal is
  // reversed to point down, away from the ball.
  const Collision& seen = groundLog->collisions[0];
  EXPECT_EQ(seen.gameObject(), &ball->gameObject());
  EXPECT_NEAR(Vector3::Dot(seen.GetContact(0).normal, Vector3::down()), 1.0f, 1e-3f);
}

TEST_F(EventsTest, AnIgnoredLayerPairNeverReportsAndPassesThrough) {
  Physics::IgnoreLayerCollision(10, 11, true);
  // Set as (10, 11) and read as (11, 10), because the order of the two layers must not matter.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 10));
  BoxCollider* ground = Box("ground", {0, -0.5f, 0}, {10, 1, 10}, 11);
  BoxCollider* gate = Box("gate", {0, 2, 0}, {2, 1, 2}, 11);
  gate->SetIsTrigger(true);
  ContactLog* groundLog = Log(*ground);
  ContactLog* gateLog = Log(*gate);
  SphereCollider* ball = Ball("ball", {0, 4, 0}, 0.5f, 10);
  Body(*ball);
  RunSeconds(2);
  // The ball starts at y = 4, above both the gate (1.5 to 2.5) and the ground's top at 0, so
  // ending below -2 means it went through the solid one as well as the trigger.
  EXPECT_LT(ball->transform().position().y, -2.0f) << "it fell through";
  EXPECT_TRUE(groundLog->entries.empty());
  EXPECT_TRUE(gateLog->entries.empty());
  Physics::IgnoreLayerCollision(10, 11, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(10, 11));
}

TEST_F(EventsTest, ALayerChangeAtRunTimeTakesEffectAtOnce) {
  Physics::IgnoreLayerCollision(9, 0, true);  // thrown pieces fall through the ground
  Box("ground", {0, -0.5f, 0}, {10, 1, 10});
  // The piece begins on a layer that does collide with the ground. With a radius of 0.5 over a top
  // face at y = 0 it comes to rest at 0.5.
  SphereCollider* piece = Ball("piece", {0, 0.5f, 0});
  Body(*piece);
  RunSeconds(3);
  ASSERT_NEAR(piece->transform().position().y, 0.5f, 0.03f) << "resting (and asleep)";
  // Nothing pushes the piece after this, so the layer change alone has to end the resting contact
  // and set a sleeping body falling again.
  piece->gameObject().SetLayer(9);
  RunSeconds(1);
  EXPECT_LT(piece->transform().position().y, -1.0f);
}

TEST_F(EventsTest, ACallbackMayDeactivateWhatItTouches) {
  // Two triggers overlap; the first to hear the ball switches it off, so
  // the second must not hear an enter it can never see an exit for.
  struct Eater : Component {
    void OnTriggerEnter(Collider& other) override {
      ++enters;
      other.gameObject().SetActive(false);
    }
    void OnTriggerExit(Collider&) override { ++exits; }
    int enters = 0;
    int exits = 0;
  };
  Box("a", {0, 0, 0}, {2, 2, 2})->SetIsTrigger(true);
  Box("b", {0, 0, 0}, {2, 2, 2})->SetIsTrigger(true);
  Eater* a = GameObject::Find("a")->AddComponent<Eater>();
  Eater* b = GameObject::Find("b")->AddComponent<Eater>();
  SphereCollider* ball = Ball("ball", {0, 0, 0});
  Body(*ball, true);
  Run(2);
  // The sum is checked because either trigger may be told first. The two lines below then hold for
  // both: the one that heard the enter also heard its exit, and the other heard neither.
  EXPECT_EQ(a->enters + b->enters, 1);
  EXPECT_EQ(a->exits, a->enters);
  EXPECT_EQ(b->exits, b->enters);
  EXPECT_FALSE(ball->gameObject().activeSelf());
}

TEST_F(EventsTest, EventsReachTheColliderObjectAndItsBodyObject) {
  Box("ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* root = Object("dino", {0, 2, 0});
  Body(*root->AddComponent<SphereCollider>());
  ContactLog* rootLog = root->AddComponent<ContactLog>();
  // The mouth gets no Body of its own, so its collider belongs to the body on the root, which is
  // why the root hears its trigger events too.
  GameObject* mouthObject = GameObject::Create("mouth", &root->transform());
  auto* mouth = mouthObject->AddComponent<SphereCollider>();
  mouth->SetIsTrigger(true);
  // The root drops from y = 2 to rest at 0.5, which carries the mouth's centre from 3.5 down to 2,
  // the height of the crowd box. With a radius of 0.5 its lowest point stays at 1.5.
  mouth->SetCenter({0, 1.5f, 3});  // lands around the crowd, clear of the ground
  ContactLog* mouthLog = mouthObject->AddComponent<ContactLog>();
  Box("crowd", {0, 2, 3}, {0.5f, 0.5f, 0.5f});
  RunSeconds(1);
  ASSERT_EQ(mouthLog->Count("enter"), 1);
  EXPECT_EQ(mouthLog->entries[0].other, "crowd");
  EXPECT_EQ(rootLog->Count("enter"), 1) << "the body's object hears its child's trigger";
  EXPECT_EQ(rootLog->Count("collision"), 1) << "and its own landing";
  EXPECT_EQ(mouthLog->Count("collision"), 0) << "the mouth's object does not hear the body's";
}

TEST_F(EventsTest, PerColliderLayersHoldInsideACompound) {
  const int human = 10, body = 11, foot = 14;
  Physics::IgnoreLayerCollision(human, body, true);
  GameObject* root = Object("dino", {0, 0, 0}, body);
  Body(*root->AddComponent<BoxCollider>(), true);  // body box around the origin
  GameObject* footObject = GameObject::Create("foot", &root->transform());
  footObject->SetLayer(foot);
  footObject->transform().SetLocalPosition({1.2f, 0, 0});
  footObject->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  ContactLog* footLog = footObject->AddComponent<ContactLog>();
  ContactLog* rootLog = root->AddComponent<ContactLog>();
  // A crowd touching both the body box and the foot.
  SphereCollider* crowd = Ball("crowd", {0.9f, 0, 0}, 0.45f, human);
  Body(*crowd, false, false);
  Run(1);
  ASSERT_EQ(footLog->Count("collision"), 1);
  EXPECT_EQ(footLog->collisions[0].GetContact(0).thisCollider.Get(), footObject->GetComponent<Collider>());
  EXPECT_EQ(rootLog->Count("collision"), 1) << "the foot's contact, heard by the body's object";
  EXPECT_EQ(rootLog->collisions[0].GetContact(0).thisCollider.Get(), footObject->GetComponent<Collider>())
      << "never the ignored body box";
  // Physically too: a crowd that runs only into the body box passes through it.
  crowd->gameObject().SetActive(false);
  // At 5 m/s for 1.2 s an unhindered runner gets from z = -3 to about 3. Its radius of 0.3 keeps
  // it clear of the foot, which begins at x = 0.95.
  SphereCollider* runner = Ball("runner", {0, 0, -3}, 0.3f, human);
  Body(*runner, false, false)->SetVelocity({0, 0, 5});
  RunSeconds(1.2);
  EXPECT_GT(runner->transform().position().z, 2.0f);
  EXPECT_EQ(rootLog->Count("collision"), 1);
}

// Which pairs report: the mainstream-engine table.
enum class Kind { StaticSolid, StaticTrigger, KinematicSolid, KinematicTrigger, DynamicSolid, DynamicTrigger };

struct PairCase {
  Kind a;
  Kind b;
  const char* expect;  // "none", "trigger" or "collision"
};

const char* KindName(Kind kind) {
  // Indexed by the enum's value, so the order here must match the order in Kind.
  static const char* kNames[] = {"StaticSolid",      "StaticTrigger", "KinematicSolid",
                                 "KinematicTrigger", "DynamicSolid",  "DynamicTrigger"};
  return kNames[static_cast<int>(kind)];
}

// Stable names: ctest runs each case by name in a fresh process.
std::string PairName(const ::testing::TestParamInfo<PairCase>& info) {
  return std::string(KindName(info.param.a)) + "_" + KindName(info.param.b);
}

// Without a printer the listing shows the case's bytes, pointers included,
// which differ from build to build.
void PrintTo(const PairCase& c, std::ostream* os) { *os << KindName(c.a) << " with " << KindName(c.b); }

class PairReportTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {
 protected:
  // Builds one side of a pair. Static means that no Body is added, kinematic and dynamic differ in
  // the flag passed to Body, and the trigger kinds differ from the solid ones only in
  // SetIsTrigger.
  ContactLog* Make(const std::string& name, Kind kind, float x) {
    BoxCollider* box = Box(name, {x, 0, 0});
    box->SetIsTrigger(kind == Kind::StaticTrigger || kind == Kind::KinematicTrigger || kind == Kind::DynamicTrigger);
    if (kind == Kind::KinematicSolid || kind == Kind::KinematicTrigger) Body(*box, true);
    if (kind == Kind::DynamicSolid || kind == Kind::DynamicTrigger) Body(*box, false, false);
    return Log(*box);
  }
};

TEST_P(PairReportTest, Reports) {
  const PairCase& c = GetParam();
  ContactLog* a = Make("a", c.a, 0.0f);
  ContactLog* b = Make("b", c.b, 0.5f);  // half overlapping
  Run(2);
  // A std::string makes the comparisons below compare text. Comparing the const char* values would
  // compare addresses.
  const std::string expect = c.expect;
  for (ContactLog* log : {a, b}) {
    // Both sides must agree, and a pair may report in one form only: "trigger" demands one enter
    // and no collision, "collision" the reverse, and "none" leaves both at zero.
    EXPECT_EQ(log->Count("enter"), expect == "trigger" ? 1 : 0) << log->gameObject().name();
    EXPECT_EQ(log->Count("collision"), expect == "collision" ? 1 : 0) << log->gameObject().name();
  }
}

constexpr Kind SS = Kind::StaticSolid, ST = Kind::StaticTrigger, KS = Kind::KinematicSolid,
               KT = Kind::KinematicTrigger, DS = Kind::DynamicSolid, DT = Kind::DynamicTrigger;

// All 21 unordered pairs of the six kinds. Two static sides never report; otherwise a trigger on
// either side makes it "trigger", and two solids make a "collision" only if at least one is
// dynamic. So KS with KS is "none" but KS with DS is "collision".
INSTANTIATE_TEST_SUITE_P(
    Table, PairReportTest,
    ::testing::Values(PairCase{SS, SS, "none"}, PairCase{SS, ST, "none"}, PairCase{SS, KS, "none"},
                      PairCase{SS, KT, "trigger"}, PairCase{SS, DS, "collision"}, PairCase{SS, DT, "trigger"},
                      PairCase{ST, ST, "none"}, PairCase{ST, KS, "trigger"}, PairCase{ST, KT, "trigger"},
                      PairCase{ST, DS, "trigger"}, PairCase{ST, DT, "trigger"}, PairCase{KS, KS, "none"},
                      PairCase{KS, KT, "trigger"}, PairCase{KS, DS, "collision"}, PairCase{KS, DT, "trigger"},
                      PairCase{KT, KT, "trigger"}, PairCase{KT, DS, "trigger"}, PairCase{KT, DT, "trigger"},
                      PairCase{DS, DS, "collision"}, PairCase{DS, DT, "trigger"}, PairCase{DT, DT, "trigger"}),
    PairName);

}  // namespace
