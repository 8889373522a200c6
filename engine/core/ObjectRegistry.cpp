#include "engine/core/ObjectRegistry.h"

namespace engine {

namespace {
// Room for every object a match has at once and all it lets go of, taken
// once: registering or freeing one in play allocates nothing.
constexpr size_t kRoom = 16384;

template <class T>
std::vector<T> Reserved() {
  std::vector<T> v;
  v.reserve(kRoom);
  return v;
}
}  // namespace

std::vector<ObjectRegistry::Slot> ObjectRegistry::NewSlots() { return Reserved<Slot>(); }

std::vector<uint32_t>& ObjectRegistry::FreeList() {
  static std::vector<uint32_t> freeList = Reserved<uint32_t>();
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

size_t ObjectRegistry::LiveCount() { return Slots().size() - FreeList().size(); }

}  // namespace engine
