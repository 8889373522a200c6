#include "engine/render/CameraRegistry.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Renderers ask for the cameras many times a frame; remember whose registry
// was found last instead of searching the engine's modules each time. The
// registry forgets itself here when it goes, so a new engine at the same
// address never sees a dead one.
const Engine* gCachedEngine = nullptr;
CameraRegistry* gCachedRegistry = nullptr;
}  // namespace

CameraRegistry::~CameraRegistry() {
  if (gCachedRegistry == this) {
    gCachedRegistry = nullptr;
    gCachedEngine = nullptr;
  }
}

CameraRegistry& CameraRegistry::Current() {
  if (CameraRegistry* found = Find()) return *found;
  Engine& engine = Engine::Current();
  CameraRegistry& made = engine.AddModule(std::make_unique<CameraRegistry>());
  gCachedEngine = &engine;
  gCachedRegistry = &made;
  return made;
}

CameraRegistry* CameraRegistry::Find() {
  if (!Engine::HasCurrent()) return nullptr;
  const Engine& engine = Engine::Current();
  if (&engine == gCachedEngine) return gCachedRegistry;
  CameraRegistry* found = engine.FindModule<CameraRegistry>();
  // Only a found registry is remembered: one may still be added later.
  if (found) {
    gCachedEngine = &engine;
    gCachedRegistry = found;
  }
  return found;
}

void CameraRegistry::Add(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) { std::erase(cameras_, &camera); }

}  // namespace engine
