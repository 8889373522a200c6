#include "engine/core/ObjectRegistry.h"

namespace engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
  static std::vector<Slot> slots;
  return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
  static std::vector<uint32_t> freeList;
  return freeList;
}

ObjectHandle ObjectRegistry::Register(Object* object) {
  auto& slots = Slots();
  auto& freeList = FreeList();
  uint32_t index;
  if (!freeList.empty()) {
    index = freeList.back();
    freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].object = object;
  return {index, slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectHandle handle) {
  auto& slots = Slots();
  if (handle.index >= slots.size() || slots[handle.index].generation != handle.generation) return;
  Slot& slot = slots[handle.index];
  slot.object = nullptr;
  // Generation 0 is reserved for "no object"; wrap past it.
  if (++slot.generation == 0) slot.generation = 1;
  FreeList().push_back(handle.index);
}

Object* ObjectRegistry::Resolve(ObjectHandle handle) {
  const auto& slots = Slots();
  if (handle.index >= slots.size()) return nullptr;
  const Slot& slot = slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

size_t ObjectRegistry::LiveCount() { return Slots().size() - FreeList().size(); }

}  // namespace engine
