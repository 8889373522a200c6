#include "framework/core/MainThreadActionContainer.h"

#include <mutex>

#include "engine/core/Engine.h"

namespace Orvane {
namespace {
// The live instance, for threads other than the main one.
std::mutex gLiveMutex;
MainThreadActionContainer* gLive = nullptr;
}  // namespace

bool MainThreadActionContainer::TryAddActionOnUpdate(ActionContainer::Action action) {
  std::lock_guard lock(gLiveMutex);
  if (!gLive || !gLive->actionContainerOnUpdate) return false;
  gLive->actionContainerOnUpdate->Add(std::move(action));
  return true;
}

void MainThreadActionContainer::AwakeValidly() {
  actionContainerOnUpdate = std::make_unique<ActionContainer>(this);
  actionContainerOnLateUpdate = std::make_unique<ActionContainer>(this);
  actionContainerOnFixedUpdate = std::make_unique<ActionContainer>(this);
  // The queues drain at fixed places in the frame, after all components of
  // a phase, so they hook into the player loop rather than being components.
  engine::PlayerLoop& loop = engine::Engine::Current().loop();
  ActionContainer* onUpdate = actionContainerOnUpdate.get();
  ActionContainer* onLate = actionContainerOnLateUpdate.get();
  ActionContainer* onFixed = actionContainerOnFixedUpdate.get();
  hooks_[0] = loop.AddHook(engine::HookPoint::AfterUpdate, [onUpdate] { onUpdate->Invoke(); });
  hooks_[1] = loop.AddHook(engine::HookPoint::AfterLateUpdate, [onLate] { onLate->Invoke(); });
  hooks_[2] = loop.AddHook(engine::HookPoint::AfterFixedStep, [onFixed] { onFixed->Invoke(); });
  std::lock_guard lock(gLiveMutex);
  gLive = this;
}

MainThreadActionContainer::~MainThreadActionContainer() {
  std::lock_guard lock(gLiveMutex);
  if (gLive == this) gLive = nullptr;
}

void MainThreadActionContainer::OnDestroy() {
  {
    std::lock_guard lock(gLiveMutex);
    if (gLive == this) gLive = nullptr;
  }
  if (!engine::Engine::HasCurrent()) return;
  for (int& id : hooks_) {
    if (id) engine::Engine::Current().loop().RemoveHook(id);
    id = 0;
  }
}

}  // namespace Orvane
