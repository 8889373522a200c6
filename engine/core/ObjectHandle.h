#pragma once

#include <cstdint>

namespace engine {

/// An opaque, generation-checked id of a scene object. A handle outlives its
/// object safely: once the object is gone, resolving the handle gives null.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object

  constexpr bool operator==(const ObjectHandle&) const = default;
};

}  // namespace engine
