#pragma once

#include <tuple>

#include "engine/render/DrawItem.h"

namespace engine {

class Texture;

/// What the renderer draws in one instanced call: items of one mesh, one
/// texture and one kind of shading. Everything else that differs between
/// them (matrix, colour, texture rectangle) travels per instance.
struct DrawBatchKey {
  const Mesh* mesh = nullptr;
  const Texture* texture = nullptr;
  bool unlit = false;
  bool shadows = false;
  /// Drawn by the shader that cuts away clear texels: alpha-tested and
  /// see-through materials. Plain opaque ones take the shader without the cut.
  bool cutOut = false;
  /// Drawn from both sides: see-through things but those showing their front only.
  bool twoSided = false;

  /// The batch an item belongs to (untextured items share the white texture).
  static DrawBatchKey Of(const DrawItem& item);
  bool operator==(const DrawBatchKey&) const = default;
  bool operator<(const DrawBatchKey& o) const {
    return std::tie(cutOut, mesh, texture, unlit, shadows, twoSided) <
           std::tie(o.cutOut, o.mesh, o.texture, o.unlit, o.shadows, o.twoSided);
  }
};

}  // namespace engine
