#pragma once

#include <cstdint>

#include "engine/render/GpuResource.h"

namespace engine {

class Texture;

/// A texture's copy on the GPU, made and refreshed from its pixels.
class GlTexture : public GpuResource {
 public:
  GlTexture() = default;
  ~GlTexture() override;
  /// The GL name of a texture's copy, uploading it first if it is new or changed.
  static unsigned Bind(const Texture& texture, int unit);

 private:
  void Upload(const Texture& texture);
  unsigned id_ = 0;
  uint64_t context_ = 0;
};

}  // namespace engine
