#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/ObjectHandle.h"

namespace engine {

class Object;

/// The table that maps handles to live objects. Slots are reused with a new
/// generation, so a stale handle never resolves to a newer object.
/// Main thread only.
class ObjectRegistry {
 public:
  /// Takes a slot for a new object.
  static ObjectHandle Register(Object* object);
  /// Frees the slot; every handle to it reads null from now on.
  static void Unregister(ObjectHandle handle);
  /// The live object of a handle, or null. Inline: every Ref read asks it.
  static Object* Resolve(ObjectHandle handle) {
    const auto& slots = Slots();
    if (handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }
  /// Number of live objects.
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots() {
    // Made on first use, so objects made during static start-up find it.
    static std::vector<Slot> slots = NewSlots();
    return slots;
  }
  static std::vector<Slot> NewSlots();
  static std::vector<uint32_t>& FreeList();
};

}  // namespace engine
