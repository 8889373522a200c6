#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Phase.h"

namespace engine {

class Component;

/// Where a hook runs in the frame, relative to the component phases.
enum class HookPoint : uint8_t { AfterFixedStep = 0, AfterUpdate = 1, AfterLateUpdate = 2 };

/// The per-phase lists of components, the pending Start calls, and the
/// lifecycle transitions (Awake, OnEnable, OnDisable, OnDestroy).
class PlayerLoop {
 public:
  PlayerLoop();

  /// Runs Start on every component that is due, then lets it into its phases.
  void RunPendingStarts();
  /// Calls the phase's hook on every registered component.
  void RunPhase(Phase phase);
  /// Adds a function run at a hook point every frame; returns its id.
  int AddHook(HookPoint point, std::function<void()> hook);
  void RemoveHook(int id);
  void RunHooks(HookPoint point);

  /// The component's object became active in the hierarchy (or it was added
  /// to an active object): Awake once, then OnEnable if it is enabled.
  void Activate(Component& component);
  /// The component stops running (deactivated or disabled): OnDisable.
  /// Deactivating the object also stops its sequences.
  void Deactivate(Component& component, bool objectDeactivated);
  /// OnDestroy, if the component ever woke.
  void NotifyDestroy(Component& component);
  /// A component's base hook ran: it does not override this phase after all.
  void Skip(Component& component, Phase phase);

  /// Number of components registered in a phase.
  size_t CountIn(Phase phase) const;

 private:
  void Register(Component& component);
  void Unregister(Component& component);
  void Compact(Phase phase);

  std::array<std::vector<Component*>, kPhaseCount> lists_;
  std::array<bool, kPhaseCount> dirty_{};
  std::array<int, kPhaseCount> iterating_{};
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_;
  struct Hook {
    int id;
    HookPoint point;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  int nextHook_ = 1;
};

}  // namespace engine
