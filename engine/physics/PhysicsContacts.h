#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;
class btManifoldPoint;

namespace engine {

class Collider;
class Component;
class PhysicsBodies;
class Rigidbody;
struct PhysicsBody;
struct PhysicsSlot;

/// The pairs of colliders that touch, and the callbacks they owe: enters
/// when a pair begins, trigger exits when it ends, gathered after a step
/// and delivered from a list so that a callback may change anything.
class PhysicsContacts {
  // The slot ids of a pair, the lower first.
  struct PairKey {
    uint64_t a;
    uint64_t b;
    bool operator==(const PairKey&) const = default;
  };

 public:
  /// One callback due, towards the "self" side.
  struct Event {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    Ref<Collider> self;
    Ref<Collider> other;
    Ref<Rigidbody> selfBody;
    PairKey key{};
    bool sideA = true;
    /// What OnCollisionEnter hears (CollisionEnter only).
    Collision collision{nullptr, nullptr};
  };

  /// Callbacks due, in order. Its events and their contact lists are kept
  /// from use to use, so that a busy step allocates nothing.
  class EventList {
   public:
    /// Room for n events whose contact lists each hold points without growing.
    void Reserve(size_t n, size_t points);
    /// The next event, to be filled in.
    Event& Add();
    void Clear() { size_ = 0; }
    size_t size() const { return size_; }
    Event& operator[](size_t i) { return items_[i]; }

   private:
    std::vector<Event> items_;
    size_t size_ = 0;
    size_t points_ = 0;
  };

  /// A list for the trigger exits of colliders that leave the world; each
  /// nesting level (a callback that switches off a collider) has its own.
  class ExitScope {
   public:
    explicit ExitScope(PhysicsContacts& contacts);
    ~ExitScope();
    ExitScope(const ExitScope&) = delete;
    ExitScope& operator=(const ExitScope&) = delete;
    EventList& list() { return list_; }

   private:
    PhysicsContacts& contacts_;
    EventList& list_;
  };

  explicit PhysicsContacts(const PhysicsBodies& bodies);
  ~PhysicsContacts();
  PhysicsContacts(const PhysicsContacts&) = delete;
  PhysicsContacts& operator=(const PhysicsContacts&) = delete;

  /// Reads the step's manifolds and delivers the enters and exits they mean.
  void AfterStep(btCollisionDispatcher& dispatcher);
  /// Ends every pair the slot is in: its trigger exits go to exits, and what
  /// rested on it wakes.
  void EndPairs(const PhysicsSlot& s, EventList& exits);
  /// Delivers the callbacks of the list, in order.
  void Dispatch(EventList& list);

 private:
  struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
      return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
    }
  };
  struct ContactSample {
    Vector3 point;
    Vector3 normal;  // towards side a
    float separation;
  };
  // Two colliders that touched in the last step. a has the lower id.
  struct Pair {
    PhysicsSlot* a = nullptr;
    PhysicsSlot* b = nullptr;
    bool trigger = false;
    uint64_t firstSeen = 0;
    uint64_t lastSeen = 0;
    bool announcedA = false;  // side a heard the enter
    bool announcedB = false;
  };
  // A point of a pair that began this step (the others' points are not needed).
  struct FreshPoint {
    PairKey key;
    ContactSample sample;
  };

  void Collect(btCollisionDispatcher& dispatcher);
  void Touch(PhysicsSlot& s0, PhysicsSlot& s1, const btManifoldPoint& pt);
  void QueueEnter(const PairKey& key, const Pair& p);
  bool ReportsPair(const PhysicsSlot& a, const PhysicsSlot& b) const;
  PhysicsSlot* SlotAt(const PhysicsBody& b, int index) const;
  void Deliver(Event& e, Collider& self, Collider& other);
  void AddTriggerEvent(EventList& list, Event::Kind kind, const PairKey& key, const Pair& p, bool sideA);

  const PhysicsBodies& bodies_;
  // Pairs come and go every step; their nodes are recycled, not freed.
  // Large enough blocks that the bucket arrays are recycled too.
  std::pmr::unsynchronized_pool_resource pairPool_{std::pmr::pool_options{0, 1 << 16}};
  std::pmr::unordered_map<PairKey, Pair, PairKeyHash> pairs_{&pairPool_};
  uint64_t stamp_ = 0;
  // Everything below is reused between steps, so that a step with contacts allocates nothing.
  EventList events_;
  std::vector<FreshPoint> freshPoints_;
  std::vector<ContactSample> samples_;
  std::deque<std::vector<Ref<Component>>> receiverBuffers_;
  size_t deliverDepth_ = 0;
  std::deque<EventList> exitBuffers_;
  size_t exitDepth_ = 0;
};

}  // namespace engine
