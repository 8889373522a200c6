// One physics step of the match's own city, through our layer and through
// bare Bullet with the same bodies, filters and settings. The city is the
// committed layout with the game's layers: ground and walls static, the 204
// buildings and 38 cars kinematic and standing still (as they do until a
// stomp or a meteor throws them), crowds and dinosaurs dynamic and walking,
// each dinosaur's mouth and detector riding along as triggers. The last line
// printed is the ratio of the two; we aim to stay at or below 1.3.
//
// The dense cases put 50 to 400 crowds in the 30 x 50 m field a match keeps
// them in around the player, with the dinosaurs among them: there the pairs
// per crowd grow with the crowd, and the bare-Bullet rows count what the
// broadphase hands the pair filter (candidates) and what passes (pairs).

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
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
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/city/HumanGroup.h"
#include "game/scene/CityLayout.h"
#include "game/scene/GameLayers.h"

using namespace engine;

namespace {

constexpr int kCrowds = 50, kDinosaurs = 15;
constexpr float kStep = 0.02f;  // the engine's fixed step
constexpr RigidbodyConstraints kDinosaurConstraints = RigidbodyConstraints::FreezePositionY |
                                                      RigidbodyConstraints::FreezeRotationX |
                                                      RigidbodyConstraints::FreezeRotationZ;

const CityLayout& City() {
  // Loaded by the first call and kept for the rest of the process. BareCity holds no engine of its
  // own, so it relies on GameMatrix having made that first call while an engine was alive.
  static const CityLayout city = CityLayout::LoadMain();
  return city;
}

// A point along one of the city's roads: crowds and dinosaurs walk the streets.
Vector3 Street(int i) {
  const std::vector<CityRoad>& roads = City().roads;
  const CityRoad& r = roads[static_cast<size_t>(i) % roads.size()];
  // Steps of 37 modulo 100 visit all hundred fractions before repeating, and the 0.8 keeps the
  // point off the road's ends. For i = 1 that is (0.37 - 0.5) * 0.8 = -0.104, about a tenth of the
  // road's size from its middle. The layout must have at least one road, or the modulo above
  // divides by zero.
  const float f = (static_cast<float>((i * 37) % 100) / 100.0f - 0.5f) * 0.8f;
  return {r.position.x + r.size.x * f, 0, r.position.y + r.size.y * f};
}
// How many crowds and dinosaurs, and where: along the streets, or all in
// the field around one spot, as a match keeps them around the player.
struct Crowding {
  int crowds = kCrowds;
  int dinosaurs = kDinosaurs;
  bool dense = false;
};
// A fixed scatter in [-1, 1] for the dense field.
float Scatter(int i, int salt) {
  // Unsigned arithmetic, so overflow wraps and every run gets the same scatter. For i = 0 and salt
  // 1, h is 40503, h >> 8 is 158, and the result is 158 / 5000 - 1 = -0.9684. A different salt per
  // axis keeps x and z from moving together.
  const uint32_t h = (static_cast<uint32_t>(i) * 2654435761u) ^ (static_cast<uint32_t>(salt) * 40503u);
  return static_cast<float>((h >> 8) % 10001u) / 5000.0f - 1.0f;
}
// Both cities take their start points from here, so they begin with the same layout. In the dense
// case the half widths of 15 and 25 m make the 30 x 50 m field; nothing keeps two spots from
// overlapping.
Vector3 CrowdSpot(const Crowding& c, int i) {
  if (!c.dense) return Street(i);
  const Vector3 centre = Street(0);
  return {centre.x + 15.0f * Scatter(i, 1), 0, centre.z + 25.0f * Scatter(i, 2)};
}
// Salts 3 and 4 give the dinosaurs a scatter of their own beside the crowds' 1 and 2, in a 20 x 36
// m area within the crowds' field.
Vector3 DinosaurSpot(const Crowding& c, int i) {
  if (!c.dense) return Street(i * 7 + 3);
  const Vector3 centre = Street(0);
  return {centre.x + 10.0f * Scatter(i, 3), 0, centre.z + 18.0f * Scatter(i, 4)};
}
// Crowds run circles of 1 m at 3 m/s along the streets, brushing the buildings now and then.
Vector3 CrowdVelocity(int i, float t) {
  // Turning at 3 rad/s with a speed of 3 m/s gives the radius of 1 m. Adding i as a phase keeps
  // the crowds from all heading the same way at once. The velocity depends only on i and t, so
  // both cities are driven alike.
  const float a = t * 3.0f + static_cast<float>(i);
  return {-std::sin(a) * 3, 0, std::cos(a) * 3};
}
// Dinosaurs walk circles of 8 m at 4 m/s.
Vector3 DinosaurVelocity(int i, float t) {
  const float a = t * 0.5f + static_cast<float>(i);
  return {-std::sin(a) * 4, 0, std::cos(a) * 4};
}
Quaternion Yaw(float degrees) { return Quaternion::Euler(0, degrees, 0); }

// ---------------------------------------------------------------- ours

struct OurCity {
  Crowding crowding;
  // Must stand before anything that creates a GameObject, which the constructor body does at once.
  // The Rigidbody pointers below are borrowed from the objects made there and are not deleted
  // here.
  Engine engine{1};
  std::vector<Rigidbody*> crowds;
  std::vector<Rigidbody*> dinosaurs;
  float time = 0;

  explicit OurCity(Crowding c = {}) : crowding(c) {
    Log::SetStderr(false);
    GameLayers::Configure();
    const CityLayout& city = City();
    // One metre thick and centred at -0.5, so its top face lies at y = 0, where crowds and
    // dinosaurs stand.
    Box("Ground", {0, -0.5f, 0}, {city.groundSize, 1, city.groundSize}, 0, GameLayers::Ground);
    for (const CityPiece& ob : city.obstacles) Box(ob.name, ob.position, ob.size, 0, GameLayers::OB);
    for (const CityPiece& b : city.buildings)
      Kinematic(*Box(b.name, b.position, b.size, b.yaw, GameLayers::Default));
    // The size is the same for every car and must stay twice the half extents BareCity uses (1,
    // 0.75, 2.1), or the two worlds no longer compare.
    for (const CityPiece& c : city.cars)
      Kinematic(*Box(c.name, c.position, {2, 1.5f, 4.2f}, c.yaw, GameLayers::Default));
    for (int i = 0; i < crowding.crowds; ++i) MakeCrowd(i);
    for (int i = 0; i < crowding.dinosaurs; ++i) MakeDinosaur(i);
  }
  static GameObject* Box(const std::string& name, const Vector3& at, const Vector3& size, float yaw,
                         int layer) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform().SetPositionAndRotation(at, Yaw(yaw));
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }
  // Having a Rigidbody is what separates buildings and cars from the ground and walls, which get a
  // collider only. BareCity mirrors this with hasBody.
  static void Kinematic(GameObject& go) {
    auto* rb = go.AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
  }
  // Each part is its own child object because the layer belongs to the object, and a dinosaur's
  // parts sit on four different layers.
  template <class C>
  static C* Child(GameObject& parent, int layer, const Vector3& local) {
    GameObject* go = GameObject::Create("Part", &parent.transform());
    go->SetLayer(layer);
    go->transform().SetLocalPosition(local);
    return go->AddComponent<C>();
  }
  void MakeCrowd(int i) {
    GameObject* c = GameObject::Create("HumanGroup");
    c->SetLayer(GameLayers::Human);
    c->transform().SetPosition(CrowdSpot(crowding, i));
    auto* s = c->AddComponent<SphereCollider>();
    s->SetRadius(1.1f);
    // Lifted by its own radius, so the sphere just touches the ground while the object's origin
    // stays at y = 0.
    s->SetCenter({0, 1.1f, 0});
    auto* rb = c->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetConstraints(HumanGroup::Normal);
    crowds.push_back(rb);
  }
  // The root carries the one Rigidbody and no collider; the four children supply the shapes. Any
  // change to sizes, offsets or mass here has to be repeated in MakeDinosaurShapes and
  // AddDinosaur.
  void MakeDinosaur(int i) {
    GameObject* d = GameObject::Create("Dinosaur");
    d->transform().SetPosition(DinosaurSpot(crowding, i));
    auto* body = Child<CapsuleCollider>(*d, GameLayers::RexBody, {0, 1.5f, 0.2f});
    body->SetRadius(0.9f);
    body->SetHeight(3.4f);
    body->SetDirection(2);
    Child<BoxCollider>(*d, GameLayers::RexFoot, {0, 0.5f, 0.1f})->SetSize({2, 1, 3});
    auto* mouth = Child<SphereCollider>(*d, GameLayers::RexMouth, {0, 1.6f, 2.3f});
    mouth->SetRadius(1.1f);
    mouth->SetIsTrigger(true);
    auto* detector = Child<SphereCollider>(*d, GameLayers::RexDetector, {0, 1, 0});
    detector->SetRadius(12);
    detector->SetIsTrigger(true);
    auto* rb = d->AddComponent<Rigidbody>();
    rb->SetMass(10);
    rb->SetUseGravity(false);
    rb->SetConstraints(kDinosaurConstraints);
    dinosaurs.push_back(rb);
  }
  // Velocities are set anew before each step, so a collision can deflect a walker for one step
  // only. Time advances first, in the same order as BareCity::Step, which keeps the two drives in
  // phase.
  void Step() {
    time += kStep;
    for (size_t i = 0; i < crowds.size(); ++i) crowds[i]->SetVelocity(CrowdVelocity(static_cast<int>(i), time));
    for (size_t i = 0; i < dinosaurs.size(); ++i)
      dinosaurs[i]->SetVelocity(DinosaurVelocity(static_cast<int>(i), time));
    PhysicsWorld::Current().FixedStep(kStep);
  }
};

// ---------------------------------------------------------------- bare Bullet

// What our layer knows of an object, for the same pair rules.
struct BareInfo {
  // May hold several bits: a dinosaur's solid object stands for body and foot together, its senses
  // for mouth and detector.
  uint32_t layerBits = 0;
  uint32_t collideBits = 0;
  bool dynamic = false;
  bool trigger = false;
  bool hasBody = false;
  int owner = -1;  // the dinosaur a part belongs to
};

// Replaces Bullet's own group and mask test. The callback is const, so the counters have to be
// mutable.
struct BareFilter final : btOverlapFilterCallback {
  /// Candidate pairs the broadphase asked about, and how many passed.
  mutable int64_t asked = 0;
  mutable int64_t passed = 0;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    ++asked;
    const bool pass = Allowed(p0, p1);
    passed += pass ? 1 : 0;
    return pass;
  }
  // Reads the user pointer of both objects without a null check, so each object needs its BareInfo
  // before it is added to the world.
  static bool Allowed(btBroadphaseProxy* p0, btBroadphaseProxy* p1) {
    const auto* a =
        static_cast<const BareInfo*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    const auto* b =
        static_cast<const BareInfo*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    // A dinosaur must not meet its own mouth or detector. Everything else has owner -1, and the
    // test for >= 0 keeps two crowds from counting as parts of one dinosaur.
    if (a->owner >= 0 && a->owner == b->owner) return false;
    if ((a->layerBits & b->collideBits) == 0) return false;
    // A trigger pair needs a body on either side, even a kinematic one. A solid pair needs a
    // dynamic side: a crowd against a building passes, a building against the ground does not.
    if (a->trigger || b->trigger) return a->hasBody || b->hasBody;
    return a->dynamic || b->dynamic;
  }
};

// The layer of each compound child, for the child filter.
std::array<uint32_t, 32> gBareMatrix{};
bool BareChildAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  // The pointer is not an address but the layer plus one, as MarkLayer stores it. A shape never
  // marked has a null pointer, gives -1 and is let through.
  const auto la = reinterpret_cast<intptr_t>(a->getUserPointer()) - 1;
  const auto lb = reinterpret_cast<intptr_t>(b->getUserPointer()) - 1;
  if (la < 0 || lb < 0) return true;
  return (gBareMatrix[static_cast<size_t>(la)] & (1u << lb)) != 0;
}

// Member order matters: the world points at the configuration, dispatcher, broadphase, solver and
// filter, so it is declared after them and destroyed before them. Shapes, infos and objects come
// later still and die before the world, which is why the destructor takes the objects out first.
struct BareCity {
  Crowding crowding;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  BareFilter filter;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<BareInfo>> infos;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btRigidBody*> crowds;
  std::vector<btRigidBody*> dinosaurs;
  std::vector<btCollisionObject*> senses;  // each dinosaur's mouth and detector
  btCompoundShape* dinosaurSolid = nullptr;
  btCompoundShape* dinosaurSenses = nullptr;
  bool (*savedChildFilter)(const btCollisionShape*, const btCollisionShape*) = nullptr;
  bool (*savedChildFilter2)(const btCollisionShape*, const btCollisionShape*) = nullptr;
  float time = 0;

  explicit BareCity(const std::array<uint32_t, 32>& matrix, Crowding c = {}) : crowding(c) {
    // Bullet calls the child filter through a plain function pointer with no room for context, so
    // the table has to be global. It must be filled before the first Info call, which reads it
    // too.
    gBareMatrix = matrix;
    // These hooks are shared by the whole process, and the benchmarks of our own layer run in the
    // same one. The destructor puts the old values back so that this table does not filter their
    // shapes.
    savedChildFilter = gCompoundChildShapePairCallback;
    savedChildFilter2 = gCompoundCompoundChildShapePairCallback;
    gCompoundChildShapePairCallback = gCompoundCompoundChildShapePairCallback = &BareChildAllowed;
    world.setGravity(btVector3(0, -9.81f, 0));
    // Only active objects get their bounds refreshed in a step, so sleeping buildings and cars
    // cost nothing there. The senses therefore have to be kept awake.
    world.setForceUpdateAllAabbs(false);  // the same policy as ours
    // Set before the first object goes in, because adding an object can already ask the filter
    // about pairs.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    const CityLayout& city = City();
    const float g = city.groundSize * 0.5f;
    AddFixed(Box({g, 0.5f, g}), {0, -0.5f, 0}, 0, GameLayers::Ground, false);
    for (const CityPiece& ob : city.obstacles)
      AddFixed(Box(ob.size * 0.5f), ob.position, 0, GameLayers::OB, false);
    for (const CityPiece& b : city.buildings)
      AddFixed(Box(b.size * 0.5f), b.position, b.yaw, GameLayers::Default, true);
    for (const CityPiece& c : city.cars)
      AddFixed(Box({1, 0.75f, 2.1f}), c.position, c.yaw, GameLayers::Default, true);
    // Builds the two compounds once; all dinosaurs share them, so this has to precede AddDinosaur.
    MakeDinosaurShapes();
    for (int i = 0; i < crowding.crowds; ++i) AddCrowd(i);
    for (int i = 0; i < crowding.dinosaurs; ++i) AddDinosaur(i);
  }
  ~BareCity() {
    for (auto& o : objects) {
      if (btRigidBody* b = btRigidBody::upcast(o.get()))
        world.removeRigidBody(b);
      else
        world.removeCollisionObject(o.get());
    }
    gCompoundChildShapePairCallback = savedChildFilter;
    gCompoundCompoundChildShapePairCallback = savedChildFilter2;
  }
  static btTransform At(const Vector3& p, float yaw = 0) {
    return btTransform(btQuaternion(btVector3(0, 1, 0), yaw * SIMD_RADS_PER_DEG), btVector3(p.x, p.y, p.z));
  }
  btCollisionShape* Keep(std::unique_ptr<btCollisionShape> s) {
    shapes.push_back(std::move(s));
    return shapes.back().get();
  }
  btCollisionShape* Box(const Vector3& half) {
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // The margin is at most half the smallest half extent, so a thin box is not all margin. A half
    // extent of 0.05 gives 0.025, while a car's 0.75 leaves the usual 0.04.
    box->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    return Keep(std::move(box));
  }
  // For several layers the collide bits are the union of their rows. A pair of objects passes the
  // broadphase if any of the parts may collide, and BareChildAllowed then decides part by part.
  BareInfo* Info(uint32_t layers, bool dynamic, bool trigger, bool hasBody, int owner = -1) {
    auto info = std::make_unique<BareInfo>();
    info->layerBits = layers;
    for (int l = 0; l < 32; ++l) {
      if (layers & (1u << l)) info->collideBits |= gBareMatrix[static_cast<size_t>(l)];
    }
    info->dynamic = dynamic;
    info->trigger = trigger;
    info->hasBody = hasBody;
    info->owner = owner;
    infos.push_back(std::move(info));
    return infos.back().get();
  }
  // Only creates and keeps the body; the caller sets factors and flags and then adds it to the
  // world. Mass 0 leaves the inertia at zero, which Bullet takes as a body that forces do not
  // move.
  btRigidBody* AddBody(btCollisionShape* shape, float mass, const btTransform& at, BareInfo* info) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
    ci.m_startWorldTransform = at;
    ci.m_friction = 0.6f;
    ci.m_linearSleepingThreshold = ci.m_angularSleepingThreshold = 0.1f;
    auto body = std::make_unique<btRigidBody>(ci);
    body->setUserPointer(info);
    // Without this flag, adding the body to the world would overwrite its zero gravity with the
    // world's -9.81.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
    btRigidBody* raw = body.get();
    objects.push_back(std::move(body));
    return raw;
  }
  // A static collider, or a standing kinematic piece of the city (asleep, as ours are).
  static void MarkLayer(btCollisionShape* shape, int layer) {
    // Stored plus one so that layer 0 differs from the null pointer of an unmarked shape.
    shape->setUserPointer(reinterpret_cast<void*>(static_cast<intptr_t>(layer + 1)));
  }
  void AddFixed(btCollisionShape* shape, const Vector3& at, float yaw, int layer, bool kinematic) {
    MarkLayer(shape, layer);
    BareInfo* info = Info(1u << layer, false, false, kinematic);
    if (kinematic) {
      btRigidBody* body = AddBody(shape, 0, At(at, yaw), info);
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Starts asleep instead of waiting for Bullet to put it to sleep.
      body->forceActivationState(ISLAND_SLEEPING);
      // Group and mask are named outright, and it is BareFilter that decides which pairs are kept.
      world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      return;
    }
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(At(at, yaw));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    o->setUserPointer(info);
    o->forceActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    objects.push_back(std::move(o));
  }
  void AddCrowd(int i) {
    auto sphere = std::make_unique<btSphereShape>(1.1f);
    btCollisionShape* shape = Keep(std::move(sphere));
    MarkLayer(shape, GameLayers::Human);
    // A bare body's origin is the centre of its sphere, so the 1.1 m that ours puts into the
    // collider's centre goes into the position here.
    btRigidBody* b = AddBody(shape, 1, At(CrowdSpot(crowding, i) + Vector3{0, 1.1f, 0}),
                             Info(1u << GameLayers::Human, true, false, true));
    // Free to move in x and z and to turn about y only, the counterpart of frozen height and tilt.
    b->setLinearFactor(btVector3(1, 0, 1));
    b->setAngularFactor(btVector3(0, 1, 0));
    b->setDamping(0, 0);
    world.addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    crowds.push_back(b);
  }
  void MakeDinosaurShapes() {
    auto solid = std::make_unique<btCompoundShape>();
    // Bullet's capsule height leaves out the round caps, so two radii of 0.9 come off the full 3.4
    // m and leave 1.6.
    btCollisionShape* body = Keep(std::make_unique<btCapsuleShapeZ>(0.9f, 3.4f - 1.8f));
    MarkLayer(body, GameLayers::RexBody);
    btCollisionShape* foot = Box({1, 0.5f, 1.5f});
    MarkLayer(foot, GameLayers::RexFoot);
    solid->addChildShape(At({0, 1.5f, 0.2f}), body);
    solid->addChildShape(At({0, 0.5f, 0.1f}), foot);
    // A compound of its own, because being without contact response is a flag of the whole object
    // and the body and foot must still push.
    auto senses = std::make_unique<btCompoundShape>();
    btCollisionShape* mouth = Keep(std::make_unique<btSphereShape>(1.1f));
    MarkLayer(mouth, GameLayers::RexMouth);
    btCollisionShape* detector = Keep(std::make_unique<btSphereShape>(12.0f));
    MarkLayer(detector, GameLayers::RexDetector);
    senses->addChildShape(At({0, 1.6f, 2.3f}), mouth);
    senses->addChildShape(At({0, 1, 0}), detector);
    dinosaurSolid = static_cast<btCompoundShape*>(Keep(std::move(solid)));
    dinosaurSenses = static_cast<btCompoundShape*>(Keep(std::move(senses)));
  }
  void AddDinosaur(int i) {
    const uint32_t solidLayers = (1u << GameLayers::RexBody) | (1u << GameLayers::RexFoot);
    // Body and senses both get owner i, which is what stops them from pairing with each other.
    btRigidBody* b =
        AddBody(dinosaurSolid, 10, At(DinosaurSpot(crowding, i)), Info(solidLayers, true, false, true, i));
    b->setLinearFactor(btVector3(1, 0, 1));
    b->setAngularFactor(btVector3(0, 1, 0));
    b->setDamping(0, 0);
    world.addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    dinosaurs.push_back(b);
    const uint32_t senseLayers = (1u << GameLayers::RexMouth) | (1u << GameLayers::RexDetector);
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(dinosaurSenses);
    o->setWorldTransform(b->getWorldTransform());
    o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o->setUserPointer(Info(senseLayers, false, true, true, i));
    // Never sleeps, since nothing else wakes it: Step only moves its transform, and a sleeping
    // object's bounds would stay behind.
    o->forceActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Pushed once per dinosaur, in the same order, because Step matches senses[i] with
    // dinosaurs[i].
    senses.push_back(o.get());
    objects.push_back(std::move(o));
  }
  void Step() {
    time += kStep;
    for (size_t i = 0; i < crowds.size(); ++i) {
      const Vector3 v = CrowdVelocity(static_cast<int>(i), time);
      crowds[i]->setLinearVelocity(btVector3(v.x, v.y, v.z));
      // Setting a velocity does not wake a sleeping body in Bullet, so it is woken explicitly.
      crowds[i]->activate(true);
    }
    for (size_t i = 0; i < dinosaurs.size(); ++i) {
      const Vector3 v = DinosaurVelocity(static_cast<int>(i), time);
      dinosaurs[i]->setLinearVelocity(btVector3(v.x, v.y, v.z));
      dinosaurs[i]->activate(true);
    }
    // With zero substeps Bullet takes exactly one step of the length given, without saving up time
    // or interpolating.
    world.stepSimulation(kStep, 0, kStep);
    // The senses follow their dinosaur, as ours are placed after each step.
    for (size_t i = 0; i < dinosaurs.size(); ++i) senses[i]->setWorldTransform(dinosaurs[i]->getWorldTransform());
  }
};

// Asks the engine's own layer settings for the table, so the bare world follows the same rules.
// Bit b of row a is set when layers a and b may collide. The engine lives only for this call; the
// table and the cached city outlive it.
std::array<uint32_t, 32> GameMatrix() {
  Engine engine{1};
  Log::SetStderr(false);
  GameLayers::Configure();
  City();  // read while an engine names the assets folder
  std::array<uint32_t, 32> m{};
  for (int a = 0; a < 32; ++a) {
    for (int b = 0; b < 32; ++b) {
      if (!Physics::GetIgnoreLayerCollision(a, b)) m[static_cast<size_t>(a)] |= 1u << b;
    }
  }
  return m;
}

// Works on any city with a Step method and a crowding member. The inverted rate comes to time /
// (crowds * iterations): a step of 100 us with 50 crowds reads as 2 us each.
template <class World>
void BM_Step(benchmark::State& state, World& city) {
  for (int i = 0; i < 150; ++i) city.Step();  // three seconds: the standing pieces have dozed off
  for (auto _ : state) city.Step();
  state.counters["dynamic"] = city.crowding.crowds + city.crowding.dinosaurs;
  state.counters["kinematic"] = static_cast<double>(City().buildings.size() + City().cars.size());
  // Time per crowd and step, in seconds.
  state.counters["per_crowd"] = benchmark::Counter(city.crowding.crowds, benchmark::Counter::kIsIterationInvariantRate |
                                                                           benchmark::Counter::kInvert);
}

void BM_PhysicsStepOurs(benchmark::State& state) {
  OurCity city;
  BM_Step(state, city);
}
void BM_PhysicsStepBareBullet(benchmark::State& state) {
  // The table is built first, as an argument, so its engine is already gone when the bare world is
  // set up and timed.
  BareCity city(GameMatrix());
  BM_Step(state, city);
}
BENCHMARK(BM_PhysicsStepOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepBareBullet)->Unit(benchmark::kMicrosecond);

// The dense field: the time per crowd should not grow with the crowd.
Crowding Dense(const benchmark::State& state) { return {static_cast<int>(state.range(0)), 8, true}; }
// Always 8 dinosaurs, so from row to row only the number of crowds changes.
void BM_DenseCrowdOurs(benchmark::State& state) {
  OurCity city(Dense(state));
  BM_Step(state, city);
}
void BM_DenseCrowdBareBullet(benchmark::State& state) {
  BareCity city(GameMatrix(), Dense(state));
  BM_Step(state, city);
  // What one step hands the filter and keeps, counted over one more step.
  city.filter.asked = city.filter.passed = 0;
  city.Step();
  state.counters["candidates"] = static_cast<double>(city.filter.asked);
  // Taken from the pair cache rather than from the filter's passed count: pairs that already
  // overlapped stay in the cache without being asked about again.
  state.counters["pairs"] = static_cast<double>(city.world.getPairCache()->getNumOverlappingPairs());
  int touching = 0;
  for (int i = 0; i < city.dispatcher.getNumManifolds(); ++i) {
    // A manifold can exist for a pair whose bounds overlap while the shapes are apart, so only
    // those with a contact point count.
    touching += city.dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0 ? 1 : 0;
  }
  state.counters["touching"] = touching;
}
BENCHMARK(BM_DenseCrowdOurs)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DenseCrowdBareBullet)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

// Prints the usual table and remembers each run's time per step.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // Skips aggregate rows such as means. If a name is reported more than once, the last run
      // wins. The time comes in the unit the benchmark was registered with, which is why both step
      // cases must stay in microseconds for the line printed at the end.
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
  // A command-line filter can leave out either case, and then no ratio is printed. With 130 us for
  // ours and 100 us for bare Bullet the line reads 1.30, just within the goal; the exit code does
  // not depend on it.
  if (ours != reporter.times.end() && bare != reporter.times.end() && bare->second > 0) {
    std::printf("physics step: ours %.1f us, bare Bullet %.1f us, ratio %.2f (goal <= 1.3)\n", ours->second,
                bare->second, ours->second / bare->second);
  }
  return 0;
}
