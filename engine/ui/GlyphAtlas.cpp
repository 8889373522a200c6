/*
 * Packs glyph pictures into one texture, left to right on shelves stacked upward. When a shelf
 * passes the last row the texture doubles, and once it cannot, Pack fails and the caller must
 * Reset, which raises the generation so holders of old coordinates know to fetch again.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

GlyphAtlas& GlyphAtlas::Instance() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas() : texture_(std::make_shared<Texture>(kWidth, kStartHeight, TextureFormat::Alpha8)) {
  texture_->wrapMode = TextureWrapMode::Clamp;
  texture_->mipmaps = false;
  texture_->uvScale = {1.0f, static_cast<float>(kMaxHeight) / static_cast<float>(kStartHeight)};
  Reset();
  // Reset has just counted one generation; the first contents are put back to number 1.
  generation_ = 1;
}

Vector2 GlyphAtlas::solidUv() const {
  // The block's middle, so filtering between neighbouring texels still reads full coverage.
  return {(kSolid * 0.5f) / static_cast<float>(kWidth), (kSolid * 0.5f) / static_cast<float>(kMaxHeight)};
}

Rect GlyphAtlas::UvOf(int x, int y, int w, int h) const {
  const float u = 1.0f / static_cast<float>(kWidth), v = 1.0f / static_cast<float>(kMaxHeight);
  return {static_cast<float>(x) * u, static_cast<float>(y) * v, static_cast<float>(w) * u, static_cast<float>(h) * v};
}

bool GlyphAtlas::Grow() {
  const int rows = height();
  if (rows >= kMaxHeight) return false;
  texture_->GrowHeight(std::min(kMaxHeight, rows * 2));
  // From 512 rows to 1024 the scale falls from 4 to 2, so coordinates already handed out keep
  // meeting the same texels.
  texture_->uvScale = {1.0f, static_cast<float>(kMaxHeight) / static_cast<float>(height())};
  texture_->Apply();
  return true;
}

bool GlyphAtlas::Pack(int w, int h, int& x, int& y) {
  if (w + 2 > kWidth || h + 2 > kMaxHeight) return false;
  // Shelf packing: glyphs of one line of text are about the same height.
  if (shelfX_ + w + 1 > kWidth) {
    shelfX_ = 1;
    // One empty texel parts the shelves: a shelf at 1 with height 30 puts the next at 32.
    shelfY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  while (shelfY_ + h + 1 > height()) {
    if (!Grow()) return false;
  }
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
    for (int x = 0; x < kSolid; ++x) px[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = 255;
  }
  shelfX_ = kSolid + 1;
  shelfY_ = 1;
  shelfHeight_ = kSolid;
  ++generation_;
  texture_->Apply();
  if (generation_ > 2) Log::Info("Glyph atlas was full; it starts over.");
}

}  // namespace engine
