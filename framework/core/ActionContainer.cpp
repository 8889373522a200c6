/*
 * Collects work under a lock and drains it in batches. A sequence is wrapped in an action that
 * starts it on the owner, so both kinds share one queue and keep their order.
 */
#include "framework/core/ActionContainer.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace Orvane {

ActionContainer::ActionContainer(engine::Component* owner) : behaviour(owner) {
  actions.reserve(32);
  copied.reserve(32);
}

void ActionContainer::Add(Action action) {
  if (!action) return;
  std::lock_guard guard(lock);
  actions.push_back(std::move(action));
  hasActions.store(true);
}

void ActionContainer::Add(engine::Sequence sequence) {
  if (!sequence.valid()) return;
  // std::function must be copyable; the sequence is not, so share it.
  auto holder = std::make_shared<engine::Sequence>(std::move(sequence));
  // Held as a Ref, so if the owner is gone by the time of the drain, Get gives null and the
  // sequence is dropped.
  engine::Ref<engine::Component> owner = behaviour;
  Add([holder, owner]() {
    if (engine::Component* c = owner.Get()) c->StartSequence(std::move(*holder));
  });
}

void ActionContainer::Invoke() {
  if (!hasActions.load(std::memory_order_seq_cst)) return;
  copied.clear();
  {
    std::lock_guard guard(lock);
    // Actions run outside the lock, so they may call Add; what they add waits for the next drain.
    copied.swap(actions);
    hasActions.store(false);
  }
  for (Action& action : copied) {
    try {
      action();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("A queued action failed: ") + e.what());
    }
  }
  // Releases what the actions captured now, not at the next drain that finds work.
  copied.clear();
}

}  // namespace Orvane
