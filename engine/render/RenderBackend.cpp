/*
 * Checks for a current engine first, so callers without one get null.
 */
#include "engine/render/RenderBackend.h"

#include "engine/core/Engine.h"

namespace engine {

RenderBackend* RenderBackend::Current() {
  return Engine::HasCurrent() ? Engine::Current().FindModule<RenderBackend>() : nullptr;
}

}  // namespace engine
