/*
 * Pins the order of component callbacks and the moment objects die by comparing a recorded journal
 * with exact lists. Callbacks hand strings to Note, which appends to the vector gJournal points
 * at; the fixture owns that vector and keeps the pointer set while a test runs. Tests build game
 * objects, run frames with Step and often clear the journal in between, so a comparison covers one
 * stretch only. How many fixed steps a frame holds depends on the frames before it, because
 * unspent time carries over. Ref handles show whether an object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Null except between SetUp and TearDown; Note drops its text while it is null. It is a global so
// that components, which hold no pointer to the fixture, can reach the journal.
std::vector<std::string>* gJournal = nullptr;
void Note(const std::string& s) {
  if (gJournal) gJournal->push_back(s);
}

// Overrides every callback these tests compare, so one instance shows a component's whole life.
// The tag comes first, so a recorder tagged "o" writes "o.Awake" and stays distinguishable from
// other writers in the same journal.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { Note(tag_ + ".Awake"); }
  void OnEnable() override { Note(tag_ + ".OnEnable"); }
  void Start() override { Note(tag_ + ".Start"); }
  void Update() override { Note(tag_ + ".Update"); }
  void LateUpdate() override { Note(tag_ + ".LateUpdate"); }
  void FixedUpdate() override { Note(tag_ + ".FixedUpdate"); }
  void OnDisable() override { Note(tag_ + ".OnDisable"); }
  void OnDestroy() override { Note(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

// Overrides no callback, so it adds nothing to the journal and can stand in wherever just the
// presence of a component matters.
class Idle : public Component {};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gJournal = &journal;
  }
  void TearDown() override {
    // The base teardown goes first, while gJournal still points at a living vector, so a callback
    // raised there has somewhere to write. The pointer must be cleared before the fixture, and the
    // journal with it, is destroyed.
    EngineTest::TearDown();
    gJournal = nullptr;
  }
  std::vector<std::string> journal;
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("r");
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  journal.clear();
  Step();  // 1/30 s: one fixed step of 0.02 s is due
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnActivation) {
  GameObject* parent = GameObject::Create("p");
  // Only the parent is switched off. The child's own flag is left alone, yet it counts as inactive
  // in the hierarchy, which holds back Awake when the recorder is added.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", &parent->transform());
  child->AddComponent<Recorder>("r");
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  journal.clear();
  // No Step ran since the activation, so Start was still due; switching off now yields OnDisable
  // alone, and the later Step must not bring the Start back.
  parent->SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable"}));
  journal.clear();
  Step();
  EXPECT_TRUE(journal.empty()) << "an inactive component is not visited";
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButDoesNotRun) {
  GameObject* go = GameObject::Create("a");
  // The object has to be inactive before the component is added. On an active one AddComponent
  // would run Awake and OnEnable at once, before SetEnabled(false) could take effect.
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>("r");
  r->SetEnabled(false);
  go->SetActive(true);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake"}));
  journal.clear();
  r->SetEnabled(true);
  // The first frame left 0.0333 - 0.02 = 0.0133 s unspent; this one adds 0.0333 for 0.0467 s,
  // enough for two fixed steps. Start still comes ahead of both.
  Step();
  // Frame 2 at 30 fps is due two 0.02 s steps.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.FixedUpdate",
                                               "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  class SelfDestroyer : public Behaviour {
   public:
    void Update() override {
      Note("update");
      // Only marks the object: the next line can still read its name, and OnDestroy is noted after
      // Update has returned.
      Object::Destroy(&gameObject());
      Note(gameObject().name() + " still here");
    }
    void OnDestroy() override { Note("destroyed"); }
  };
  GameObject* go = GameObject::Create("victim");
  go->AddComponent<SelfDestroyer>();
  Ref<GameObject> ref(go);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "victim still here", "destroyed"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsGameTime) {
  GameObject* go = GameObject::Create("later");
  Ref<GameObject> ref(go);
  Object::Destroy(go, 0.5f);
  // 14 frames of 1/30 s make 0.467 s, short of the 0.5 s delay; the fifteenth reaches it.
  Step(14);
  EXPECT_TRUE(ref);
  Step(1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndRefsExpire) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", &parent->transform());
  auto* r = child->AddComponent<Recorder>("child");
  Ref<Recorder> refComponent(r);
  Ref<GameObject> refChild(child);
  // Takes effect inside the call, so no Step is needed before the handles to the child and its
  // component are checked.
  Object::DestroyImmediate(parent);
  EXPECT_EQ(journal.back(), "child.OnDestroy");
  EXPECT_FALSE(refChild);
  EXPECT_FALSE(refComponent);
}

TEST_F(LifecycleTest, RefsExpireWithTheirOwnComponentAndNeverSeeASlotsNextObject) {
  GameObject* go = GameObject::Create("host");
  Ref<GameObject> host(go);
  Ref<Idle> onItsOwn(go->AddComponent<Idle>());
  Object::Destroy(onItsOwn.Get());
  Step();
  EXPECT_FALSE(onItsOwn) << "a component destroyed without its object";
  EXPECT_TRUE(host);
  auto* second = go->AddComponent<Idle>();
  Ref<Idle> held(second);
  // Immediate, so that the slot is already free when the next Idle is made on the following
  // statement.
  Object::DestroyImmediate(second);
  // The freed slot goes to the next object made; the old handle must not
  // wake up pointing at it.
  Ref<Idle> next(go->AddComponent<Idle>());
  EXPECT_FALSE(held);
  EXPECT_EQ(held.Get(), nullptr);
  EXPECT_TRUE(next);
}

TEST_F(LifecycleTest, ActivatingAnotherObjectDuringAwake) {
  class Activator : public Behaviour {
   public:
    void Awake() override {
      Note("activator.Awake");
      GameObject::Find("never")->SetActive(true);  // null: the object is inactive
    }
  };
  GameObject* other = GameObject::Create("other");
  other->SetActive(false);
  other->AddComponent<Recorder>("o");
  class Waker : public Behaviour {
   public:
    Ref<GameObject> target;
    void Awake() override {
      Note("waker.Awake");
      if (target) target->SetActive(true);
    }
  };
  GameObject* host = GameObject::Create("host");
  // Keeps Waker asleep until its target is set. On an active host, Awake would run inside
  // AddComponent with an empty target and wake nothing.
  host->SetActive(false);
  host->AddComponent<Waker>()->target = other;
  // Activation nests here: Waker's Awake activates the other object, whose Awake and OnEnable
  // finish before that inner SetActive returns.
  host->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"waker.Awake", "o.Awake", "o.OnEnable"}));
  EXPECT_TRUE(other->activeInHierarchy());
}

TEST_F(LifecycleTest, OnlyOverriddenPhasesAreVisited) {
  GameObject* go = GameObject::Create("idle");
  for (int i = 0; i < 100; ++i) go->AddComponent<Idle>();
  go->AddComponent<Recorder>("r");
  Step();
  // The 100 Idle components must not be counted, which leaves the single recorder in each phase.
  EXPECT_EQ(engine().loop().CountIn(Phase::Update), 1u);
  EXPECT_EQ(engine().loop().CountIn(Phase::FixedUpdate), 1u);
}

TEST_F(LifecycleTest, FindersSeeActiveObjectsOnly) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Idle>();
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Idle>();
  b->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Idle>(), a->GetComponent<Idle>());
  EXPECT_EQ(FindObjectsOfType<Idle>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Idle>(true).size(), 2u);
  GameObject* child = GameObject::Create("child", &a->transform());
  child->AddComponent<Idle>();
  // The search includes the object it starts from: one Idle on "a" and one on its child make 2.
  EXPECT_EQ(a->GetComponentsInChildren<Idle>().size(), 2u);
  // The upward search also starts at the object itself, so the child's own Idle wins over the one
  // on its parent.
  EXPECT_EQ(child->GetComponentInParent<Idle>(), child->GetComponent<Idle>());
  EXPECT_EQ(GameObject::Find("child"), child);
}

TEST_F(LifecycleTest, SceneLoadKeepsOnlyDontDestroyOnLoad) {
  int builds = 0;
  SceneManager::RegisterScene("Main", [&](Scene&) {
    ++builds;
    GameObject::Create("fresh")->AddComponent<Recorder>("fresh");
  });
  ASSERT_TRUE(engine().scenes().LoadSceneNow("Main"));
  GameObject* kept = GameObject::Create("kept");
  Object::DontDestroyOnLoad(kept);
  // Holds the object from the first build. After the reload a new object has the same name, so
  // only this handle can tell that the old one died.
  Ref<GameObject> first(GameObject::Find("fresh"));
  SceneManager::LoadScene("Main");
  EXPECT_TRUE(first) << "the load waits for the end of the frame";
  Step();
  EXPECT_FALSE(first);
  EXPECT_NE(GameObject::Find("fresh"), nullptr);
  EXPECT_NE(GameObject::Find("kept"), nullptr);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
}

TEST_F(LifecycleTest, FrameOrderIsPinned) {
  // The physics step runs between FixedUpdate and the fixed queue, and what
  // is destroyed goes last: a ball moved into a gate in FixedUpdate enters it
  // in that same step, and an object destroyed in Update outlives the
  // end-of-frame sequences.
  static Rigidbody* ball = nullptr;
  // Static because a local class cannot use the automatic variables of the function around it.
  static GameObject* victim = nullptr;
  static bool act = false;
  class Ordered : public Behaviour {
   public:
    void FixedUpdate() override {
      Note("FixedUpdate");
      // Both fixed steps of the second frame get here with act still set. The second move goes to
      // the same place, so the gate is entered once.
      if (act && ball) ball->MovePosition({0, 0, 0});
    }
    void Update() override {
      Note("Update");
      if (act && victim) Object::Destroy(victim);
      // Cleared in Update, after the frame's fixed steps, so the third frame neither moves the
      // ball nor destroys the victim again.
      act = false;
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void Start() override {
      StartSequence(Loop());
      engine::Engine::Current().loop().AddHook(HookPoint::AfterUpdate, [] { Note("update queue"); });
      engine::Engine::Current().loop().AddHook(HookPoint::AfterLateUpdate, [] { Note("late queue"); });
      engine::Engine::Current().loop().AddHook(HookPoint::AfterFixedStep, [] { Note("fixed queue"); });
    }
    // Passes through one kind of wait after another, so each note shows where in the frame that
    // wait resumes relative to the callbacks and hooks.
    Sequence Loop() {
      for (;;) {
        co_await NextFrame{};
        Note("frame wait");
        co_await EndOfFrame{};
        Note("end of frame");
        co_await FixedStep{};
        Note("fixed wait");
      }
    }
  };
  class Gate : public Component {
   public:
    void OnTriggerEnter(Collider&) override { Note("trigger enter"); }
  };
  class Victim : public Component {
   public:
    void OnDestroy() override { Note("destroyed"); }
  };
  auto* gate = GameObject::Create("gate")->AddComponent<BoxCollider>();
  gate->SetIsTrigger(true);
  gate->gameObject().AddComponent<Gate>();
  GameObject* ballObject = GameObject::Create("ball");
  ballObject->transform().SetPosition({-5, 0, 0});
  ballObject->AddComponent<SphereCollider>()->SetRadius(0.25f);
  ball = ballObject->AddComponent<Rigidbody>();
  ball->SetIsKinematic(true);
  victim = GameObject::Create("victim");
  victim->AddComponent<Victim>();
  GameObject::Create("o")->AddComponent<Ordered>();
  Step();  // Start runs here; the sequence then waits for the next frame
  journal.clear();
  act = true;
  Step();
  std::vector<std::string> expected = {"FixedUpdate", "trigger enter", "fixed queue", "FixedUpdate",
                                       "fixed queue", "Update",        "update queue", "frame wait",
                                       "LateUpdate",  "late queue",    "end of frame", "destroyed"};
  EXPECT_EQ(journal, expected);
  journal.clear();
  Step();
  // The sequence was left waiting for a fixed step, so it resumes in the first one. It then waits
  // for the next frame, which is why no "frame wait" appears here.
  expected = {"FixedUpdate", "fixed wait",   "fixed queue", "FixedUpdate", "fixed queue",
              "Update",      "update queue", "LateUpdate",  "late queue"};
  EXPECT_EQ(journal, expected);
  // Statics outlive the test, so they are reset rather than left pointing at objects of a finished
  // engine.
  ball = nullptr;
  victim = nullptr;
}

}  // namespace

TEST_F(LifecycleTest, ObjectsStayInCreationOrderAsManyComeAndGoAcrossFrames) {
  std::vector<GameObject*> alive;
  int made = 0;
  // Each round adds 7 objects and removes 3, so the list grows by 4 and ends at 48 living out of
  // 84 made.
  for (int round = 0; round < 12; ++round) {
    for (int i = 0; i < 7; ++i) {
      GameObject* go = GameObject::Create("n" + std::to_string(made++));
      go->AddComponent<Idle>();
      alive.push_back(go);
    }
    // A few go each frame: the store keeps its gaps for a while, then closes them.
    for (size_t i = 0; i < 3; ++i) {
      // Each erase shifts the rest down, so indexes 0, 2 and 4 hit what were places 0, 3 and 6: in
      // the first round n0, n3 and n6.
      Object::Destroy(alive[i * 2]);
      alive.erase(alive.begin() + static_cast<long>(i * 2));
    }
    Step();
    std::vector<Idle*> found = FindObjectsOfType<Idle>();
    // Must stop the test on a mismatch, since the loop below indexes found by the size of alive.
    ASSERT_EQ(found.size(), alive.size()) << "round " << round;
    for (size_t i = 0; i < alive.size(); ++i) EXPECT_EQ(&found[i]->gameObject(), alive[i]) << round << " " << i;
    EXPECT_EQ(GameObject::Find(alive.back()->name()), alive.back());
  }
}
