#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Component;
}

namespace Orvane {

/// A queue of actions that any thread may add to and the main thread drains.
/// A drain with nothing queued takes no lock and allocates nothing; the lock
/// is held only to hand the pending actions over to one reused buffer.
class ActionContainer {
 public:
  using Action = std::function<void()>;

  /// behaviour: where queued sequences are started.
  explicit ActionContainer(engine::Component* behaviour);

  /// Queues an action; null is ignored. Thread-safe.
  void Add(Action action);
  /// Queues the start of a sequence on the owner; an empty sequence is ignored. Thread-safe.
  void Add(engine::Sequence sequence);
  /// Runs what was queued before this call, in order. Main thread only.
  void Invoke();
  /// True when something is queued.
  bool HasActions() const { return hasActions.load(); }

 private:
  engine::Ref<engine::Component> behaviour;
  std::atomic<bool> hasActions{false};
  std::mutex lock;
  std::vector<Action> actions;
  std::vector<Action> copied;
};

}  // namespace Orvane
