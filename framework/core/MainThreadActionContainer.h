#pragma once

#include <memory>

#include "framework/core/ActionContainer.h"
#include "framework/core/SingletonComponent.h"

namespace Orvane {

/// Moves work from any thread onto the main thread: actions queued here run
/// after the frame's updates, after the late updates, or after the physics
/// step. Get the instance on the main thread; other threads only add to an
/// instance that already exists.
class MainThreadActionContainer : public SingletonComponent<MainThreadActionContainer> {
 public:
  /// Runs on the next frame, after every Update. Thread-safe.
  void AddActionOnUpdate(ActionContainer::Action action) { AddTo(actionContainerOnUpdate, std::move(action)); }
  void AddActionOnUpdate(engine::Sequence sequence) { AddTo(actionContainerOnUpdate, std::move(sequence)); }
  /// Runs after every LateUpdate. Thread-safe.
  void AddActionOnLateUpdate(ActionContainer::Action action) { AddTo(actionContainerOnLateUpdate, std::move(action)); }
  void AddActionOnLateUpdate(engine::Sequence sequence) { AddTo(actionContainerOnLateUpdate, std::move(sequence)); }
  /// Runs after the next physics step. Thread-safe.
  void AddActionOnFixedUpdate(ActionContainer::Action action) { AddTo(actionContainerOnFixedUpdate, std::move(action)); }
  void AddActionOnFixedUpdate(engine::Sequence sequence) { AddTo(actionContainerOnFixedUpdate, std::move(sequence)); }

  /// Queues on the update queue of the instance that exists now, from any
  /// thread; false (nothing queued) when there is none. Other threads cannot
  /// create the instance, and must not touch one that a scene load is tearing
  /// down, so this is their door.
  static bool TryAddActionOnUpdate(ActionContainer::Action action);

  /// Stops being the live instance, whether or not OnDestroy ran.
  ~MainThreadActionContainer() override;
  void OnDestroy() override;

 protected:
  void AwakeValidly() override;

 private:
  // A duplicate that lost the instance check never made its queues.
  template <class Work>
  static void AddTo(const std::unique_ptr<ActionContainer>& container, Work work) {
    if (container) container->Add(std::move(work));
  }
  std::unique_ptr<ActionContainer> actionContainerOnUpdate;
  std::unique_ptr<ActionContainer> actionContainerOnLateUpdate;
  std::unique_ptr<ActionContainer> actionContainerOnFixedUpdate;
  int hooks_[3] = {0, 0, 0};
};

}  // namespace Orvane
