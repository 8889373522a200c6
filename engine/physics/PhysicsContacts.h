#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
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
    Kind kind;
    Ref<Collider> self;
    Ref<Collider> other;
    Ref<Rigidbody> selfBody;
    PairKey key{};
    bool sideA = true;
    std::optional<Collision> collision;
  };

  explicit PhysicsContacts(const PhysicsBodies& bodies);
  ~PhysicsContacts();
  PhysicsContacts(const PhysicsContacts&) = delete;
  PhysicsContacts& operator=(const PhysicsContacts&) = delete;

  /// Reads the step's manifolds and delivers the enters and exits they mean.
  void AfterStep(btCollisionDispatcher& dispatcher);
  /// Ends every pair the slot is in: its trigger exits go to exits, and what
  /// rested on it wakes.
  void EndPairs(const PhysicsSlot& s, std::vector<Event>& exits);
  /// Delivers the callbacks of the list, in order.
  void Dispatch(std::vector<Event>& list);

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
    std::vector<ContactSample> contacts;  // gathered in the step it began
  };

  void Collect(btCollisionDispatcher& dispatcher);
  void Touch(PhysicsSlot& s0, PhysicsSlot& s1, const btManifoldPoint& pt);
  void QueueEnter(const PairKey& key, const Pair& p);
  bool ReportsPair(const PhysicsSlot& a, const PhysicsSlot& b) const;
  PhysicsSlot* SlotAt(const PhysicsBody& b, int index) const;
  void Deliver(Event& e, Collider& self, Collider& other);

  const PhysicsBodies& bodies_;
  std::unordered_map<PairKey, Pair, PairKeyHash> pairs_;
  uint64_t stamp_ = 0;
  std::vector<Event> events_;
  // Reused between steps, so that a step with contacts allocates nothing.
  std::vector<Event> due_;
  std::deque<std::vector<Ref<Component>>> receiverBuffers_;
  size_t deliverDepth_ = 0;
};

}  // namespace engine
