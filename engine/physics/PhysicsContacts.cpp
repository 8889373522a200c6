#include "engine/physics/PhysicsContacts.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSlot.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// What a busy step of the match needs, made when the world is: a step with
// more contacts than any before it still works, and grows these once.
constexpr size_t kEvents = 512;
constexpr size_t kExitEvents = 256;
constexpr size_t kPairs = 2048;
constexpr size_t kFreshPoints = 512;
// Bullet keeps at most four points in a manifold.
constexpr size_t kPointsPerPair = 4;
constexpr size_t kDepths = 4;
constexpr size_t kReceivers = 32;

}  // namespace

PhysicsContacts::PhysicsContacts(const PhysicsBodies& bodies) : bodies_(bodies) {
  events_.Reserve(kEvents, kPointsPerPair);
  freshPoints_.reserve(kFreshPoints);
  samples_.reserve(kPointsPerPair * 4);
  // The pair nodes and bucket arrays come from the pool: a map of the same
  // kind, grown and dropped, leaves there what the match's pairs will ask
  // for. (Not pairs_ itself: its bucket count decides the order of the
  // callbacks, and that stays as it was.)
  {
    std::pmr::unordered_map<PairKey, Pair, PairKeyHash> warm{&pairPool_};
    for (uint64_t i = 0; i < kPairs; ++i) warm.try_emplace(PairKey{i, i});
  }
  for (size_t i = 0; i < kDepths; ++i) {
    receiverBuffers_.emplace_back().reserve(kReceivers);
    exitBuffers_.emplace_back().Reserve(kExitEvents, 0);
  }
}

PhysicsContacts::~PhysicsContacts() = default;

void PhysicsContacts::EventList::Reserve(size_t n, size_t points) {
  points_ = points;
  items_.reserve(n);
  while (items_.size() < n) items_.emplace_back().collision.contacts.reserve(points);
}

PhysicsContacts::Event& PhysicsContacts::EventList::Add() {
  if (size_ == items_.size()) items_.emplace_back().collision.contacts.reserve(points_);
  return items_[size_++];
}

PhysicsContacts::ExitScope::ExitScope(PhysicsContacts& contacts)
    : contacts_(contacts),
      list_(contacts.exitDepth_ < contacts.exitBuffers_.size() ? contacts.exitBuffers_[contacts.exitDepth_]
                                                               : contacts.exitBuffers_.emplace_back()) {
  ++contacts_.exitDepth_;
  list_.Clear();
}

PhysicsContacts::ExitScope::~ExitScope() { --contacts_.exitDepth_; }

void PhysicsContacts::AfterStep(btCollisionDispatcher& dispatcher) {
  events_.Clear();
  freshPoints_.clear();
  Collect(dispatcher);
  // Callbacks only ever add to exit lists, never to this one.
  Dispatch(events_);
}

void PhysicsContacts::AddTriggerEvent(EventList& list, Event::Kind kind, const PairKey& key, const Pair& p,
                                      bool sideA) {
  Event& e = list.Add();
  e.kind = kind;
  e.self = sideA ? p.a->collider : p.b->collider;
  e.other = sideA ? p.b->collider : p.a->collider;
  e.selfBody = sideA ? p.a->body->rigidbody : p.b->body->rigidbody;
  e.key = key;
  e.sideA = sideA;
}

bool PhysicsContacts::ReportsPair(const PhysicsSlot& a, const PhysicsSlot& b) const {
  if (!bodies_.LayersCollide(a.layer, b.layer)) return false;
  const PhysicsBody& x = *a.body;
  const PhysicsBody& y = *b.body;
  if (x.rigidbody && x.rigidbody == y.rigidbody) return false;
  if (a.trigger || b.trigger) return x.hasRigidbody() || y.hasRigidbody();
  return x.dynamic || y.dynamic;
}

PhysicsSlot* PhysicsContacts::SlotAt(const PhysicsBody& b, int index) const {
  if (b.slots.empty()) return nullptr;
  if (!b.compound) return b.slots.front();
  if (index < 0 || index >= b.compound->getNumChildShapes()) return nullptr;
  return static_cast<PhysicsSlot*>(b.compound->getChildShape(index)->getUserPointer());
}

void PhysicsContacts::Collect(btCollisionDispatcher& dispatcher) {
  ++stamp_;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const PhysicsBody* b0 = PhysicsBody::Of(m->getBody0());
    const PhysicsBody* b1 = PhysicsBody::Of(m->getBody1());
    if (!b0 || !b1) continue;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      PhysicsSlot* s0 = SlotAt(*b0, pt.m_index0);
      PhysicsSlot* s1 = SlotAt(*b1, pt.m_index1);
      if (s0 && s1 && ReportsPair(*s0, *s1)) Touch(*s0, *s1, pt);
    }
  }
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    if (p.lastSeen != stamp_) {
      if (p.trigger) {
        AddTriggerEvent(events_, Event::Kind::TriggerExit, it->first, p, true);
        AddTriggerEvent(events_, Event::Kind::TriggerExit, it->first, p, false);
      }
      it = pairs_.erase(it);
      continue;
    }
    if (p.firstSeen == stamp_) QueueEnter(it->first, p);
    ++it;
  }
}

void PhysicsContacts::Touch(PhysicsSlot& s0, PhysicsSlot& s1, const btManifoldPoint& pt) {
  const bool swap = s1.id < s0.id;
  PhysicsSlot& a = swap ? s1 : s0;
  PhysicsSlot& b = swap ? s0 : s1;
  const PairKey key{a.id, b.id};
  auto [it, fresh] = pairs_.try_emplace(key);
  Pair& p = it->second;
  if (fresh) {
    p.a = &a;
    p.b = &b;
    p.trigger = a.trigger || b.trigger;
    p.firstSeen = stamp_;
  }
  p.lastSeen = stamp_;
  if (p.firstSeen != stamp_ || p.trigger) return;
  // Bullet's normal points from body 1 to body 0; ours points towards side a.
  const Vector3 n = FromBt(pt.m_normalWorldOnB);
  const Vector3 mid = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
  freshPoints_.push_back({key, {mid, swap ? -n : n, pt.getDistance()}});
}

void PhysicsContacts::QueueEnter(const PairKey& key, const Pair& p) {
  if (p.trigger) {
    AddTriggerEvent(events_, Event::Kind::TriggerEnter, key, p, true);
    AddTriggerEvent(events_, Event::Kind::TriggerEnter, key, p, false);
    return;
  }
  samples_.clear();
  for (const FreshPoint& f : freshPoints_) {
    if (f.key == key) samples_.push_back(f.sample);
  }
  std::sort(samples_.begin(), samples_.end(),
            [](const ContactSample& x, const ContactSample& y) { return x.separation < y.separation; });
  const Vector3 va = FromBt(p.a->body->contactVelocity), vb = FromBt(p.b->body->contactVelocity);
  for (int side = 0; side < 2; ++side) {
    PhysicsSlot* self = side == 0 ? p.a : p.b;
    PhysicsSlot* other = side == 0 ? p.b : p.a;
    Event& e = events_.Add();
    e.kind = Event::Kind::CollisionEnter;
    e.self = self->collider;
    e.other = other->collider;
    e.selfBody = self->body->rigidbody;
    e.key = key;
    e.sideA = side == 0;
    // A fresh Collision, but on the contact list this event held before.
    std::vector<ContactPoint> points = std::move(e.collision.contacts);
    points.clear();
    e.collision = Collision(other->collider, other->body->rigidbody);
    e.collision.relativeVelocity = side == 0 ? vb - va : va - vb;
    for (const ContactSample& s : samples_) {
      points.push_back(
          {s.point, side == 0 ? s.normal : -s.normal, s.separation, self->collider, other->collider});
    }
    e.collision.contacts = std::move(points);
  }
}

void PhysicsContacts::EndPairs(const PhysicsSlot& s, EventList& exits) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    if (p.a != &s && p.b != &s) {
      ++it;
      continue;
    }
    if (p.trigger) {
      if (p.announcedA) AddTriggerEvent(exits, Event::Kind::TriggerExit, it->first, p, true);
      if (p.announcedB) AddTriggerEvent(exits, Event::Kind::TriggerExit, it->first, p, false);
    } else {
      // Whatever rested on the leaving collider must not hang in the air asleep.
      const PhysicsSlot& other = p.a == &s ? *p.b : *p.a;
      if (other.body && other.body->dynamic) other.body->object->activate(true);
    }
    it = pairs_.erase(it);
  }
}

void PhysicsContacts::Dispatch(EventList& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    Event& e = list[i];
    Collider* self = e.self.Get();
    Collider* other = e.other.Get();
    if (!self || !other) continue;
    if (e.kind != Event::Kind::TriggerExit) {
      // An enter whose pair ended during an earlier callback is dropped.
      auto it = pairs_.find(e.key);
      if (it == pairs_.end()) continue;
      (e.sideA ? it->second.announcedA : it->second.announcedB) = true;
    }
    Deliver(e, *self, *other);
  }
}

void PhysicsContacts::Deliver(Event& e, Collider& self, Collider& other) {
  // Collect first: a callback may add or remove components. A callback may
  // also switch colliders off, which delivers exits from inside this call, so
  // each depth has its own buffer.
  if (receiverBuffers_.size() <= deliverDepth_) receiverBuffers_.emplace_back();
  std::vector<Ref<Component>>& receivers = receiverBuffers_[deliverDepth_];
  receivers.clear();
  struct DepthGuard {
    size_t& depth;
    explicit DepthGuard(size_t& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
  } guard(deliverDepth_);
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
      case Event::Kind::TriggerEnter:
        c->OnTriggerEnter(other);
        break;
      case Event::Kind::TriggerExit:
        c->OnTriggerExit(other);
        break;
      case Event::Kind::CollisionEnter:
        c->OnCollisionEnter(e.collision);
        break;
    }
  }
}

}  // namespace engine
