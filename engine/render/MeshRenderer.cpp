/*
 * Hands a mesh and one of three materials to the draw list: the own copy if made, else the shared
 * one, else a static white default.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
const Material& DefaultMaterial() {
  static const Material white(Color::white());
  return white;
}
}  // namespace

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  shared_ = std::move(material);
  // Drops the own copy, so a reference taken from material() earlier dangles after this call.
  own_.reset();
}

Material& MeshRenderer::material() {
  // Copies the shared material as it stands now; later edits to the shared one no longer show
  // here.
  if (!own_) own_ = std::make_unique<Material>(shared_ ? *shared_ : DefaultMaterial());
  return *own_;
}

const Material* MeshRenderer::drawnMaterial() const {
  if (own_) return own_.get();
  return shared_ ? shared_.get() : &DefaultMaterial();
}

Bounds MeshRenderer::bounds() const {
  return mesh ? TransformBounds(transform().localToWorldMatrix(), mesh->bounds()) : Renderer::bounds();
}

void MeshRenderer::CollectDraws(DrawList& list, const Camera&) {
  if (!mesh) return;
  DrawItem item;
  item.mesh = mesh.get();
  item.material = drawnMaterial();
  item.model = transform().localToWorldMatrix();
  item.castShadows = castShadows;
  item.receiveShadows = receiveShadows;
  item.sortingOrder = sortingOrder;
  list.Add(item);
}

}  // namespace engine
