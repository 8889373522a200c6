/*
 * Draws a sprite as one tinted quad. Every renderer shares a single unit mesh, which the model
 * matrix scales to size, while each keeps its own material, brought up to date by MaterialFor just
 * before the item is added.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {
const std::shared_ptr<Mesh>& UnitQuad() {
  static const std::shared_ptr<Mesh> quad = Mesh::Quad(1, 1);
  return quad;
}
}  // namespace

SpriteRenderer::SpriteRenderer() {
  castShadows = false;
  receiveShadows = false;
  cachedMaterial_.transparent = true;
}

Bounds SpriteRenderer::bounds() const {
  // CollectDraws builds the same matrix; change both together, or the box no longer fits the
  // picture.
  Matrix4x4 m = transform().localToWorldMatrix() * Matrix4x4::TRS(Vector3::zero(), Quaternion::identity(),
                                                                   Vector3{size.x, size.y, 1});
  Bounds out(m.MultiplyPoint3x4(Vector3::zero()), Vector3::zero());
  for (float x : {-0.5f, 0.5f}) {
    for (float y : {-0.5f, 0.5f}) out.Encapsulate(m.MultiplyPoint3x4({x, y, 0}));
  }
  return out;
}

const Material& SpriteRenderer::MaterialFor(const std::shared_ptr<Texture>& texture) {
  // One material per texture keeps every ring of the same picture in one batch.
  if (texture != cachedTexture_) {
    cachedTexture_ = texture;
    cachedMaterial_.mainTexture = texture;
  }
  // Copied on each call, since unlit is public and can change while the texture stays the same.
  cachedMaterial_.unlit = unlit;
  return cachedMaterial_;
}

void SpriteRenderer::CollectDraws(DrawList& list, const Camera&) {
  DrawItem item;
  item.mesh = UnitQuad().get();
  // The item holds a bare pointer to this renderer's material, so the renderer must outlive the
  // list's use of it.
  item.material = &MaterialFor(sprite ? sprite->texture() : Texture::White());
  item.model = transform().localToWorldMatrix() *
               Matrix4x4::TRS(Vector3::zero(), Quaternion::identity(), Vector3{size.x, size.y, 1});
  item.tint = color;
  if (sprite) item.uvRect = sprite->uv();
  item.castShadows = false;
  item.receiveShadows = false;
  item.sortingOrder = sortingOrder;
  list.Add(item);
}

}  // namespace engine
