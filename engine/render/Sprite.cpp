#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, const Rect& uv)
    : texture_(texture ? std::move(texture) : Texture::White()), uv_(uv) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& uv) {
  return std::make_shared<Sprite>(std::move(texture), uv);
}

}  // namespace engine
