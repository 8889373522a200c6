#pragma once

#include <memory>

#include "engine/render/DrawableRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Draws a mesh with a material at its object's transform.
class MeshRenderer : public DrawableRenderer {
 public:
  /// The mesh drawn; its bounds give the renderer's bounds.
  std::shared_ptr<Mesh> mesh;

  /// The material shared with other renderers (null draws plain white).
  const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
  /// Puts a shared material back in place of any own copy.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  /// This renderer's own material: a copy of the shared one made on first
  /// access, so changing it leaves the other renderers alone.
  Material& material();
  /// True once material() has made the copy.
  bool hasOwnMaterial() const { return own_ != nullptr; }
  /// The material that is drawn: the own copy if any, else the shared one.
  const Material* drawnMaterial() const;

  /// World box of the mesh under the transform (the base box without a mesh).
  Bounds bounds() const override;
  /// The mesh's box (the base box without a mesh).
  const Bounds* matrixCarriedBounds() const override { return mesh ? &mesh->bounds() : &localBounds; }
  void CollectDraws(DrawList& list, const Camera& camera) override;

 private:
  std::shared_ptr<Material> shared_;
  std::unique_ptr<Material> own_;
};

}  // namespace engine
