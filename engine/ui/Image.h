#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Whether an image is drawn whole, nine-sliced (corners kept, edges and
/// middle stretched) or partly filled.
enum class ImageType { Simple, Sliced, Filled };
/// How a filled image grows.
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A sprite (or a plain colour) on a canvas. A filled image shows only
/// fillAmount of itself: from one side (horizontal, vertical) or as a pie
/// slice swept around the centre (radial), which is how rings and gauges fill.
class Image : public Graphic {
 public:
  /// The picture; null draws the colour.
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  /// Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  /// Radial fills sweep clockwise when true.
  bool fillClockwise = true;
  /// Keeps the sprite's shape inside the rectangle.
  bool preserveAspect = false;
  /// Sliced: sprite pixels per canvas unit for the kept edges (2 halves them).
  float pixelsPerUnitMultiplier = 1.0f;

  /// Shown part, 0 to 1.
  float fillAmount() const { return fillAmount_; }
  /// Sets the shown part, clamped to [0, 1].
  void SetFillAmount(float value);

  void PopulateMesh(UiMesh& mesh, float alpha) const override;
  const Texture& mainTexture() const override;

 private:
  Rect DrawRect() const;
  void AddSliced(UiMesh& mesh, const Rect& r, const Rect& uv, const Color& c) const;
  void AddLinearFill(UiMesh& mesh, const Rect& r, const Rect& uv, const Color& c) const;
  void AddRadialFill(UiMesh& mesh, const Rect& r, const Rect& uv, const Color& c) const;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
