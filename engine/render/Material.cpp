/*
 * Makes a material held by a shared pointer, moving the texture reference into it.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(const Color& c, std::shared_ptr<Texture> texture) {
  return std::make_shared<Material>(c, std::move(texture));
}

}  // namespace engine
