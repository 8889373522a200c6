#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
const Material& DefaultMaterial() {
  static const Material white(Color::white());
  return white;
}

Bounds TransformedBounds(const Transform& t, const Bounds& local) {
  Bounds out(t.TransformPoint(local.center), Vector3::zero());
  const Vector3& e = local.extents;
  for (int i = 0; i < 8; ++i) {
    Vector3 corner = local.center + Vector3{(i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z};
    out.Encapsulate(t.TransformPoint(corner));
  }
  return out;
}
}  // namespace

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  shared_ = std::move(material);
  own_.reset();
}

Material& MeshRenderer::material() {
  if (!own_) own_ = std::make_unique<Material>(shared_ ? *shared_ : DefaultMaterial());
  return *own_;
}

const Material* MeshRenderer::drawnMaterial() const {
  if (own_) return own_.get();
  return shared_ ? shared_.get() : &DefaultMaterial();
}

Bounds MeshRenderer::bounds() const {
  return mesh ? TransformedBounds(transform(), mesh->bounds()) : Renderer::bounds();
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
