/*
 * Decides when the callbacks of components run. Activate wakes and enables a component and queues
 * it for its first Start; RunPendingStarts calls Start, after which Register puts it into the list
 * of each phase in its mask, and RunPhase walks those lists. The lists hold raw pointers and a
 * component remembers its positions in phaseSlot_, so leaving a list means writing null into that
 * slot. Compact closes the gaps once no walk of that phase is under way, which keeps indices
 * steady while callbacks add or remove components.
 */
#include "engine/core/PlayerLoop.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

PlayerLoop::PlayerLoop() {
  for (auto& l : lists_) l.reserve(1024);
  pendingStart_.reserve(256);
  startBatch_.reserve(256);
}

void PlayerLoop::RunPendingStarts() {
  // A Start may add components that need Start too; run until none is left.
  while (!pendingStart_.empty()) {
    // Components queued by a Start go into the emptied list, so the batch being walked neither
    // grows nor moves.
    startBatch_.swap(pendingStart_);
    for (Component* c : startBatch_) {
      if (!c) continue;
      c->startPending_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
      // Start may have disabled its own component, which must then stay out of the phase lists.
      if (c->isActiveAndEnabled() && c->enabledCalled_) Register(*c);
    }
    startBatch_.clear();
  }
}

void PlayerLoop::RunPhase(Phase phase) {
  auto p = static_cast<size_t>(phase);
  auto& list = lists_[p];
  // Runs of one phase can nest, and only the outermost may compact, since compaction moves the
  // entries an outer loop is indexing.
  if (iterating_[p] == 0 && dirty_[p]) Compact(phase);
  ++iterating_[p];
  // Components added during the phase first run in the next frame.
  const size_t count = list.size();
  constexpr size_t kAhead = 4;
  for (size_t i = 0; i < count; ++i) {
    // The components lie all over the heap: ask for the next ones' first
    // lines while this one runs (a prefetch never faults, even on null).
    if (i + kAhead < count) {
      const char* next = reinterpret_cast<const char*>(list[i + kAhead]);
      __builtin_prefetch(next);
      __builtin_prefetch(next + 64);
    }
    Component* c = list[i];
    if (!c) continue;
    switch (phase) {
      case Phase::FixedUpdate: c->FixedUpdate(); break;
      case Phase::Update: c->Update(); break;
      case Phase::LateUpdate: c->LateUpdate(); break;
    }
  }
  --iterating_[p];
  if (iterating_[p] == 0 && dirty_[p]) Compact(phase);
}

int PlayerLoop::AddHook(HookPoint point, std::function<void()> hook) {
  int id = nextHook_++;
  hooks_.push_back({id, point, std::move(hook)});
  return id;
}

void PlayerLoop::RemoveHook(int id) {
  for (auto& h : hooks_) {
    // Only marked, because RunHooks may be walking the list by index; it erases marked entries
    // after its loop.
    if (h.id == id) h.id = 0;
  }
}

void PlayerLoop::RunHooks(HookPoint point) {
  const size_t count = hooks_.size();
  bool removed = false;
  for (size_t i = 0; i < count; ++i) {
    if (hooks_[i].id != 0 && hooks_[i].point == point) hooks_[i].fn();
    removed |= hooks_[i].id == 0;
  }
  if (removed) std::erase_if(hooks_, [](const Hook& h) { return h.id == 0; });
}

void PlayerLoop::Activate(Component& c) {
  if (!c.awoken_) {
    // Set before the call, so an Activate from within Awake doesn't wake the component twice.
    c.awoken_ = true;
    c.Awake();
  }
  if (c.enabledCalled_ || !c.isActiveAndEnabled()) return;
  c.enabledCalled_ = true;
  c.OnEnable();
  if (!c.isActiveAndEnabled() || !c.enabledCalled_) return;
  if (c.started_) {
    Register(c);
  } else if (!c.startPending_) {
    c.startPending_ = true;
    pendingStart_.push_back(&c);
  }
}

void PlayerLoop::Deactivate(Component& c, bool objectDeactivated) {
  // Comes before the early return so that a component that was already disabled loses its
  // sequences too.
  if (objectDeactivated && Engine::HasCurrent()) Engine::Current().sequences().StopAll(c);
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  Unregister(c);
  if (c.startPending_) {
    c.startPending_ = false;
    // Nulled in place rather than erased, since RunPendingStarts may be looping over the batch.
    std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
    std::replace(startBatch_.begin(), startBatch_.end(), &c, static_cast<Component*>(nullptr));
  }
  c.OnDisable();
}

void PlayerLoop::NotifyDestroy(Component& c) {
  if (Engine::HasCurrent()) Engine::Current().sequences().StopAll(c);
  if (c.awoken_) c.OnDestroy();
  // OnDestroy may have queued it again; make sure nothing points at it.
  Unregister(c);
  if (c.startPending_) {
    c.startPending_ = false;
    std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
    std::replace(startBatch_.begin(), startBatch_.end(), &c, static_cast<Component*>(nullptr));
  }
}

void PlayerLoop::Skip(Component& c, Phase phase) {
  auto p = static_cast<size_t>(phase);
  // Clearing the mask bit keeps Register from adding the component to this phase again when it is
  // next enabled.
  c.phaseMask_ = static_cast<uint8_t>(c.phaseMask_ & ~PhaseBit(phase));
  if (c.phaseSlot_[p] >= 0) {
    lists_[p][static_cast<size_t>(c.phaseSlot_[p])] = nullptr;
    c.phaseSlot_[p] = -1;
    dirty_[p] = true;
  }
}

size_t PlayerLoop::CountIn(Phase phase) const {
  const auto& list = lists_[static_cast<size_t>(phase)];
  return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](Component* c) { return c; }));
}

void PlayerLoop::Register(Component& c) {
  for (size_t p = 0; p < kPhaseCount; ++p) {
    if (!(c.phaseMask_ & (1u << p)) || c.phaseSlot_[p] >= 0) continue;
    c.phaseSlot_[p] = static_cast<int32_t>(lists_[p].size());
    lists_[p].push_back(&c);
  }
}

void PlayerLoop::Unregister(Component& c) {
  for (size_t p = 0; p < kPhaseCount; ++p) {
    if (c.phaseSlot_[p] < 0) continue;
    lists_[p][static_cast<size_t>(c.phaseSlot_[p])] = nullptr;
    c.phaseSlot_[p] = -1;
    dirty_[p] = true;  // compacted lazily, so mass destruction stays linear
  }
}

void PlayerLoop::Compact(Phase phase) {
  auto p = static_cast<size_t>(phase);
  auto& list = lists_[p];
  size_t keep = 0;
  // The write position never passes the read position, so this works in place: [A, null, B]
  // becomes [A, B] and B's slot goes from 2 to 1.
  for (Component* c : list) {
    if (!c) continue;
    c->phaseSlot_[p] = static_cast<int32_t>(keep);
    list[keep++] = c;
  }
  list.resize(keep);
  dirty_[p] = false;
}

}  // namespace engine
