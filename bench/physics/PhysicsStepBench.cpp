// One physics step of a match-sized city, through our layer and through
// bare Bullet with the same bodies and settings. The last line printed is
// the ratio of the two; we aim to stay at or below 1.3.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr int kBuildingsX = 20, kBuildingsZ = 15;  // 300 buildings on a 10 m grid
constexpr int kCrowds = 60, kDinosaurs = 15, kTriggers = 40;
constexpr float kStep = 0.02f;

// Where things stand and how they move, shared by both runs.
Vector3 Building(int i) { return {static_cast<float>(i % kBuildingsX) * 10, 5, static_cast<float>(i / kBuildingsX) * 10}; }
Vector3 Street(int i) {
  return {(static_cast<float>(i % 19) + 0.5f) * 10, 0.5f, (static_cast<float>((i * 7) % 14) + 0.5f) * 10};
}
Vector3 Trigger(int i) { return Street(i * 3 + 1) + Vector3{2, 0, 0}; }
// Crowds run in circles of 3 m through the crossings (touching building corners now and then).
Vector3 CrowdVelocity(int i, float t) {
  const float a = t + static_cast<float>(i);
  return {-std::sin(a) * 3, 0, std::cos(a) * 3};
}
// Dinosaurs walk circles of 8 m around crossings.
Vector3 DinosaurPosition(int i, float t) {
  const float a = t * 0.5f + static_cast<float>(i);
  return Street(i * 4) + Vector3{std::cos(a) * 8, -0.5f, std::sin(a) * 8};
}

// ---------------------------------------------------------------- ours

struct OurCity {
  Engine engine{1};
  std::vector<Rigidbody*> crowds;
  std::vector<Rigidbody*> dinosaurs;
  float time = 0;

  OurCity() {
    Log::SetStderr(false);
    for (int i = 0; i < kBuildingsX * kBuildingsZ; ++i) {
      GameObject* b = GameObject::Create("Building");
      b->transform().SetPosition(Building(i));
      b->AddComponent<BoxCollider>()->SetSize({6, 10, 6});
    }
    for (int i = 0; i < kTriggers; ++i) {
      GameObject* m = GameObject::Create("Meat");
      m->transform().SetPosition(Trigger(i));
      auto* s = m->AddComponent<SphereCollider>();
      s->SetIsTrigger(true);
      s->SetRadius(1);
    }
    for (int i = 0; i < kCrowds; ++i) MakeCrowd(i);
    for (int i = 0; i < kDinosaurs; ++i) MakeDinosaur(i);
  }
  void MakeCrowd(int i) {
    GameObject* c = GameObject::Create("Crowd");
    c->SetLayer(10);
    c->transform().SetPosition(Street(i) + Vector3{3, 0, 0});
    c->AddComponent<SphereCollider>();
    auto* rb = c->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetConstraints(static_cast<RigidbodyConstraints>(84));
    crowds.push_back(rb);
  }
  void MakeDinosaur(int i) {
    GameObject* d = GameObject::Create("Dinosaur");
    d->SetLayer(11);
    d->transform().SetPosition(DinosaurPosition(i, 0));
    auto* rb = d->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    auto* body = d->AddComponent<BoxCollider>();
    body->SetCenter({0, 1.5f, 0});
    body->SetSize({3, 3, 3});
    GameObject* foot = GameObject::Create("Foot", &d->transform());
    foot->SetLayer(14);
    foot->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 2});
    GameObject* mouth = GameObject::Create("Mouth", &d->transform());
    mouth->SetLayer(12);
    mouth->transform().SetLocalPosition({0, 2, 2});
    auto* m = mouth->AddComponent<SphereCollider>();
    m->SetIsTrigger(true);
    m->SetRadius(1);
    dinosaurs.push_back(rb);
  }
  void Step() {
    time += kStep;
    for (int i = 0; i < kCrowds; ++i) crowds[static_cast<size_t>(i)]->SetVelocity(CrowdVelocity(i, time));
    for (int i = 0; i < kDinosaurs; ++i) dinosaurs[static_cast<size_t>(i)]->MovePosition(DinosaurPosition(i, time));
    PhysicsWorld::Current().FixedStep(kStep);
  }
};

// ---------------------------------------------------------------- bare Bullet

struct BareCity {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape buildingShape{btVector3(3, 5, 3)};
  btSphereShape triggerShape{1};
  btSphereShape crowdShape{0.5f};
  btBoxShape dinoBody{btVector3(1.5f, 1.5f, 1.5f)};
  btBoxShape dinoFoot{btVector3(1, 0.25f, 1)};
  btCompoundShape dinoShape;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> crowds;
  std::vector<std::unique_ptr<btRigidBody>> dinosaurs;
  std::vector<std::unique_ptr<btCollisionObject>> mouths;
  float time = 0;

  BareCity() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);  // the same policy as ours
    dinoShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.5f, 0)), &dinoBody);
    dinoShape.addChildShape(btTransform::getIdentity(), &dinoFoot);
    for (int i = 0; i < kBuildingsX * kBuildingsZ; ++i) AddStatic(&buildingShape, Building(i), 0);
    for (int i = 0; i < kTriggers; ++i) AddStatic(&triggerShape, Trigger(i), btCollisionObject::CF_NO_CONTACT_RESPONSE);
    for (int i = 0; i < kCrowds; ++i) AddCrowd(i);
    for (int i = 0; i < kDinosaurs; ++i) AddDinosaur(i);
  }
  ~BareCity() {
    for (auto& o : mouths) world.removeCollisionObject(o.get());
    for (auto& b : dinosaurs) world.removeRigidBody(b.get());
    for (auto& b : crowds) world.removeRigidBody(b.get());
    for (auto& o : statics) world.removeCollisionObject(o.get());
  }
  static btTransform At(const Vector3& p) { return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)); }
  void AddStatic(btCollisionShape* shape, const Vector3& p, int flags) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(At(p));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | flags);
    o->forceActivationState(ISLAND_SLEEPING);
    // Triggers report against kinematic bodies too (as ours do), so they
    // leave Bullet's default static filter group.
    if (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE) {
      world.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
      world.addCollisionObject(o.get());
    }
    statics.push_back(std::move(o));
  }
  void AddCrowd(int i) {
    btVector3 inertia;
    crowdShape.calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &crowdShape, inertia);
    info.m_startWorldTransform = At(Street(i) + Vector3{3, 0, 0});
    info.m_linearSleepingThreshold = info.m_angularSleepingThreshold = 0.1f;
    auto b = std::make_unique<btRigidBody>(info);
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(btVector3(0, 0, 0));
    b->setLinearFactor(btVector3(1, 0, 1));
    b->setAngularFactor(btVector3(0, 1, 0));
    world.addRigidBody(b.get());
    crowds.push_back(std::move(b));
  }
  void AddDinosaur(int i) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &dinoShape);
    info.m_startWorldTransform = At(DinosaurPosition(i, 0));
    auto b = std::make_unique<btRigidBody>(info);
    b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b->forceActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(b.get());
    dinosaurs.push_back(std::move(b));
    auto mouth = std::make_unique<btCollisionObject>();
    mouth->setCollisionShape(&triggerShape);
    mouth->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    mouth->forceActivationState(DISABLE_DEACTIVATION);
    // A mouth hears static and kinematic colliders as well as dynamic ones.
    world.addCollisionObject(mouth.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    mouths.push_back(std::move(mouth));
  }
  void Step() {
    time += kStep;
    for (int i = 0; i < kCrowds; ++i) {
      const Vector3 v = CrowdVelocity(i, time);
      crowds[static_cast<size_t>(i)]->setLinearVelocity(btVector3(v.x, v.y, v.z));
      crowds[static_cast<size_t>(i)]->activate(true);
    }
    for (int i = 0; i < kDinosaurs; ++i) {
      const btTransform pose = At(DinosaurPosition(i, time));
      dinosaurs[static_cast<size_t>(i)]->setWorldTransform(pose);
      mouths[static_cast<size_t>(i)]->setWorldTransform(pose * btTransform(btQuaternion::getIdentity(), btVector3(0, 2, 2)));
    }
    world.stepSimulation(kStep, 0, kStep);
  }
};

template <class City>
void BM_Step(benchmark::State& state) {
  City city;
  for (int i = 0; i < 50; ++i) city.Step();  // settle into the moving state
  for (auto _ : state) city.Step();
  state.counters["bodies"] = kBuildingsX * kBuildingsZ + kTriggers + kCrowds + kDinosaurs;
}

void BM_PhysicsStepOurs(benchmark::State& state) { BM_Step<OurCity>(state); }
void BM_PhysicsStepBareBullet(benchmark::State& state) { BM_Step<BareCity>(state); }
BENCHMARK(BM_PhysicsStepOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepBareBullet)->Unit(benchmark::kMicrosecond);

// Prints the usual table and remembers each run's time per step.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  auto ours = reporter.times.find("BM_PhysicsStepOurs");
  auto bare = reporter.times.find("BM_PhysicsStepBareBullet");
  if (ours != reporter.times.end() && bare != reporter.times.end() && bare->second > 0) {
    std::printf("physics step: ours %.1f us, bare Bullet %.1f us, ratio %.2f (goal <= 1.3)\n", ours->second,
                bare->second, ours->second / bare->second);
  }
  return 0;
}
