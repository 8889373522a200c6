#pragma once

namespace engine {

/// The drawing backend's copy of a mesh or texture (buffers, a GL texture).
/// Meshes and textures own it opaquely, so the copy goes away with them and
/// no engine header needs to know the graphics API.
class GpuResource {
 public:
  virtual ~GpuResource() = default;
};

}  // namespace engine
