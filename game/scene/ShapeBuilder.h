#pragma once

#include <memory>

#include "engine/math/Vector3.h"

namespace engine {
class Material;
class Mesh;
class Transform;
}  // namespace engine

/// The one-liner the templates build their looks from: a child that draws
/// a shared mesh in a shared material, so copies batch.
class ShapeBuilder {
 public:
  /// A child "Shape" of parent at a local position and turn.
  static void Shape(engine::Transform& parent, const std::shared_ptr<engine::Mesh>& mesh,
                    const std::shared_ptr<engine::Material>& material, const engine::Vector3& at,
                    const engine::Vector3& euler = {});
};
