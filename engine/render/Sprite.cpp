/*
 * Builds sprites and swaps a null texture for the shared white one, so the pixel size getters can
 * dereference the texture without a check.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, const Rect& uv)
    : texture_(texture ? std::move(texture) : Texture::White()), uv_(uv) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& uv) {
  return std::make_shared<Sprite>(std::move(texture), uv);
}

std::shared_ptr<Sprite> Sprite::CreateSliced(std::shared_ptr<Texture> texture, const SpriteBorder& border) {
  auto sprite = std::make_shared<Sprite>(std::move(texture));
  sprite->border_ = border;
  return sprite;
}

}  // namespace engine
