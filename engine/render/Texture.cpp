/*
 * Keeps pixels in CPU memory and records what has changed for an uploader. Pixel access goes
 * through Realize, which runs a painted texture's painter once, on first use. Writing pixels alone
 * signals nothing: Apply or ApplyRows must follow, raising the version and widening the band of
 * changed rows that TakeChangedRows later hands out and clears.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Clamps before scaling, so values outside 0..1 can't wrap around; 0.5 becomes 127.5 and rounds to
// 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Texture::Texture(int width, int height, TextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format) {
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(bytesPerPixel()), 0);
}

Texture::Texture(int width, int height, TextureFormat format, Deferred)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format) {}

std::shared_ptr<Texture> Texture::Painted(int width, int height, std::function<void(Texture&)> paint,
                                          TextureFormat format) {
  std::shared_ptr<Texture> t(new Texture(width, height, format, Deferred{}));
  t->paint_ = std::move(paint);
  // Without a painter, Realize would never run, so the zeroed pixels are made at once.
  if (!t->paint_) t->RealizeNow();
  return t;
}

void Texture::RealizeNow() const {
  // Taken out first: the painter writes through the same accessors.
  std::function<void(Texture&)> paint = std::move(paint_);
  // A moved-from std::function may still hold something. It must be empty before painting, or the
  // painter's first SetPixel would start RealizeNow again.
  paint_ = nullptr;
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(bytesPerPixel()), 0);
  // Every texture is made non-const (by make_shared or Painted), so writing
  // through this one is sound.
  if (paint) paint(const_cast<Texture&>(*this));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> pixels, TextureFormat format) {
  auto t = std::make_shared<Texture>(width, height, format);
  // A buffer of the wrong length is dropped and the texture stays zeroed; 2 x 2 RGBA8 needs
  // exactly 16 bytes.
  if (pixels.size() == t->pixels_.size()) t->pixels_ = std::move(pixels);
  return t;
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = [] {
    auto t = std::make_shared<Texture>(1, 1);
    t->Fill(Color::white());
    t->mipmaps = false;
    return t;
  }();
  return white;
}

void Texture::Apply() {
  ++version_;
  changed_ = {0, height_};
}

void Texture::ApplyRows(int first, int count) {
  ++version_;
  // The end is worked out before first is clamped, so rows below 0 are cut off and not shifted up:
  // first -2 with count 5 marks rows [0, 3).
  const int end = std::min(height_, first + count);
  first = std::max(0, first);
  if (end <= first) return;
  // One band covers all pending changes, including the gap between them: [2, 4) and [10, 12)
  // become [2, 12).
  if (changed_.end <= changed_.first) changed_ = {first, end};
  else changed_ = {std::min(changed_.first, first), std::max(changed_.end, end)};
}

Texture::RowBand Texture::TakeChangedRows() const {
  RowBand band = changed_;
  changed_ = {};
  return band;
}

void Texture::GrowHeight(int height) {
  // Must come before the height changes, so that the painter sees the size it was made for.
  Realize();
  if (height <= height_) return;
  height_ = height;
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(bytesPerPixel()), 0);
}

void Texture::SetPixel(int x, int y, const Color& c) {
  Realize();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Rows are packed without padding. At width 4 in RGBA8, pixel (1, 2) starts at byte (2 * 4 + 1)
  // * 4 = 36.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
             static_cast<size_t>(bytesPerPixel());
  if (format_ == TextureFormat::Alpha8) {
    pixels_[i] = ToByte(c.a);
    return;
  }
  pixels_[i] = ToByte(c.r);
  pixels_[i + 1] = ToByte(c.g);
  pixels_[i + 2] = ToByte(c.b);
  pixels_[i + 3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
  Realize();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
             static_cast<size_t>(bytesPerPixel());
  if (format_ == TextureFormat::Alpha8) return {1, 1, 1, pixels_[i] / 255.0f};
  return Color::FromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

void Texture::Fill(const Color& c) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
  }
  Apply();
}

}  // namespace engine
