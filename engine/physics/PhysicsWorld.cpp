#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <deque>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Friction of every surface (the common engine default).
constexpr float kFriction = 0.6f;
// Bodies slower than this for two seconds fall asleep. Bullet's default
// (0.8 m/s) would put a slowly walking crowd to sleep mid-stride.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// "Unlimited" rays end here; the city is a few hundred metres across.
constexpr float kMaxRayLength = 1e5f;
// Shapes thinner than this are thickened so that Bullet stays stable.
constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
constexpr float kPoseEpsilon = 1e-6f;

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
btTransform PoseOf(const Transform& t) { return Pose(t.position(), t.rotation()); }
uint32_t Bit(int layer) { return 1u << static_cast<unsigned>(layer); }

btVector3 LinearFactor(RigidbodyConstraints c) {
  using C = RigidbodyConstraints;
  return {HasConstraint(c, C::FreezePositionX) ? 0.0f : 1.0f, HasConstraint(c, C::FreezePositionY) ? 0.0f : 1.0f,
          HasConstraint(c, C::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints c) {
  using C = RigidbodyConstraints;
  return {HasConstraint(c, C::FreezeRotationX) ? 0.0f : 1.0f, HasConstraint(c, C::FreezeRotationY) ? 0.0f : 1.0f,
          HasConstraint(c, C::FreezeRotationZ) ? 0.0f : 1.0f};
}

bool Near(float a, float b) { return std::fabs(a - b) <= kPoseEpsilon * std::max(1.0f, std::fabs(a)); }

bool SameDims(const WorldShape& a, const WorldShape& b) {
  return a.kind == b.kind && Near(a.halfExtents.x, b.halfExtents.x) && Near(a.halfExtents.y, b.halfExtents.y) &&
         Near(a.halfExtents.z, b.halfExtents.z) && Near(a.radius, b.radius) && Near(a.halfSegment, b.halfSegment);
}

bool SamePose(const btTransform& a, const btTransform& b) {
  const btVector3 d = a.getOrigin() - b.getOrigin();
  const btQuaternion qa = a.getRotation(), qb = b.getRotation();
  const float dot = std::fabs(qa.dot(qb));
  return d.length2() <= kPoseEpsilon * kPoseEpsilon && dot >= 1.0f - kPoseEpsilon;
}

std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& ws) {
  switch (ws.kind) {
    case WorldShape::Kind::Box: {
      btVector3 half(std::max(ws.halfExtents.x, kMinExtent), std::max(ws.halfExtents.y, kMinExtent),
                     std::max(ws.halfExtents.z, kMinExtent));
      auto box = std::make_unique<btBoxShape>(half);
      // Bullet keeps the margin inside the box; a thin box needs a thin margin.
      box->setMargin(std::min(kDefaultMargin, half.minAxis() == 0 ? kMinExtent : half[half.minAxis()] * 0.5f));
      return box;
    }
    case WorldShape::Kind::Sphere: return std::make_unique<btSphereShape>(std::max(ws.radius, kMinExtent));
    case WorldShape::Kind::Capsule:
      return std::make_unique<btCapsuleShape>(std::max(ws.radius, kMinExtent), ws.halfSegment * 2.0f);
  }
  return nullptr;
}

struct Body;

// One collider in the world.
struct Slot {
  Collider* collider = nullptr;
  uint64_t id = 0;
  Body* body = nullptr;
  size_t listIndex = 0;
  int layer = 0;
  bool trigger = false;
  uint64_t seenVersion = 0;
  // Pose of the shape in its body's owner frame (the world, for a static one).
  btTransform local = btTransform::getIdentity();
  WorldShape built;  // the dimensions the Bullet shape was made with
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<Body> ownBody;  // a static collider's own body
  const std::array<uint32_t, 32>* matrix = nullptr;
};

enum class BodyKind { Static, Solid, Triggers };

// One Bullet object: a static collider, a Rigidbody's solid colliders, or
// the triggers that ride along with a Rigidbody (kept apart because Bullet
// decides contact response per object, not per compound child).
struct Body {
  BodyKind kind = BodyKind::Static;
  Rigidbody* rigidbody = nullptr;
  std::vector<Slot*> slots;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionObject> object;
  btTransform offset = btTransform::getIdentity();  // Bullet frame in the owner frame
  uint32_t layerBits = 0;
  uint32_t collideBits = 0;
  bool dynamic = false;
  bool trigger = false;
  bool inWorld = false;
  bool needsRebuild = false;
  bool needsPose = false;
  bool moved = false;  // placed by MovePosition or MoveRotation this step
  uint64_t ownerVersion = 0;
  btVector3 contactVelocity{0, 0, 0};

  btRigidBody* rigid() const {
    return kind == BodyKind::Solid ? static_cast<btRigidBody*>(object.get()) : nullptr;
  }
  bool hasRigidbody() const { return kind != BodyKind::Static; }
  btTransform OwnerPose() const { return rigidbody ? PoseOf(rigidbody->transform()) : btTransform::getIdentity(); }
};

struct RigidRecord {
  Rigidbody* rigidbody = nullptr;
  size_t listIndex = 0;
  std::unique_ptr<Body> solid;
  std::unique_ptr<Body> triggers;
};

Body* BodyOf(const btCollisionObject* o) { return o ? static_cast<Body*>(o->getUserPointer()) : nullptr; }

// Layer filter for the children of compounds; the broadphase only sees whole bodies.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* sa = static_cast<const Slot*>(a->getUserPointer());
  const auto* sb = static_cast<const Slot*>(b->getUserPointer());
  if (!sa || !sb || !sa->matrix) return true;  // not one of ours
  return ((*sa->matrix)[static_cast<size_t>(sa->layer)] & Bit(sb->layer)) != 0;
}

// Whole-body pre-filter; ReportsPair below is the exact per-collider rule.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Body* a = BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Body* b = BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    if (a->rigidbody && a->rigidbody == b->rigidbody) return false;
    if ((a->layerBits & b->collideBits) == 0) return false;
    if (a->trigger || b->trigger) return a->hasRigidbody() || b->hasRigidbody();
    return a->dynamic || b->dynamic;
  }
};

struct BodyCollector final : btBroadphaseRayCallback {
  std::vector<Body*> bodies;
  bool process(const btBroadphaseProxy* proxy) override {
    if (Body* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))) bodies.push_back(b);
    return true;
  }
};

struct PairKey {
  uint64_t a;
  uint64_t b;
  bool operator==(const PairKey&) const = default;
};

struct PairKeyHash {
  size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
};

struct ContactSample {
  Vector3 point;
  Vector3 normal;  // towards side a
  float separation;
};

// Two colliders that touched in the last step. a has the lower id.
struct Pair {
  Slot* a = nullptr;
  Slot* b = nullptr;
  bool trigger = false;
  uint64_t firstSeen = 0;
  uint64_t lastSeen = 0;
  bool announcedA = false;  // side a heard the enter
  bool announcedB = false;
  std::vector<ContactSample> contacts;  // gathered in the step it began
};

enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };

// One callback due, towards the "self" side.
struct ContactEvent {
  EventKind kind;
  Ref<Collider> self;
  Ref<Collider> other;
  Ref<Rigidbody> selfBody;
  PairKey key{};
  bool sideA = true;
  std::optional<Collision> collision;
};

}  // namespace

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::unordered_map<const Collider*, std::unique_ptr<Slot>> slots;
  std::vector<Slot*> slotList;
  std::unordered_map<const Rigidbody*, std::unique_ptr<RigidRecord>> rigids;
  std::vector<RigidRecord*> rigidList;
  std::unordered_map<PairKey, Pair, PairKeyHash> pairs;
  std::array<uint32_t, 32> matrix{};
  btVector3 gravity{0.0f, -9.81f, 0.0f};
  uint64_t nextSlotId = 1;
  uint64_t stamp = 0;
  int bodyCount = 0;
  bool unloading = false;
  bool aabbsStale = false;
  std::vector<ContactEvent> events;
  // Reused between steps, so that a step with contacts allocates nothing.
  std::vector<ContactEvent> due;
  std::deque<std::vector<Ref<Component>>> receiverBuffers;
  size_t deliverDepth = 0;  // reused between steps

  bool LayersCollide(int a, int b) const { return (matrix[static_cast<size_t>(a)] & Bit(b)) != 0; }
  Rigidbody* ResolveOwner(const Collider& c) const;
  RigidRecord* RecordOf(const Rigidbody* rb) const;

  // Structure.
  void Attach(Slot& s);
  void Detach(Slot& s);
  void Rebuild(Body& b);
  void BuildShape(Slot& s, const Body& b) const;
  btTransform LocalPose(const WorldShape& ws, const Body& b) const;
  void ConfigureRigid(Body& b, btCollisionShape* shape) const;
  void AddToWorld(Body& b);
  void RemoveFromWorld(Body& b);
  void Refilter(Body& b);
  void ApplyLocalPoses(Body& b);
  void Teleport(Body& b, bool updateAabb);
  void WakeAround(const Body& b);
  template <class F>
  void ForEachBody(F&& f);

  // Frame work.
  void Sync();
  void CheckSlot(Slot& s, std::vector<Body*>& touched);
  void PushRigid(RigidRecord& r);
  void PreStep(float dt);
  void PreStepDynamic(RigidRecord& r, float dt);
  void PostStep();
  void WriteBack(RigidRecord& r);
  void CollectContacts();
  void Touch(Slot& s0, Slot& s1, const btManifoldPoint& pt);
  void QueueEnter(const PairKey& key, const Pair& p);
  void EndPairs(const Slot& s, std::vector<ContactEvent>& exits);
  bool ReportsPair(const Slot& a, const Slot& b) const;
  Slot* SlotAt(const Body& b, int index) const;
  void Dispatch(std::vector<ContactEvent>& list);
  void Deliver(ContactEvent& e, Collider& self, Collider& other);
};

PhysicsWorld::Impl::Impl() {
  matrix.fill(~0u);
  world.setGravity(gravity);
  // Static colliders only move when game code moves them; Sync refreshes those.
  world.setForceUpdateAllAabbs(false);
  world.getPairCache()->setOverlapFilterCallback(&filter);
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

PhysicsWorld::Impl::~Impl() {
  ForEachBody([this](Body& b) { RemoveFromWorld(b); });
}

template <class F>
void PhysicsWorld::Impl::ForEachBody(F&& f) {
  for (Slot* s : slotList) {
    if (s->ownBody) f(*s->ownBody);
  }
  for (RigidRecord* r : rigidList) {
    f(*r->solid);
    if (r->triggers) f(*r->triggers);
  }
}

RigidRecord* PhysicsWorld::Impl::RecordOf(const Rigidbody* rb) const {
  auto it = rigids.find(rb);
  return it == rigids.end() ? nullptr : it->second.get();
}

Rigidbody* PhysicsWorld::Impl::ResolveOwner(const Collider& c) const {
  for (GameObject* go = &c.gameObject(); go; go = go->ParentObject()) {
    Rigidbody* rb = go->GetComponent<Rigidbody>();
    if (rb && RecordOf(rb)) return rb;
  }
  return nullptr;
}

// ---------------------------------------------------------------- structure

void PhysicsWorld::Impl::Attach(Slot& s) {
  s.layer = s.collider->gameObject().layer();
  s.trigger = s.collider->isTrigger();
  s.seenVersion = s.collider->transform().version();
  Body* body = nullptr;
  if (RigidRecord* rec = RecordOf(ResolveOwner(*s.collider))) {
    if (!s.trigger) {
      body = rec->solid.get();
    } else {
      if (!rec->triggers) {
        rec->triggers = std::make_unique<Body>();
        rec->triggers->kind = BodyKind::Triggers;
        rec->triggers->rigidbody = rec->rigidbody;
      }
      body = rec->triggers.get();
    }
  } else {
    s.ownBody = std::make_unique<Body>();
    body = s.ownBody.get();
  }
  body->slots.push_back(&s);
  s.body = body;
  Rebuild(*body);
}

void PhysicsWorld::Impl::Detach(Slot& s) {
  Body* body = s.body;
  if (!body) return;
  std::erase(body->slots, &s);
  s.body = nullptr;
  if (body->kind == BodyKind::Static) {
    RemoveFromWorld(*body);
    s.ownBody.reset();
  } else if (body->kind == BodyKind::Triggers && body->slots.empty()) {
    RemoveFromWorld(*body);
    RecordOf(body->rigidbody)->triggers.reset();
  } else {
    Rebuild(*body);
  }
}

btTransform PhysicsWorld::Impl::LocalPose(const WorldShape& ws, const Body& b) const {
  btTransform world = Pose(ws.center, ws.rotation);
  return b.rigidbody ? b.OwnerPose().inverse() * world : world;
}

void PhysicsWorld::Impl::BuildShape(Slot& s, const Body& b) const {
  const WorldShape ws = s.collider->worldShape();
  s.local = LocalPose(ws, b);
  if (s.shape && SameDims(ws, s.built)) return;
  s.shape = MakeShape(ws);
  s.shape->setUserPointer(&s);
  s.built = ws;
}

void PhysicsWorld::Impl::Rebuild(Body& b) {
  RemoveFromWorld(b);
  b.needsRebuild = b.needsPose = false;
  for (Slot* s : b.slots) BuildShape(*s, b);
  btCollisionShape* shape = nullptr;
  if (b.slots.size() == 1) {
    // One collider: its own shape with the body frame at its centre.
    b.compound.reset();
    shape = b.slots.front()->shape.get();
    b.offset = b.slots.front()->local;
  } else {
    // Several (or none, for a body without solid colliders): a compound in the owner's frame.
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.slots.size()));
    for (Slot* s : b.slots) b.compound->addChildShape(s->local, s->shape.get());
    shape = b.compound.get();
    b.offset = btTransform::getIdentity();
  }
  b.trigger = b.kind == BodyKind::Triggers || (b.kind == BodyKind::Static && b.slots.front()->trigger);
  if (b.kind == BodyKind::Solid) {
    ConfigureRigid(b, shape);
  } else {
    if (!b.object) b.object = std::make_unique<btCollisionObject>();
    b.object->setCollisionShape(shape);
    b.object->setFriction(kFriction);
    int flags = b.kind == BodyKind::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.object->setCollisionFlags(flags);
    b.object->forceActivationState(b.kind == BodyKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  }
  b.object->setUserPointer(&b);
  Teleport(b, false);
  AddToWorld(b);
  WakeAround(b);
}

void PhysicsWorld::Impl::ConfigureRigid(Body& b, btCollisionShape* shape) const {
  const Rigidbody& rb = *b.rigidbody;
  btRigidBody* body = b.rigid();
  if (!body) {
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, shape);
    info.m_friction = kFriction;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    b.object = std::make_unique<btRigidBody>(info);
    body = b.rigid();
    body->setLinearVelocity(ToBt(rb.velocity()));
    body->setAngularVelocity(ToBt(rb.angularVelocity()));
  } else {
    body->setCollisionShape(shape);
  }
  const int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  b.dynamic = !rb.isKinematic();
  if (b.dynamic) {
    btVector3 inertia(0, 0, 0);
    if (!b.slots.empty()) shape->calculateLocalInertia(rb.mass(), inertia);
    body->setMassProps(rb.mass(), inertia);
    body->setCollisionFlags(flags);
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0);
  } else {
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->forceActivationState(DISABLE_DEACTIVATION);
  }
  body->updateInertiaTensor();
  body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body->setGravity(b.dynamic && rb.useGravity() ? gravity : btVector3(0, 0, 0));
  body->setLinearFactor(LinearFactor(rb.constraints()));
  body->setAngularFactor(AngularFactor(rb.constraints()));
  body->setDamping(0, 0);  // drag is applied before each step, the way game code expects it
}

void PhysicsWorld::Impl::AddToWorld(Body& b) {
  if (b.inWorld) return;
  b.layerBits = b.collideBits = 0;
  for (const Slot* s : b.slots) {
    b.layerBits |= Bit(s->layer);
    b.collideBits |= matrix[static_cast<size_t>(s->layer)];
  }
  const int group = btBroadphaseProxy::DefaultFilter, mask = btBroadphaseProxy::AllFilter;
  if (btRigidBody* rb = b.rigid()) world.addRigidBody(rb, group, mask);
  else world.addCollisionObject(b.object.get(), group, mask);
  b.inWorld = true;
  ++bodyCount;
}

void PhysicsWorld::Impl::RemoveFromWorld(Body& b) {
  if (!b.inWorld) return;
  if (btRigidBody* rb = b.rigid()) world.removeRigidBody(rb);
  else world.removeCollisionObject(b.object.get());
  b.inWorld = false;
  --bodyCount;
}

// A fresh broadphase entry re-reads the layer masks and drops cached pairs.
void PhysicsWorld::Impl::Refilter(Body& b) {
  if (!b.inWorld) return;
  RemoveFromWorld(b);
  AddToWorld(b);
}

void PhysicsWorld::Impl::Teleport(Body& b, bool updateAabb) {
  const btTransform pose = b.OwnerPose() * b.offset;
  b.object->setWorldTransform(pose);
  b.object->setInterpolationWorldTransform(pose);
  if (b.rigidbody) b.ownerVersion = b.rigidbody->transform().version();
  if (b.dynamic) b.object->activate(true);
  if (updateAabb && b.inWorld) world.updateSingleAabb(b.object.get());
}

void PhysicsWorld::Impl::ApplyLocalPoses(Body& b) {
  b.needsPose = false;
  if (b.compound) {
    for (size_t i = 0; i < b.slots.size(); ++i) {
      b.compound->updateChildTransform(static_cast<int>(i), b.slots[i]->local, false);
    }
    b.compound->recalculateLocalAabb();
  } else if (!b.slots.empty()) {
    b.offset = b.slots.front()->local;
  }
  Teleport(b, true);
  WakeAround(b);
}

// A sleeping body would not notice a collider that grew or moved into it.
void PhysicsWorld::Impl::WakeAround(const Body& b) {
  if (!b.inWorld || b.dynamic || b.slots.empty()) return;
  BodyCollector near;
  btVector3 lo, hi;
  b.object->getCollisionShape()->getAabb(b.object->getWorldTransform(), lo, hi);
  broadphase.aabbTest(lo, hi, near);
  for (Body* other : near.bodies) {
    if (other->dynamic) other->object->activate(true);
  }
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::Impl::Sync() {
  std::vector<Body*> touched;
  for (size_t i = 0; i < slotList.size(); ++i) {
    Slot& s = *slotList[i];
    const uint64_t v = s.collider->transform().version();
    if (v == s.seenVersion) continue;
    s.seenVersion = v;
    CheckSlot(s, touched);
  }
  for (Body* b : touched) {
    if (b->needsRebuild) Rebuild(*b);
    else if (b->needsPose) ApplyLocalPoses(*b);
  }
  for (RigidRecord* r : rigidList) PushRigid(*r);
}

void PhysicsWorld::Impl::CheckSlot(Slot& s, std::vector<Body*>& touched) {
  if (ResolveOwner(*s.collider) != s.body->rigidbody) {
    // Moved under another Rigidbody (or out from under one).
    Detach(s);
    Attach(s);
    return;
  }
  Body& b = *s.body;
  if (b.needsRebuild) return;
  const WorldShape ws = s.collider->worldShape();
  if (!SameDims(ws, s.built)) {
    b.needsRebuild = true;  // scaled: a new Bullet shape
  } else {
    const btTransform local = LocalPose(ws, b);
    if (SamePose(local, s.local)) return;
    s.local = local;
    b.needsPose = true;
  }
  if (std::find(touched.begin(), touched.end(), &b) == touched.end()) touched.push_back(&b);
}

void PhysicsWorld::Impl::PushRigid(RigidRecord& r) {
  if (r.rigidbody->transform().version() == r.solid->ownerVersion) return;
  // Game code moved the transform: place the body there.
  Teleport(*r.solid, true);
  if (r.triggers) Teleport(*r.triggers, true);
}

// ---------------------------------------------------------------- step

void PhysicsWorld::Impl::PreStep(float dt) {
  for (RigidRecord* r : rigidList) {
    Rigidbody& rb = *r->rigidbody;
    Body& solid = *r->solid;
    solid.moved = rb.hasMovePosition_ || rb.hasMoveRotation_;
    if (solid.moved) {
      const Vector3 p = rb.hasMovePosition_ ? rb.movePosition_ : rb.transform().position();
      const Quaternion q = rb.hasMoveRotation_ ? rb.moveRotation_ : rb.transform().rotation();
      const btTransform pose = Pose(p, q) * solid.offset;
      solid.object->setWorldTransform(pose);
      // A kinematic body travels from its last pose (Bullet derives its
      // velocity from the two); a dynamic one is simply placed.
      if (solid.dynamic) solid.object->setInterpolationWorldTransform(pose);
      solid.object->activate(true);
      rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    }
    if (solid.dynamic) PreStepDynamic(*r, dt);
    rb.velocitySet_ = rb.angularVelocitySet_ = false;
    rb.pendingForce_ = rb.pendingVelocityChange_ = Vector3::zero();
    rb.sleepRequested_ = rb.wakeRequested_ = false;
  }
}

void PhysicsWorld::Impl::PreStepDynamic(RigidRecord& r, float dt) {
  Rigidbody& rb = *r.rigidbody;
  btRigidBody& body = *r.solid->rigid();
  btVector3 v = rb.velocitySet_ ? ToBt(rb.velocity_) : body.getLinearVelocity();
  btVector3 w = rb.angularVelocitySet_ ? ToBt(rb.angularVelocity_) : body.getAngularVelocity();
  const Vector3 dv = rb.pendingVelocityChange_ + rb.pendingForce_ * (dt / rb.mass_);
  v += ToBt(dv);
  v *= 1.0f / (1.0f + rb.drag_ * dt);
  w *= 1.0f / (1.0f + rb.angularDrag_ * dt);
  v *= body.getLinearFactor();
  w *= body.getAngularFactor();
  if (w.length() > rb.maxAngularVelocity_) w *= rb.maxAngularVelocity_ / w.length();
  body.setLinearVelocity(v);
  body.setAngularVelocity(w);
  if (rb.velocitySet_ || rb.angularVelocitySet_ || dv.sqrMagnitude() > 0.0f || rb.wakeRequested_) body.activate(true);
  if (rb.sleepRequested_) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
  }
  r.solid->contactVelocity = body.getLinearVelocity();
}

void PhysicsWorld::Impl::PostStep() {
  for (RigidRecord* r : rigidList) {
    Rigidbody& rb = *r->rigidbody;
    const btRigidBody& body = *r->solid->rigid();
    if (r->solid->dynamic ? body.isActive() : r->solid->moved) WriteBack(*r);
    rb.velocity_ = FromBt(body.getLinearVelocity());
    rb.angularVelocity_ = FromBt(body.getAngularVelocity());
    rb.sleeping_ = r->solid->dynamic && !body.isActive();
    if (!r->solid->dynamic) r->solid->contactVelocity = body.getLinearVelocity();
  }
  aabbsStale = true;
}

void PhysicsWorld::Impl::WriteBack(RigidRecord& r) {
  Transform& t = r.rigidbody->transform();
  const btTransform owner = r.solid->object->getWorldTransform() * r.solid->offset.inverse();
  t.SetPositionAndRotation(FromBt(owner.getOrigin()), FromBt(owner.getRotation()));
  r.solid->ownerVersion = t.version();
  for (Slot* s : r.solid->slots) s->seenVersion = s->collider->transform().version();
  if (!r.triggers) return;
  Teleport(*r.triggers, false);
  for (Slot* s : r.triggers->slots) s->seenVersion = s->collider->transform().version();
}

// ---------------------------------------------------------------- contacts

bool PhysicsWorld::Impl::ReportsPair(const Slot& a, const Slot& b) const {
  if (!LayersCollide(a.layer, b.layer)) return false;
  const Body& x = *a.body;
  const Body& y = *b.body;
  if (x.rigidbody && x.rigidbody == y.rigidbody) return false;
  if (a.trigger || b.trigger) return x.hasRigidbody() || y.hasRigidbody();
  return x.dynamic || y.dynamic;
}

Slot* PhysicsWorld::Impl::SlotAt(const Body& b, int index) const {
  if (b.slots.empty()) return nullptr;
  if (!b.compound) return b.slots.front();
  if (index < 0 || index >= b.compound->getNumChildShapes()) return nullptr;
  return static_cast<Slot*>(b.compound->getChildShape(index)->getUserPointer());
}

void PhysicsWorld::Impl::CollectContacts() {
  ++stamp;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const Body* b0 = BodyOf(m->getBody0());
    const Body* b1 = BodyOf(m->getBody1());
    if (!b0 || !b1) continue;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Slot* s0 = SlotAt(*b0, pt.m_index0);
      Slot* s1 = SlotAt(*b1, pt.m_index1);
      if (s0 && s1 && ReportsPair(*s0, *s1)) Touch(*s0, *s1, pt);
    }
  }
  for (auto it = pairs.begin(); it != pairs.end();) {
    Pair& p = it->second;
    if (p.lastSeen != stamp) {
      if (p.trigger) {
        events.push_back({EventKind::TriggerExit, p.a->collider, p.b->collider, p.a->body->rigidbody, it->first, true, {}});
        events.push_back({EventKind::TriggerExit, p.b->collider, p.a->collider, p.b->body->rigidbody, it->first, false, {}});
      }
      it = pairs.erase(it);
      continue;
    }
    if (p.firstSeen == stamp) QueueEnter(it->first, p);
    ++it;
  }
}

void PhysicsWorld::Impl::Touch(Slot& s0, Slot& s1, const btManifoldPoint& pt) {
  const bool swap = s1.id < s0.id;
  Slot& a = swap ? s1 : s0;
  Slot& b = swap ? s0 : s1;
  const PairKey key{a.id, b.id};
  auto [it, fresh] = pairs.try_emplace(key);
  Pair& p = it->second;
  if (fresh) {
    p.a = &a;
    p.b = &b;
    p.trigger = a.trigger || b.trigger;
    p.firstSeen = stamp;
  }
  p.lastSeen = stamp;
  if (p.firstSeen != stamp || p.trigger) return;
  // Bullet's normal points from body 1 to body 0; ours points towards side a.
  const Vector3 n = FromBt(pt.m_normalWorldOnB);
  const Vector3 mid = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
  p.contacts.push_back({mid, swap ? -n : n, pt.getDistance()});
}

void PhysicsWorld::Impl::QueueEnter(const PairKey& key, const Pair& p) {
  if (p.trigger) {
    events.push_back({EventKind::TriggerEnter, p.a->collider, p.b->collider, p.a->body->rigidbody, key, true, {}});
    events.push_back({EventKind::TriggerEnter, p.b->collider, p.a->collider, p.b->body->rigidbody, key, false, {}});
    return;
  }
  std::vector<ContactSample> samples = p.contacts;
  std::sort(samples.begin(), samples.end(),
            [](const ContactSample& x, const ContactSample& y) { return x.separation < y.separation; });
  const Vector3 va = FromBt(p.a->body->contactVelocity), vb = FromBt(p.b->body->contactVelocity);
  for (int side = 0; side < 2; ++side) {
    Slot* self = side == 0 ? p.a : p.b;
    Slot* other = side == 0 ? p.b : p.a;
    Collision c(other->collider, other->body->rigidbody);
    c.relativeVelocity = side == 0 ? vb - va : va - vb;
    for (const ContactSample& s : samples) {
      c.contacts.push_back({s.point, side == 0 ? s.normal : -s.normal, s.separation, self->collider, other->collider});
    }
    events.push_back({EventKind::CollisionEnter, self->collider, other->collider, self->body->rigidbody, key, side == 0,
                      std::move(c)});
  }
}

void PhysicsWorld::Impl::EndPairs(const Slot& s, std::vector<ContactEvent>& exits) {
  for (auto it = pairs.begin(); it != pairs.end();) {
    Pair& p = it->second;
    if (p.a != &s && p.b != &s) {
      ++it;
      continue;
    }
    if (p.trigger) {
      if (p.announcedA) exits.push_back({EventKind::TriggerExit, p.a->collider, p.b->collider, p.a->body->rigidbody, it->first, true, {}});
      if (p.announcedB) exits.push_back({EventKind::TriggerExit, p.b->collider, p.a->collider, p.b->body->rigidbody, it->first, false, {}});
    } else {
      // Whatever rested on the leaving collider must not hang in the air asleep.
      const Slot& other = p.a == &s ? *p.b : *p.a;
      if (other.body && other.body->dynamic) other.body->object->activate(true);
    }
    it = pairs.erase(it);
  }
}

void PhysicsWorld::Impl::Dispatch(std::vector<ContactEvent>& list) {
  for (ContactEvent& e : list) {
    Collider* self = e.self.Get();
    Collider* other = e.other.Get();
    if (!self || !other) continue;
    if (e.kind != EventKind::TriggerExit) {
      // An enter whose pair ended during an earlier callback is dropped.
      auto it = pairs.find(e.key);
      if (it == pairs.end()) continue;
      (e.sideA ? it->second.announcedA : it->second.announcedB) = true;
    }
    Deliver(e, *self, *other);
  }
}

void PhysicsWorld::Impl::Deliver(ContactEvent& e, Collider& self, Collider& other) {
  // Collect first: a callback may add or remove components. A callback may
  // also switch colliders off, which delivers exits from inside this call, so
  // each depth has its own buffer.
  if (receiverBuffers.size() <= deliverDepth) receiverBuffers.emplace_back();
  std::vector<Ref<Component>>& receivers = receiverBuffers[deliverDepth];
  receivers.clear();
  struct DepthGuard {
    size_t& depth;
    explicit DepthGuard(size_t& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
  } guard(deliverDepth);
  auto collect = [&receivers](const GameObject& go) {
    for (const auto& c : go.components()) receivers.emplace_back(c.get());
  };
  collect(self.gameObject());
  Rigidbody* body = e.selfBody.Get();
  if (body && &body->gameObject() != &self.gameObject()) collect(body->gameObject());
  for (const Ref<Component>& r : receivers) {
    Component* c = r.Get();
    if (!c || !c->gameObject().activeInHierarchy() || !e.other.Get()) continue;
    switch (e.kind) {
      case EventKind::TriggerEnter: c->OnTriggerEnter(other); break;
      case EventKind::TriggerExit: c->OnTriggerExit(other); break;
      case EventKind::CollisionEnter: c->OnCollisionEnter(*e.collision); break;
    }
  }
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
  Engine& engine = Engine::Current();
  if (PhysicsWorld* found = engine.FindModule<PhysicsWorld>()) return *found;
  return engine.AddModule(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindModule<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
  Impl& w = *impl_;
  w.unloading = false;
  w.Sync();
  w.PreStep(dt);
  w.world.stepSimulation(dt, 0, dt);
  w.PostStep();
  w.events.clear();
  w.CollectContacts();
  w.due.clear();
  w.due.swap(w.events);
  w.Dispatch(w.due);
  w.due.clear();
}

void PhysicsWorld::BeforeSceneUnload() { impl_->unloading = true; }

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->gravity); }

void PhysicsWorld::SetGravity(const Vector3& value) {
  impl_->gravity = ToBt(value);
  impl_->world.setGravity(impl_->gravity);
  for (RigidRecord* r : impl_->rigidList) impl_->ConfigureRigid(*r->solid, r->solid->object->getCollisionShape());
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers must be between 0 and 31.");
    return;
  }
  auto& m = impl_->matrix;
  const auto ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
  if (ignore) {
    m[ia] &= ~Bit(b);
    m[ib] &= ~Bit(a);
  } else {
    m[ia] |= Bit(b);
    m[ib] |= Bit(a);
  }
  impl_->ForEachBody([this](Body& body) { impl_->Refilter(body); });
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !impl_->LayersCollide(a, b);
}

void PhysicsWorld::SyncTransforms() {
  impl_->Sync();
  if (impl_->aabbsStale) {
    // Poses written after the last step are not in the broadphase yet.
    impl_->world.updateAabbs();
    impl_->aabbsStale = false;
  }
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask) {
  SyncTransforms();
  BodyCollector found;
  const btVector3 c = ToBt(center), r(radius, radius, radius);
  impl_->broadphase.aabbTest(c - r, c + r, found);
  std::vector<Collider*> out;
  for (const Body* b : found.bodies) {
    for (const Slot* s : b->slots) {
      if ((static_cast<uint32_t>(layerMask) & Bit(s->layer)) == 0) continue;
      if (s->collider->worldShape().OverlapsSphere(center, radius)) out.push_back(s->collider);
    }
  }
  return out;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask) {
  const Vector3 dir = direction.normalized();
  const float length = std::min(maxDistance, kMaxRayLength);
  if (dir.sqrMagnitude() == 0.0f || !(length > 0.0f)) return {};
  SyncTransforms();
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length), d = ToBt(dir);
  BodyCollector found;
  for (int i = 0; i < 3; ++i) {
    found.m_rayDirectionInverse[i] = d[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[i];
    found.m_signs[i] = found.m_rayDirectionInverse[i] < 0.0f;
  }
  found.m_lambda_max = d.dot(to - from);
  impl_->broadphase.rayTest(from, to, found);
  std::vector<RaycastHit> hits;
  for (const Body* b : found.bodies) {
    for (Slot* s : b->slots) {
      if ((static_cast<uint32_t>(layerMask) & Bit(s->layer)) == 0) continue;
      RaycastHit hit(s->collider);
      if (!s->collider->worldShape().Raycast(origin, dir, length, hit.distance, hit.normal)) continue;
      hit.point = origin + dir * hit.distance;
      hits.push_back(hit);
    }
  }
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return hits;
}

int PhysicsWorld::BodyCount() const { return impl_->bodyCount; }

void PhysicsWorld::AddCollider(Collider& collider) {
  Impl& w = *impl_;
  if (w.slots.count(&collider)) return;
  auto slot = std::make_unique<Slot>();
  slot->collider = &collider;
  slot->id = w.nextSlotId++;
  slot->matrix = &w.matrix;
  slot->listIndex = w.slotList.size();
  Slot& s = *slot;
  w.slotList.push_back(&s);
  w.slots.emplace(&collider, std::move(slot));
  w.Attach(s);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  Impl& w = *impl_;
  auto it = w.slots.find(&collider);
  if (it == w.slots.end()) return;
  Slot& s = *it->second;
  std::vector<ContactEvent> exits;
  w.EndPairs(s, exits);
  w.Detach(s);
  Slot* last = w.slotList.back();
  w.slotList[s.listIndex] = last;
  last->listIndex = s.listIndex;
  w.slotList.pop_back();
  w.slots.erase(it);
  if (!w.unloading) w.Dispatch(exits);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
  Impl& w = *impl_;
  auto it = w.slots.find(&collider);
  if (it == w.slots.end()) return;
  Slot& s = *it->second;
  std::vector<ContactEvent> exits;
  // A collider that turns trigger (or solid) starts its pairs afresh.
  if (s.trigger != collider.isTrigger()) w.EndPairs(s, exits);
  w.Detach(s);
  w.Attach(s);
  if (!w.unloading) w.Dispatch(exits);
}

void PhysicsWorld::AddRigidbody(Rigidbody& body) {
  Impl& w = *impl_;
  if (w.rigids.count(&body)) return;
  auto rec = std::make_unique<RigidRecord>();
  rec->rigidbody = &body;
  rec->listIndex = w.rigidList.size();
  rec->solid = std::make_unique<Body>();
  rec->solid->kind = BodyKind::Solid;
  rec->solid->rigidbody = &body;
  RigidRecord& r = *rec;
  w.rigidList.push_back(&r);
  w.rigids.emplace(&body, std::move(rec));
  w.Rebuild(*r.solid);
  // Colliders already in the world below this body now belong to it.
  for (Collider* c : body.GetComponentsInChildren<Collider>()) {
    auto it = w.slots.find(c);
    if (it == w.slots.end() || w.ResolveOwner(*c) != &body || it->second->body->rigidbody == &body) continue;
    w.Detach(*it->second);
    w.Attach(*it->second);
  }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& body) {
  Impl& w = *impl_;
  auto it = w.rigids.find(&body);
  if (it == w.rigids.end()) return;
  std::unique_ptr<RigidRecord> rec = std::move(it->second);
  w.rigids.erase(it);
  RigidRecord* last = w.rigidList.back();
  w.rigidList[rec->listIndex] = last;
  last->listIndex = rec->listIndex;
  w.rigidList.pop_back();
  std::vector<Slot*> orphans = rec->solid->slots;
  w.RemoveFromWorld(*rec->solid);
  if (rec->triggers) {
    orphans.insert(orphans.end(), rec->triggers->slots.begin(), rec->triggers->slots.end());
    w.RemoveFromWorld(*rec->triggers);
  }
  // Its colliders go to the next body up, or become static.
  for (Slot* s : orphans) {
    s->body = nullptr;
    w.Attach(*s);
  }
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& body) {
  if (RigidRecord* r = impl_->RecordOf(&body)) impl_->Rebuild(*r->solid);
}

}  // namespace engine
