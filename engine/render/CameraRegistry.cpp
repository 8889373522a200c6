#include "engine/render/CameraRegistry.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

CameraRegistry& CameraRegistry::Current() {
  Engine& engine = Engine::Current();
  if (CameraRegistry* found = engine.FindModule<CameraRegistry>()) return *found;
  return engine.AddModule(std::make_unique<CameraRegistry>());
}

CameraRegistry* CameraRegistry::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindModule<CameraRegistry>() : nullptr;
}

void CameraRegistry::Add(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) { std::erase(cameras_, &camera); }

}  // namespace engine
