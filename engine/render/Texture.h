#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/GpuResource.h"

namespace engine {

/// How a texture stores its pixels: four 8-bit channels, or one coverage
/// channel that reads as white with that alpha (glyph atlases).
enum class TextureFormat { RGBA8, Alpha8 };
/// How texels are sampled between pixel centres.
enum class FilterMode { Point, Bilinear };
/// What lies beyond the 0..1 texture coordinates.
enum class TextureWrapMode { Repeat, Clamp };

/// A picture in memory. Pixels live on the CPU (so tests and headless runs
/// can read them); the drawing backend uploads a copy when version() moves.
/// A painted texture makes its pixels on first use, so a headless run never
/// pays for pictures nobody looks at.
class Texture {
 public:
  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8);

  /// A texture whose pixels paint() fills the first time anyone reads or
  /// writes them (the drawing backend's upload, a test, a picture built on it).
  static std::shared_ptr<Texture> Painted(int width, int height, std::function<void(Texture&)> paint,
                                          TextureFormat format = TextureFormat::RGBA8);

  /// A texture from tightly packed rows, bottom row first (RGBA8: 4 bytes a pixel).
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> pixels,
                                             TextureFormat format = TextureFormat::RGBA8);
  /// A 1 x 1 white texture, shared; what untextured things sample.
  static const std::shared_ptr<Texture>& White();

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  /// Bytes per pixel of the format.
  int bytesPerPixel() const { return format_ == TextureFormat::RGBA8 ? 4 : 1; }
  /// Raw pixel rows, bottom row first.
  const std::vector<uint8_t>& pixels() const {
    Realize();
    return pixels_;
  }
  std::vector<uint8_t>& mutablePixels() {
    Realize();
    return pixels_;
  }
  /// False while a painted texture still waits for its first use.
  bool realized() const { return !paint_; }

  /// Writes one pixel (alpha only for Alpha8); call Apply when done.
  void SetPixel(int x, int y, const Color& c);
  /// Reads one pixel; out of range reads clear.
  Color GetPixel(int x, int y) const;
  /// Fills every pixel with one colour.
  void Fill(const Color& c);
  /// Marks the pixels changed so the backend uploads them again.
  void Apply();
  /// Marks only rows [first, first + count) changed: the backend sends just
  /// those (a glyph added to an atlas costs its rows, not the whole picture).
  void ApplyRows(int first, int count);
  /// Grows with every Apply.
  uint64_t version() const { return version_; }
  /// Rows changed since the backend last took them (every row after Apply),
  /// as [first, end); empty once taken.
  struct RowBand {
    int first = 0;
    int end = 0;
  };
  /// Hands the backend the changed rows and forgets them.
  RowBand TakeChangedRows() const;
  /// Adds clear rows on top up to `height` rows (rows run bottom-up, so every
  /// pixel keeps its place); Apply afterwards.
  void GrowHeight(int height);

  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  /// Whether the backend builds mipmaps (far-away building fronts shimmer without).
  bool mipmaps = true;
  /// What texture coordinates are multiplied by when sampled. A picture that
  /// grows hands out coordinates of its largest size, so the ones already
  /// handed out stay right as it grows.
  Vector2 uvScale{1, 1};

  /// Backend-internal: the uploaded copy and the version it holds.
  mutable std::unique_ptr<GpuResource> gpu;
  mutable uint64_t gpuVersion = 0;

 private:
  struct Deferred {};
  Texture(int width, int height, TextureFormat format, Deferred);
  /// Paints a painted texture's pixels now, if it has not been yet.
  void Realize() const {
    if (paint_) RealizeNow();
  }
  void RealizeNow() const;

  int width_;
  int height_;
  TextureFormat format_;
  // Filled by the painter on first use; until then empty.
  mutable std::vector<uint8_t> pixels_;
  mutable std::function<void(Texture&)> paint_;
  uint64_t version_ = 1;
  mutable RowBand changed_{0, height_};
};

}  // namespace engine
