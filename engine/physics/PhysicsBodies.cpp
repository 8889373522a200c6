#include "engine/physics/PhysicsBodies.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Friction of every surface (the common engine default).
constexpr float kFriction = 0.6f;
// Bodies slower than this for two seconds fall asleep. Bullet's default
// (0.8 m/s) would put a slowly walking crowd to sleep mid-stride.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// Shapes thinner than this are thickened so that Bullet stays stable.
constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
constexpr float kPoseEpsilon = 1e-6f;
// Spare slots, bodies and records: all made with the world, and as many
// kept for reuse when colliders and Rigidbodies leave. Enough for what a
// match's city takes at load and at its busiest (about 370 colliders, 320
// Rigidbodies and 340 bodies), with room left over for the minions and
// rare crowds that arrive in play before anything has left.
constexpr size_t kSpareSlots = 512;
constexpr size_t kSpareBodies = 480;
constexpr size_t kSpareRecords = 400;
constexpr size_t kChildColliders = 64;
// Room for a city's colliders and Rigidbodies (about 370 and 320 in a match), so the lists never grow in play.
constexpr size_t kSlots = 1024;
constexpr size_t kRigids = 512;
constexpr size_t kTouched = 256;

btVector3 LinearFactor(RigidbodyConstraints c) {
  using C = RigidbodyConstraints;
  return {HasConstraint(c, C::FreezePositionX) ? 0.0f : 1.0f,
          HasConstraint(c, C::FreezePositionY) ? 0.0f : 1.0f,
          HasConstraint(c, C::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints c) {
  using C = RigidbodyConstraints;
  return {HasConstraint(c, C::FreezeRotationX) ? 0.0f : 1.0f,
          HasConstraint(c, C::FreezeRotationY) ? 0.0f : 1.0f,
          HasConstraint(c, C::FreezeRotationZ) ? 0.0f : 1.0f};
}

bool Near(float a, float b) { return std::fabs(a - b) <= kPoseEpsilon * std::max(1.0f, std::fabs(a)); }

bool SameDims(const WorldShape& a, const WorldShape& b) {
  return a.kind == b.kind && Near(a.halfExtents.x, b.halfExtents.x) &&
         Near(a.halfExtents.y, b.halfExtents.y) && Near(a.halfExtents.z, b.halfExtents.z) &&
         Near(a.radius, b.radius) && Near(a.halfSegment, b.halfSegment);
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
      box->setMargin(
          std::min(kDefaultMargin, half.minAxis() == 0 ? kMinExtent : half[half.minAxis()] * 0.5f));
      return box;
    }
    case WorldShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(ws.radius, kMinExtent));
    case WorldShape::Kind::Capsule:
      return std::make_unique<btCapsuleShape>(std::max(ws.radius, kMinExtent), ws.halfSegment * 2.0f);
  }
  return nullptr;
}

// The last spare, or a new one when none is left.
template <class T>
std::unique_ptr<T> TakeSpare(std::vector<std::unique_ptr<T>>& spares) {
  if (spares.empty()) return std::make_unique<T>();
  std::unique_ptr<T> spare = std::move(spares.back());
  spares.pop_back();
  return spare;
}

}  // namespace

template <class F>
void PhysicsBodies::ForEachBody(F&& f) {
  for (PhysicsSlot* s : slotList_) {
    if (s->ownBody) f(*s->ownBody);
  }
  for (RigidRecord* r : rigidList_) {
    f(*r->solid);
    if (r->triggers) f(*r->triggers);
  }
}

PhysicsBodies::RigidRecord* PhysicsBodies::RecordOf(const Rigidbody* rb) const {
  auto it = rigids_.find(rb);
  return it == rigids_.end() ? nullptr : it->second.get();
}

Rigidbody* PhysicsBodies::ResolveOwner(const Collider& c) const {
  for (GameObject* go = &c.gameObject(); go; go = go->ParentObject()) {
    Rigidbody* rb = go->GetComponent<Rigidbody>();
    if (rb && RecordOf(rb)) return rb;
  }
  return nullptr;
}

PhysicsBodies::PhysicsBodies(BulletWorld& bullet) : bullet_(bullet), moved_(kSlots + kRigids) {
  matrix_.fill(~0u);
  bullet_.world.setGravity(gravity_);
  spareSlots_.reserve(kSpareSlots);
  spareBodies_.reserve(kSpareBodies);
  spareRecords_.reserve(kSpareRecords);
  slots_.reserve(kSlots);
  slotList_.reserve(kSlots);
  rigids_.reserve(kRigids);
  rigidList_.reserve(kRigids);
  asleep_.reserve(kRigids);
  stirred_.reserve(kRigids);
  touched_.reserve(kTouched);
  users_.reserve(kSlots + kRigids);
  movedSlots_.reserve(kSlots);
  movedRigids_.reserve(kRigids);
  for (size_t i = 0; i < kSpareBodies; ++i) {
    spareBodies_.push_back(std::make_unique<PhysicsBody>());
    spareBodies_.back()->slots.reserve(1);
  }
  for (size_t i = 0; i < kSpareRecords; ++i) spareRecords_.push_back(std::make_unique<RigidRecord>());
  for (size_t i = 0; i < kSpareSlots; ++i) spareSlots_.push_back(std::make_unique<PhysicsSlot>());
  orphans_.reserve(kChildColliders);
  childColliders_.reserve(kChildColliders);
}

std::unique_ptr<PhysicsBody> PhysicsBodies::NewBody(PhysicsBodyKind kind, Rigidbody* owner) {
  std::unique_ptr<PhysicsBody> body = TakeSpare(spareBodies_);
  body->Reset(kind, owner);
  return body;
}

// A body out of the world: its Bullet objects go now, its own memory waits for the next body.
void PhysicsBodies::Park(std::unique_ptr<PhysicsBody> body) {
  if (!body) return;
  body->Reset(PhysicsBodyKind::Static, nullptr);
  if (spareBodies_.size() < kSpareBodies) spareBodies_.push_back(std::move(body));
}

PhysicsBodies::~PhysicsBodies() {
  // A Rigidbody still here outlives the world: it must not stir into it.
  for (RigidRecord* r : rigidList_) r->rigidbody->stirList_ = nullptr;
  ForEachBody([this](PhysicsBody& b) { RemoveFromWorld(b); });
}

void PhysicsBodies::SetGravity(const btVector3& value) {
  gravity_ = value;
  bullet_.world.setGravity(gravity_);
  for (RigidRecord* r : rigidList_) ConfigureRigid(*r->solid, r->solid->object->getCollisionShape());
  std::fill(asleep_.begin(), asleep_.end(), 0);
}

void PhysicsBodies::IgnoreLayerCollision(int a, int b, bool ignore) {
  const auto ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
  if (ignore) {
    matrix_[ia] &= ~Bit(b);
    matrix_[ib] &= ~Bit(a);
  } else {
    matrix_[ia] |= Bit(b);
    matrix_[ib] |= Bit(a);
  }
  for (PhysicsSlot* s : slotList_) {
    if (s->shape) MarkLayers(*s);
  }
  ForEachBody([this](PhysicsBody& body) { Refilter(body); });
}

// ---------------------------------------------------------------- membership

void PhysicsBodies::AddCollider(Collider& collider) {
  if (slots_.count(&collider)) return;
  // Crowds switch their colliders off and on all match long.
  std::unique_ptr<PhysicsSlot> slot = TakeSpare(spareSlots_);
  slot->collider = &collider;
  slot->transform = &collider.transform();
  slot->id = nextSlotId_++;
  slot->listIndex = slotList_.size();
  PhysicsSlot& s = *slot;
  slotList_.push_back(&s);
  slots_.emplace(&collider, std::move(slot));
  WatchSlot(s);
  Attach(s);
}

PhysicsSlot* PhysicsBodies::FindSlot(const Collider& collider) const {
  auto it = slots_.find(&collider);
  return it == slots_.end() ? nullptr : it->second.get();
}

void PhysicsBodies::RemoveSlot(PhysicsSlot& s) {
  const Collider* key = s.collider;
  Detach(s);
  UnwatchSlot(s);
  PhysicsSlot* last = slotList_.back();
  slotList_[s.listIndex] = last;
  last->listIndex = s.listIndex;
  slotList_.pop_back();
  auto it = slots_.find(key);
  // Kept for the next collider to come, with its shape in case that has the same size.
  if (spareSlots_.size() < kSpareSlots) spareSlots_.push_back(std::move(it->second));
  slots_.erase(it);
}

void PhysicsBodies::Reattach(PhysicsSlot& s) {
  syncedChanges_ = 0;
  Detach(s);
  Attach(s);
}

void PhysicsBodies::AddRigidbody(Rigidbody& body) {
  syncedChanges_ = 0;
  if (rigids_.count(&body)) return;
  std::unique_ptr<RigidRecord> rec = TakeSpare(spareRecords_);
  rec->rigidbody = &body;
  rec->transform = &body.transform();
  rec->listIndex = rigidList_.size();
  rec->solid = NewBody(PhysicsBodyKind::Solid, &body);
  RigidRecord& r = *rec;
  rigidList_.push_back(&r);
  asleep_.push_back(0);
  WatchRecord(r);
  body.stirList_ = &stirred_;
  rigids_.emplace(&body, std::move(rec));
  Rebuild(*r.solid);
  // Colliders already in the world below this body now belong to it.
  body.gameObject().GetComponentsInChildren(childColliders_);
  for (Collider* c : childColliders_) {
    auto it = slots_.find(c);
    if (it == slots_.end() || ResolveOwner(*c) != &body || it->second->body->rigidbody == &body) continue;
    Detach(*it->second);
    Attach(*it->second);
  }
}

void PhysicsBodies::RemoveRigidbody(Rigidbody& body) {
  syncedChanges_ = 0;
  auto it = rigids_.find(&body);
  if (it == rigids_.end()) return;
  std::unique_ptr<RigidRecord> rec = std::move(it->second);
  rigids_.erase(it);
  UnwatchRecord(*rec);
  RigidRecord* last = rigidList_.back();
  rigidList_[rec->listIndex] = last;
  asleep_[rec->listIndex] = asleep_.back();
  last->listIndex = rec->listIndex;
  rigidList_.pop_back();
  asleep_.pop_back();
  body.stirList_ = nullptr;
  if (body.stirred_) {
    std::erase(stirred_, &body);
    body.stirred_ = false;
  }
  std::vector<PhysicsSlot*>& orphans = orphans_;
  orphans.assign(rec->solid->slots.begin(), rec->solid->slots.end());
  RemoveFromWorld(*rec->solid);
  Park(std::move(rec->solid));
  if (rec->triggers) {
    orphans.insert(orphans.end(), rec->triggers->slots.begin(), rec->triggers->slots.end());
    RemoveFromWorld(*rec->triggers);
    Park(std::move(rec->triggers));
  }
  rec->rigidbody = nullptr;
  if (spareRecords_.size() < kSpareRecords) spareRecords_.push_back(std::move(rec));
  // Its colliders go to the next body up, or become static.
  for (PhysicsSlot* s : orphans) {
    s->body = nullptr;
    Attach(*s);
  }
}

void PhysicsBodies::RigidbodyChanged(Rigidbody& body) {
  syncedChanges_ = 0;
  if (RigidRecord* r = RecordOf(&body)) Rebuild(*r->solid);
}

void PhysicsBodies::SyncForQueries() {
  if (syncedChanges_ != Transform::changes()) Sync();
  if (aabbsStale_) {
    // Poses written after the last step are not in the broadphase yet.
    bullet_.world.updateAabbs();
    aabbsStale_ = false;
  }
}

// ---------------------------------------------------------------- structure

void PhysicsBodies::Attach(PhysicsSlot& s) {
  syncedChanges_ = 0;
  if (s.watch != MovedTransforms::kNone) moved_.Mark(s.watch);
  s.layer = s.collider->gameObject().layer();
  s.trigger = s.collider->isTrigger();
  s.seenVersion = s.transform->version();
  PhysicsBody* body = nullptr;
  if (RigidRecord* rec = RecordOf(ResolveOwner(*s.collider))) {
    if (!s.trigger) {
      body = rec->solid.get();
    } else {
      if (!rec->triggers) rec->triggers = NewBody(PhysicsBodyKind::Triggers, rec->rigidbody);
      body = rec->triggers.get();
    }
  } else {
    s.ownBody = NewBody(PhysicsBodyKind::Static, nullptr);
    body = s.ownBody.get();
  }
  body->slots.push_back(&s);
  s.body = body;
  Rebuild(*body);
}

void PhysicsBodies::Detach(PhysicsSlot& s) {
  syncedChanges_ = 0;
  PhysicsBody* body = s.body;
  if (!body) return;
  std::erase(body->slots, &s);
  s.body = nullptr;
  if (body->kind == PhysicsBodyKind::Static) {
    RemoveFromWorld(*body);
    Park(std::move(s.ownBody));
  } else if (body->kind == PhysicsBodyKind::Triggers && body->slots.empty()) {
    RemoveFromWorld(*body);
    Park(std::move(RecordOf(body->rigidbody)->triggers));
  } else {
    Rebuild(*body);
  }
}

btTransform PhysicsBodies::LocalPose(const WorldShape& ws, const PhysicsBody& b) const {
  btTransform world = Pose(ws.center, ws.rotation);
  return b.rigidbody ? b.OwnerPose().inverse() * world : world;
}

void PhysicsBodies::BuildShape(PhysicsSlot& s, const PhysicsBody& b) const {
  const WorldShape ws = s.collider->worldShape();
  s.local = LocalPose(ws, b);
  if (!s.shape || !SameDims(ws, s.built)) {
    s.shape = MakeShape(ws);
    s.shape->setUserPointer(&s);
    s.built = ws;
  }
  MarkLayers(s);
}

// The compound child filter reads a shape's layer and the layers it meets
// from the shape itself, which it holds already.
void PhysicsBodies::MarkLayers(PhysicsSlot& s) const {
  s.shape->setUserIndex(s.layer);
  s.shape->setUserIndex2(static_cast<int>(matrix_[static_cast<size_t>(s.layer)]));
}

void PhysicsBodies::Rebuild(PhysicsBody& b) {
  syncedChanges_ = 0;
  RemoveFromWorld(b);
  b.needsRebuild = b.needsPose = false;
  for (PhysicsSlot* s : b.slots) BuildShape(*s, b);
  btCollisionShape* shape = nullptr;
  if (b.slots.size() == 1) {
    // One collider: its own shape with the body frame at its centre.
    b.compound.reset();
    shape = b.slots.front()->shape.get();
    b.offset = b.slots.front()->local;
  } else {
    // Several (or none, for a body without solid colliders): a compound in the owner's frame.
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.slots.size()));
    for (PhysicsSlot* s : b.slots) b.compound->addChildShape(s->local, s->shape.get());
    shape = b.compound.get();
    b.offset = btTransform::getIdentity();
  }
  b.trigger =
      b.kind == PhysicsBodyKind::Triggers || (b.kind == PhysicsBodyKind::Static && b.slots.front()->trigger);
  if (b.kind == PhysicsBodyKind::Solid) {
    ConfigureRigid(b, shape);
    Rouse(b.rigidbody);
  } else {
    if (!b.object) b.object = std::make_unique<btCollisionObject>();
    b.object->setCollisionShape(shape);
    b.object->setFriction(kFriction);
    int flags = b.kind == PhysicsBodyKind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                  : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.object->setCollisionFlags(flags);
    b.object->forceActivationState(b.kind == PhysicsBodyKind::Static ? ISLAND_SLEEPING
                                                                     : DISABLE_DEACTIVATION);
  }
  b.object->setUserPointer(&b);
  Teleport(b, false);
  AddToWorld(b);
  WakeAround(b);
}

void PhysicsBodies::ConfigureRigid(PhysicsBody& b, btCollisionShape* shape) const {
  const Rigidbody& rb = *b.rigidbody;
  btRigidBody* body = b.rigid();
  const bool fresh = !body;
  const bool wasDynamic = b.dynamic;
  if (fresh) {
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
  const int flags = body->getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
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
    // A kinematic body that game code leaves where it is stands like a
    // wall: asleep, it costs Bullet nothing. A move wakes it (see Wake), and
    // it dozes off again after standing still as long as a dynamic one would.
    if (fresh) {
      body->forceActivationState(ISLAND_SLEEPING);
    } else if (wasDynamic) {
      body->forceActivationState(ACTIVE_TAG);
      body->setDeactivationTime(0);
    }
  }
  body->updateInertiaTensor();
  body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body->setGravity(b.dynamic && rb.useGravity() ? gravity_ : btVector3(0, 0, 0));
  body->setLinearFactor(LinearFactor(rb.constraints()));
  body->setAngularFactor(AngularFactor(rb.constraints()));
  body->setDamping(0, 0);  // drag is applied before each step, the way game code expects it
}

void PhysicsBodies::Rouse(const Rigidbody* rb) {
  if (const RigidRecord* r = RecordOf(rb)) asleep_[r->listIndex] = 0;
}

void PhysicsBodies::TakeStirred() {
  for (Rigidbody* rb : stirred_) {
    rb->stirred_ = false;
    Rouse(rb);
  }
  stirred_.clear();
}

void PhysicsBodies::AddToWorld(PhysicsBody& b) {
  if (b.inWorld) return;
  b.layerBits = b.collideBits = 0;
  for (const PhysicsSlot* s : b.slots) {
    b.layerBits |= Bit(s->layer);
    b.collideBits |= matrix_[static_cast<size_t>(s->layer)];
  }
  // The broadphase pair filter reads the layers from here.
  const auto group = static_cast<int>(b.layerBits), mask = static_cast<int>(b.collideBits);
  if (btRigidBody* rb = b.rigid())
    bullet_.world.addRigidBody(rb, group, mask);
  else
    bullet_.world.addCollisionObject(b.object.get(), group, mask);
  b.inWorld = true;
  ++bodyCount_;
}

void PhysicsBodies::RemoveFromWorld(PhysicsBody& b) {
  if (!b.inWorld) return;
  if (btRigidBody* rb = b.rigid())
    bullet_.world.removeRigidBody(rb);
  else
    bullet_.world.removeCollisionObject(b.object.get());
  b.inWorld = false;
  --bodyCount_;
}

// A fresh broadphase entry re-reads the layer masks and drops cached pairs.
void PhysicsBodies::Refilter(PhysicsBody& b) {
  if (!b.inWorld) return;
  RemoveFromWorld(b);
  AddToWorld(b);
}

void PhysicsBodies::Teleport(PhysicsBody& b, bool updateAabb) {
  const btTransform pose = b.OwnerPose() * b.offset;
  b.object->setWorldTransform(pose);
  b.object->setInterpolationWorldTransform(pose);
  if (b.ownerTransform) b.ownerVersion = b.ownerTransform->version();
  if (b.dynamic) b.object->activate(true);
  if (updateAabb && b.inWorld) bullet_.world.updateSingleAabb(b.object.get());
}

void PhysicsBodies::ApplyLocalPoses(PhysicsBody& b) {
  b.needsPose = false;
  if (b.compound) {
    for (size_t i = 0; i < b.slots.size(); ++i) {
      b.compound->updateChildTransform(static_cast<int>(i), b.slots[i]->local, false);
    }
    b.compound->recalculateLocalAabb();
  } else if (!b.slots.empty()) {
    b.offset = b.slots.front()->local;
  }
  Wake(b);
  Teleport(b, true);
  WakeAround(b);
}

// Moved by game code: a kinematic body takes part in the step again (a
// dynamic one wakes in Teleport).
void PhysicsBodies::Wake(PhysicsBody& b) {
  if (b.kind != PhysicsBodyKind::Solid || b.dynamic) return;
  b.object->activate(true);
  Rouse(b.rigidbody);
}

// A sleeping body would not notice a collider that grew or moved into it.
void PhysicsBodies::WakeAround(const PhysicsBody& b) {
  if (!b.inWorld || b.dynamic || b.slots.empty()) return;
  btVector3 lo, hi;
  b.object->getCollisionShape()->getAabb(b.object->getWorldTransform(), lo, hi);
  for (PhysicsBody* other : bullet_.BodiesInBox(lo, hi)) {
    if (other->dynamic) other->object->activate(true);
  }
}

// ---------------------------------------------------------------- sync

void PhysicsBodies::Sync() {
  const uint64_t changes = Transform::changes();
  touched_.clear();
  // Right after a step most of the city has moved (every body it wrote
  // back): then one walk over everything costs less than sorting the moved.
  const bool all = !moved_.complete() || moved_.pending() * 4 >= slotList_.size();
  const std::vector<uint32_t>& moved = moved_.Take();
  if (all) {
    for (size_t i = 0; i < slotList_.size(); ++i) SyncSlot(*slotList_[i]);
  } else {
    GatherMoved(moved);
    for (PhysicsSlot* s : movedSlots_) SyncSlot(*s);
  }
  for (PhysicsBody* b : touched_) {
    if (b->needsRebuild)
      Rebuild(*b);
    else if (b->needsPose)
      ApplyLocalPoses(*b);
  }
  for (RigidRecord* r : all ? rigidList_ : movedRigids_) PushRigid(*r);
  // What Sync did itself (rebuilt or re-homed slots) is already pushed.
  syncedChanges_ = changes;
}

void PhysicsBodies::SyncSlot(PhysicsSlot& s) {
  const uint64_t v = s.transform->version();
  if (v == s.seenVersion) return;
  s.seenVersion = v;
  CheckSlot(s, touched_);
}

void PhysicsBodies::GatherMoved(const std::vector<uint32_t>& moved) {
  movedSlots_.clear();
  movedRigids_.clear();
  for (uint32_t entry : moved) {
    if (entry >= users_.size()) continue;
    const TransformUsers& u = users_[entry];
    for (PhysicsSlot* s = u.slots; s; s = s->nextOnTransform) movedSlots_.push_back(s);
    if (u.record) movedRigids_.push_back(u.record);
  }
  // The order a walk over every slot and record would meet them in.
  std::sort(movedSlots_.begin(), movedSlots_.end(),
            [](const PhysicsSlot* a, const PhysicsSlot* b) { return a->listIndex < b->listIndex; });
  std::sort(movedRigids_.begin(), movedRigids_.end(),
            [](const RigidRecord* a, const RigidRecord* b) { return a->listIndex < b->listIndex; });
}

PhysicsBodies::TransformUsers& PhysicsBodies::UsersOf(uint32_t entry) {
  if (entry >= users_.size()) users_.resize(entry + 1);
  return users_[entry];
}

void PhysicsBodies::WatchSlot(PhysicsSlot& s) {
  s.watch = moved_.Join(*s.transform);
  if (s.watch == MovedTransforms::kNone) return;
  TransformUsers& u = UsersOf(s.watch);
  s.nextOnTransform = u.slots;
  u.slots = &s;
}

void PhysicsBodies::UnwatchSlot(PhysicsSlot& s) {
  if (s.watch == MovedTransforms::kNone) {
    moved_.LeaveUnwatched();
    return;
  }
  PhysicsSlot** link = &users_[s.watch].slots;
  while (*link != &s) link = &(*link)->nextOnTransform;
  *link = s.nextOnTransform;
  s.nextOnTransform = nullptr;
  moved_.Leave(s.watch);
  s.watch = MovedTransforms::kNone;
}

void PhysicsBodies::WatchRecord(RigidRecord& r) {
  r.watch = moved_.Join(*r.transform);
  if (r.watch != MovedTransforms::kNone) UsersOf(r.watch).record = &r;
}

void PhysicsBodies::UnwatchRecord(RigidRecord& r) {
  if (r.watch == MovedTransforms::kNone) {
    moved_.LeaveUnwatched();
    return;
  }
  users_[r.watch].record = nullptr;
  moved_.Leave(r.watch);
  r.watch = MovedTransforms::kNone;
}

void PhysicsBodies::CheckSlot(PhysicsSlot& s, std::vector<PhysicsBody*>& touched) {
  if (ResolveOwner(*s.collider) != s.body->rigidbody) {
    // Moved under another Rigidbody (or out from under one).
    Detach(s);
    Attach(s);
    return;
  }
  PhysicsBody& b = *s.body;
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

void PhysicsBodies::PushRigid(RigidRecord& r) {
  if (r.transform->version() == r.solid->ownerVersion) return;
  // Game code moved the transform: place the body there.
  Wake(*r.solid);
  Teleport(*r.solid, true);
  if (r.triggers) Teleport(*r.triggers, true);
}

// ---------------------------------------------------------------- step

void PhysicsBodies::PreStep(float dt) {
  syncedChanges_ = 0;
  TakeStirred();
  for (size_t i = 0; i < rigidList_.size(); ++i) {
    if (asleep_[i]) continue;
    RigidRecord* r = rigidList_[i];
    Rigidbody& rb = *r->rigidbody;
    PhysicsBody& solid = *r->solid;
    solid.moved = rb.hasMovePosition_ || rb.hasMoveRotation_;
    if (solid.moved) {
      const Vector3 p = rb.hasMovePosition_ ? rb.movePosition_ : r->transform->position();
      const Quaternion q = rb.hasMoveRotation_ ? rb.moveRotation_ : r->transform->rotation();
      const btTransform pose = Pose(p, q) * solid.offset;
      solid.object->setWorldTransform(pose);
      // A kinematic body travels from its last pose (Bullet derives its
      // velocity from the two); a dynamic one is simply placed.
      if (solid.dynamic) solid.object->setInterpolationWorldTransform(pose);
      solid.object->activate(true);
      rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    }
    if (solid.dynamic) PreStepDynamic(*r, dt);
    solid.idle = !solid.dynamic && !solid.moved && rb.sleeping_ && !rb.velocitySet_ && !rb.angularVelocitySet_ &&
                 !solid.object->isActive();
    asleep_[i] = solid.idle ? 1 : 0;
    rb.velocitySet_ = rb.angularVelocitySet_ = false;
    rb.pendingForce_ = rb.pendingVelocityChange_ = Vector3::zero();
    rb.sleepRequested_ = rb.wakeRequested_ = false;
  }
}

void PhysicsBodies::PreStepDynamic(RigidRecord& r, float dt) {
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
  if (rb.velocitySet_ || rb.angularVelocitySet_ || dv.sqrMagnitude() > 0.0f || rb.wakeRequested_)
    body.activate(true);
  if (rb.sleepRequested_) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
  }
  r.solid->contactVelocity = body.getLinearVelocity();
}

void PhysicsBodies::PostStep() {
  syncedChanges_ = 0;
  for (size_t i = 0; i < rigidList_.size(); ++i) {
    if (asleep_[i]) continue;
    RigidRecord* r = rigidList_[i];
    Rigidbody& rb = *r->rigidbody;
    const btRigidBody& body = *r->solid->rigid();
    if (r->solid->dynamic ? body.isActive() : r->solid->moved) WriteBack(*r);
    rb.velocity_ = FromBt(body.getLinearVelocity());
    rb.angularVelocity_ = FromBt(body.getAngularVelocity());
    rb.sleeping_ = !body.isActive();
    if (!r->solid->dynamic) r->solid->contactVelocity = body.getLinearVelocity();
  }
  aabbsStale_ = true;
}

void PhysicsBodies::WriteBack(RigidRecord& r) {
  Transform& t = *r.transform;
  const btTransform owner = r.solid->object->getWorldTransform() * r.solid->offset.inverse();
  t.SetPositionAndRotation(FromBt(owner.getOrigin()), FromBt(owner.getRotation()));
  r.solid->ownerVersion = t.version();
  for (PhysicsSlot* s : r.solid->slots) s->seenVersion = s->transform->version();
  if (!r.triggers) return;
  Teleport(*r.triggers, false);
  for (PhysicsSlot* s : r.triggers->slots) s->seenVersion = s->transform->version();
}

}  // namespace engine
