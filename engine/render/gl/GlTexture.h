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
  /// Sends only the changed rows into storage of the same size and format
  /// (no new storage, no copy of the whole picture); false when it cannot.
  bool UploadRows(const Texture& texture);
  /// New storage holding the whole picture.
  void Allocate(const Texture& texture);
  /// Filtering, mipmaps and wrapping as the texture asks.
  void SetSampling(const Texture& texture);
  unsigned id_ = 0;
  uint64_t context_ = 0;
  // The size and format of the storage GL holds, 0 before the first upload.
  int width_ = 0, height_ = 0;
  bool alpha8_ = false;
};

}  // namespace engine
