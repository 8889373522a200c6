#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

GlyphAtlas& GlyphAtlas::Instance() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas() : texture_(std::make_shared<Texture>(kSize, kSize, TextureFormat::Alpha8)) {
  texture_->wrapMode = TextureWrapMode::Clamp;
  texture_->mipmaps = false;
  Reset();
  generation_ = 1;
}

Vector2 GlyphAtlas::solidUv() const {
  float c = (kSolid * 0.5f) / static_cast<float>(kSize);
  return {c, c};
}

bool GlyphAtlas::Pack(int w, int h, int& x, int& y) {
  // Shelf packing: glyphs of one line of text are about the same height.
  if (shelfX_ + w + 1 > kSize) {
    shelfX_ = 1;
    shelfY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + 1 > kSize || w + 2 > kSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

void GlyphAtlas::Reset() {
  auto& px = texture_->mutablePixels();
  std::fill(px.begin(), px.end(), 0);
  for (int y = 0; y < kSolid; ++y) {
    for (int x = 0; x < kSolid; ++x) px[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)] = 255;
  }
  shelfX_ = kSolid + 1;
  shelfY_ = 1;
  shelfHeight_ = kSolid;
  ++generation_;
  texture_->Apply();
  if (generation_ > 2) Log::Info("Glyph atlas was full; it starts over.");
}

}  // namespace engine
