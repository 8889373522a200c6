#pragma once

#include <cstdint>

#include "engine/render/GpuResource.h"

namespace engine {

class Mesh;

/// A mesh's copy on the GPU: vertex and index buffers in a vertex array
/// that also reads the per-instance buffer, so any mesh draws instanced.
class GlMesh : public GpuResource {
 public:
  /// Per-instance layout: model matrix columns, tint, texture rectangle.
  struct Instance {
    float model[16];
    float tint[4];
    float uvRect[4];
  };

  GlMesh() = default;
  ~GlMesh() override;
  /// Binds a mesh's vertex array (uploading it if new or changed) and
  /// returns its index count. instanceBuffer is the shared instance stream.
  static int Bind(const Mesh& mesh, unsigned instanceBuffer);

 private:
  void Upload(const Mesh& mesh);
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  int count_ = 0;
  uint64_t context_ = 0;
};

}  // namespace engine
