#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class RectTransform;

/// Something visible on a canvas: it has a colour, can take pointer hits,
/// and builds its triangles in its rectangle's local units. The base draws
/// its rectangle in its colour.
class Graphic : public Behaviour {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  /// Colour from a button's state; multiplies color().
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  /// Whether pointer hits stop at this element.
  bool raycastTarget = true;

  /// The element's rectangle transform (null on a plain transform).
  RectTransform* rectTransform() const;
  /// The nearest canvas above (or on) this element.
  Canvas* canvas() const;
  /// True when a point in local units lies on this element.
  virtual bool IsHit(const Vector2& localPoint) const;
  /// Builds the triangles; alpha is the canvas groups' product.
  virtual void PopulateMesh(UiMesh& mesh, float alpha) const;
  /// The texture the triangles sample (white for plain colour).
  virtual const Texture& mainTexture() const { return *Texture::White(); }

 protected:
  /// color() times tint() times alpha.
  Color FinalColor(float alpha) const;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
};

}  // namespace engine
